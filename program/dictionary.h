// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/word_analyser.h"

#include <memory>

namespace MeCab {
class Model;
}

namespace pecharin::program {

// The system's dictionary (MeCab with the IPA dictionary in UTF-8, as its mecabrc
// names it), opened once for the whole run, and a reader of lines per conversation.
class Dictionary {
 public:
  Dictionary();
  ~Dictionary();
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // Opens the dictionary on the first call; false, now and on every later call, when
  // it cannot be opened or is not in UTF-8.
  bool Open();

  // A reader of lines for one conversation; the dictionary must be open and outlive it.
  std::unique_ptr<conversation::WordAnalyser> NewAnalyser() const;

 private:
  MeCab::Model* model_ = nullptr;
  bool tried_ = false;
};

}  // namespace pecharin::program
