#include "text/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversation/state.h"
#include "knowledge/store.h"
#include "tests/support/sjis_convert.h"
#include "text/normalize.h"

namespace pecharin::text {
namespace {

using conversation::KeywordCount;
using conversation::KeywordList;
using conversation::MainKeyword;
using conversation::MaxWords;
using conversation::WordCount;
using conversation::WordList;
using test::Sjis;
using test::Utf8;

class WordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conversation::ResetState();
    knowledge::CategoryCount = 0;
  }

  static std::vector<std::string> Words() {
    std::vector<std::string> words;
    for (int i = 1; i <= WordCount && i <= MaxWords; ++i) words.push_back(WordList[i]);
    return words;
  }

  static std::vector<std::string> Keywords() {
    std::vector<std::string> keywords;
    for (int i = 1; i <= KeywordCount && i <= MaxWords; ++i) keywords.push_back(KeywordList[i]);
    return keywords;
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
    SplitWords(c.sentence);
    EXPECT_EQ(Words(), c.words) << Utf8(c.sentence);
    EXPECT_EQ(Joined(Words()), c.sentence) << Utf8(c.sentence);
  }
}

TEST_F(WordsTest, EmptySentenceLeavesTheWordListAlone) {
  SplitWords(Sjis("猫と犬"));
  SplitWords("");
  EXPECT_EQ(WordCount, -1);
  EXPECT_EQ(WordList[1], Sjis("猫"));
  EXPECT_EQ(WordList[3], Sjis("犬"));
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
    WordList[1].clear();
    SplitWords(c.sentence);
    EXPECT_EQ(WordCount, MaxWords) << c.what;
    EXPECT_EQ(Joined(Words()), c.kept) << c.what;
    EXPECT_EQ(WordList[MaxWords], Sjis("。")) << c.what;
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
    conversation::InputSentence = c.sentence;
    SplitWords(c.sentence);
    SelectKeywords();
    EXPECT_EQ(Keywords(), c.keywords) << Utf8(c.sentence);
    EXPECT_EQ(MainKeyword, c.main) << Utf8(c.sentence);
  }
}

TEST_F(WordsTest, KeywordsOfALongSentenceComeFromTheKeptWords) {
  const std::string sentence = Repeated(Sjis("猫。"), 40);
  conversation::InputSentence = sentence;
  SplitWords(sentence);
  SelectKeywords();
  EXPECT_EQ(KeywordCount, 25);
  EXPECT_EQ(MainKeyword, 1);
  EXPECT_EQ(KeywordList[25], Sjis("猫"));
}

}  // namespace
}  // namespace pecharin::text
