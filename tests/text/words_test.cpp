// SPDX-License-Identifier: MIT
#include "text/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sjis_convert.h"
#include "text/normalize.h"

namespace pecharin::text {
namespace {

using test::Sjis;
using test::Utf8;

class WordsTest : public ::testing::Test {
 protected:
  static std::vector<std::string> WordsOf(const std::string& sentence) {
    const text::Words words = SplitWords(sentence);
    EXPECT_LE(words.count, MaxWords);
    std::vector<std::string> list;
    for (std::size_t i = 0; i < words.count; ++i) list.emplace_back(words.list[i]);
    return list;
  }

  static std::string Joined(const std::vector<std::string>& words) {
    std::string all;
    for (const std::string& w : words) all += w;
    return all;
  }

  static std::string Repeated(const std::string& s, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += s;
    return all;
  }
};

TEST_F(WordsTest, SplitsIntoRunsOfOneClassWithoutLosingACharacter) {
  struct Case {
    std::string sentence;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {Sjis("猫"), {Sjis("猫")}},
      {Sjis("すごーい"), {Sjis("すごーい")}},
      {Sjis("わ～い"), {Sjis("わ～い")}},
      {Sjis("１０～２０"), {Sjis("１０～２０")}},
      {Sjis("ラーメン屋さん"), {Sjis("ラーメン"), Sjis("屋"), Sjis("さん")}},
      {Sjis("人々"), {Sjis("人"), Sjis("々")}},
      {Sjis("ＡＢＣ１２３"), {Sjis("ＡＢＣ"), Sjis("１２３")}},
      {Sjis("ーあ"), {Sjis("ー"), Sjis("あ")}},
      {Sjis("～ね"), {Sjis("～"), Sjis("ね")}},
      {Sjis("こんにちは。"), {Sjis("こんにちは"), Sjis("。")}},
      {Sjis("　ねこ"), {Sjis("　"), Sjis("ねこ")}},
      {Sjis("猫、ネコ！？"), {Sjis("猫"), Sjis("、"), Sjis("ネコ"), Sjis("！？")}},
      // 表 and ソ end in 0x5C, which must not be read as a character of its own.
      {Sjis("表ソース"), {Sjis("表"), Sjis("ソース")}},
      // A lead byte at the end is a class-6 character of its own.
      {Sjis("ねこ") + "\x82", {Sjis("ねこ"), "\x82"}},
      // 0x82 cannot pair with a space: two class-6 characters, one word.
      {"\x82 " + Sjis("ねこ"), {"\x82 ", Sjis("ねこ")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WordsOf(c.sentence), c.words) << Utf8(c.sentence);
    EXPECT_EQ(Joined(WordsOf(c.sentence)), c.sentence) << Utf8(c.sentence);
  }
}

TEST_F(WordsTest, EmptySentenceHasNoWordsAndIsItsOwnKeyword) {
  const text::Words words = SplitWords("");
  EXPECT_EQ(words.count, 0u);
  const text::Keywords keywords = SelectKeywords("", words);
  EXPECT_EQ(keywords.list, std::vector<std::string>{""});
  EXPECT_EQ(keywords.main, 0u);
}

TEST_F(WordsTest, KeepsOnlyTheFirstFiftyWords) {
  struct Case {
    const char* what;
    std::string sentence;
    std::string kept;
  };
  const std::string pair = Sjis("あ。");
  const std::vector<Case> cases = {
      {"exactly 50 words", Repeated(pair, 25), Repeated(pair, 25)},
      {"51 words", Repeated(pair, 25) + Sjis("あ"), Repeated(pair, 25)},
      {"80 words", Repeated(pair, 40), Repeated(pair, 25)},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> words = WordsOf(c.sentence);
    EXPECT_EQ(words.size(), MaxWords) << c.what;
    EXPECT_EQ(Joined(words), c.kept) << c.what;
    EXPECT_EQ(words.back(), Sjis("。")) << c.what;
  }
}

TEST_F(WordsTest, SelectsKeywordsAndTheMainKeyword) {
  struct Case {
    std::string sentence;
    std::vector<std::string> keywords;
    int main;
  };
  const std::vector<Case> cases = {
      // At most five characters, or a single word: the first word, whatever its class.
      {Sjis("今日は"), {Sjis("今日")}, 1},
      {Sjis("ねこと犬だ"), {Sjis("ねこと")}, 1},
      {Sjis("ありがとうございます"), {Sjis("ありがとうございます")}, 1},
      {Sjis("１２３４５６７"), {Sjis("１２３４５６７")}, 1},
      {Sjis("　ねこ"), {Sjis("　")}, 1},
      {"", {""}, 1},
      // Six characters or more: kanji, katakana and Latin words.
      {Sjis("ねこと犬だよ"), {Sjis("犬")}, 1},
      {Sjis("コーヒーと紅茶が好きです"), {Sjis("コーヒー"), Sjis("紅茶"), Sjis("好")}, 1},
      {Sjis("猫とライオンがいる"), {Sjis("猫"), Sjis("ライオン")}, 2},
      // Equal length: the smaller class wins; equal length and class: the earlier word stays.
      {Sjis("パリと東京へ"), {Sjis("パリ"), Sjis("東京")}, 2},
      {Sjis("ＡＢと東京とパリだよ"), {Sjis("ＡＢ"), Sjis("東京"), Sjis("パリ")}, 2},
      {Sjis("犬と猫がいる"), {Sjis("犬"), Sjis("猫")}, 1},
      // No keyword among several words: the first word.
      {Sjis("ありがとう。"), {Sjis("ありがとう")}, 1},
      {Sjis("１２３、４５６"), {Sjis("１２３")}, 1},
      // Typed in half-width katakana, it arrives as hiragana and is no keyword.
      {NormalizeText(Sjis("ｺｰﾋｰと紅茶だよ")), {Sjis("紅茶")}, 1},
  };
  for (const Case& c : cases) {
    const text::Keywords keywords = SelectKeywords(c.sentence, SplitWords(c.sentence));
    EXPECT_EQ(keywords.list, c.keywords) << Utf8(c.sentence);
    // The cases count from 1, as a user reads the list.
    EXPECT_EQ(keywords.main + 1, static_cast<std::size_t>(c.main)) << Utf8(c.sentence);
  }
}

TEST_F(WordsTest, KeywordsOfALongSentenceComeFromTheKeptWords) {
  const std::string sentence = Repeated(Sjis("猫。"), 40);
  const text::Keywords keywords = SelectKeywords(sentence, SplitWords(sentence));
  EXPECT_EQ(keywords.list.size(), 25u);
  EXPECT_EQ(keywords.main, 0u);
  EXPECT_EQ(keywords.list[24], Sjis("猫"));
}

}  // namespace
}  // namespace pecharin::text
