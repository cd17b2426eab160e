// SPDX-License-Identifier: MIT
// The word analyser on the system's dictionary: every word at its place in the engine's
// code page 932 line, with its part of speech, base form and reading.
#include "program/dictionary.h"

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;
using test::Utf8;
using text::PartOfSpeech;

TEST(Dictionary, EveryWordStandsAtItsPlaceInTheLine) {
  Dictionary dictionary;
  ASSERT_TRUE(dictionary.Open()) << "the packages libmecab2 and mecab-ipadic-utf8 are needed";
  const auto analyser = dictionary.NewAnalyser();
  // Kana lines, symbols, full-width Latin, a trailing ー, the geta mark and the
  // characters the dictionary does not know.
  for (const char* utf8 : {"孫が生まれました", "きょうはがっこうでしけんがあった", "ｈｅｌｌｏ、すごーい！",
                           "１０～２０時だよ〓", "推し活してる？　ねえ", "ー", "ﾊﾟ"}) {
    const std::string line = Sjis(utf8);
    text::AnalysedLine words;
    analyser->Analyse(line, words);
    std::string joined;
    std::size_t end = 0;
    for (const text::AnalysedWord& word : words) {
      EXPECT_GE(word.offset, end) << utf8;
      end = word.offset + word.length;
      joined += word.In(line);
    }
    EXPECT_LE(end, line.size()) << utf8;
    // The ideographic space is a word of its own: nothing of a normalized line is skipped.
    EXPECT_EQ(Utf8(joined), utf8);
  }
}

TEST(Dictionary, AWordHasItsPartOfSpeechBaseFormAndReading) {
  Dictionary dictionary;
  ASSERT_TRUE(dictionary.Open());
  const auto analyser = dictionary.NewAnalyser();
  const std::string line = Sjis("スマホが生まれました");
  text::AnalysedLine words;
  analyser->Analyse(line, words);
  ASSERT_EQ(words.size(), 5u);
  // An unknown word: its own spelling as its base form, no reading.
  EXPECT_EQ(Utf8(words[0].In(line)), "スマホ");
  EXPECT_FALSE(words[0].known);
  EXPECT_EQ(Utf8(words[0].base), "スマホ");
  EXPECT_EQ(words[0].reading, "");
  EXPECT_EQ(words[1].partOfSpeech, PartOfSpeech::Particle);
  EXPECT_EQ(words[2].partOfSpeech, PartOfSpeech::Verb);
  EXPECT_EQ(Utf8(words[2].base), "生まれる");
  EXPECT_EQ(Utf8(words[2].reading), "ウマレ");
  EXPECT_EQ(words[3].partOfSpeech, PartOfSpeech::Auxiliary);
  EXPECT_EQ(Utf8(words[3].base), "ます");
}

}  // namespace
}  // namespace pecharin::program
