// SPDX-License-Identifier: MIT
#pragma once

#include "text/analysed_word.h"

#include <string_view>

namespace pecharin::conversation {

// What a conversation needs of a dictionary: the words of a line. The program layer
// provides one per conversation; tests use a small fake.
class WordAnalyser {
 public:
  virtual ~WordAnalyser() = default;

  // The words of the line (code page 932), in line order, without overlaps; the
  // bytes between them are spaces the dictionary skipped.
  virtual void Analyse(std::string_view line, text::AnalysedLine& words) = 0;
};

}  // namespace pecharin::conversation
