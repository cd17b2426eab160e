// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/word_analyser.h"
#include "text/analysed_word.h"

#include <string>
#include <string_view>

namespace pecharin::test {

// A small dictionary for tests: the longest word of its lexicon at each place, and
// where none fits a run of one character class as an unknown noun, as a real
// dictionary does with a long kana line. Texts are code page 932.
class FakeAnalyser : public conversation::WordAnalyser {
 public:
  void Analyse(std::string_view line, text::AnalysedLine& words) override;

  // The words of a line as "surface/part/base" joined by spaces (UTF-8), for messages.
  static std::string Show(std::string_view line, const text::AnalysedLine& words);

  int calls = 0;
};

}  // namespace pecharin::test
