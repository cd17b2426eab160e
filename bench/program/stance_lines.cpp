// SPDX-License-Identifier: MIT
// Not a benchmark: the stance and keywords that the reading finds in each line of
// standard input (UTF-8), on the system's dictionary, one tab-separated line out per
// line in, to measure the reading against labelled lines.
#include "program/bridge.h"
#include "program/dictionary.h"
#include "text/normalize.h"
#include "text/word_reading.h"

#include <iostream>
#include <string>

namespace {

const char* NameOf(pecharin::text::Stance stance) {
  using pecharin::text::Stance;
  switch (stance) {
    case Stance::Question: return "question";
    case Stance::GoodNews: return "good";
    case Stance::BadNews: return "bad";
    case Stance::Negation: return "negation";
    case Stance::Plan: return "wish";
    case Stance::Greeting: return "greeting";
    case Stance::Plain: break;
  }
  return "remark";
}

}  // namespace

int main() {
  using namespace pecharin;
  program::Dictionary dictionary;
  if (!dictionary.Open()) {
    std::cerr << "stance_lines: the dictionary could not be opened\n";
    return 1;
  }
  const auto analyser = dictionary.NewAnalyser();
  const text::WordLists lists;
  text::AnalysedLine words;
  for (std::string utf8; std::getline(std::cin, utf8);) {
    const std::string line = text::NormalizeText(program::Utf8ToSjis(utf8));
    analyser->Analyse(line, words);
    std::string shown;
    for (const text::AnalysedWord& word : words) {
      if (!shown.empty()) shown += ' ';
      shown += program::SjisToUtf8(word.In(line)) + '/' + std::to_string(static_cast<int>(word.partOfSpeech));
    }
    std::string keywords;
    for (const std::string& keyword :
         text::KeywordsOf(line, words, text::ContentWords(line, words, lists)).list) {
      if (!keywords.empty()) keywords += ',';
      keywords += program::SjisToUtf8(keyword);
    }
    std::cout << NameOf(text::ReadStance(line, words, lists)) << '\t' << keywords << '\t' << shown << '\n';
  }
  return 0;
}
