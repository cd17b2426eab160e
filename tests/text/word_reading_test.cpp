// SPDX-License-Identifier: MIT
// Reading a line from the words a dictionary found: its stance and its keywords.
#include "text/word_reading.h"

#include <gtest/gtest.h>

#include "tests/support/fake_analyser.h"
#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::text {
namespace {

using test::Sjis;
using test::Utf8;

struct Read {
  std::string line;
  AnalysedLine words;
};

Read Analysed(const char* utf8) {
  Read read{Sjis(utf8), {}};
  test::FakeAnalyser analyser;
  analyser.Analyse(read.line, read.words);
  return read;
}

TEST(WordReading, EachStanceFromItsLines) {
  struct Case {
    const char* line;
    Stance stance;
  };
  const Case cases[] = {
      {"好きな色は？", Stance::Question},
      {"ねこ好きかな", Stance::Question},
      {"試験に受かったの？", Stance::Question},  // the question before the news
      {"孫が生まれました", Stance::GoodNews},
      {"試験に受かった", Stance::GoodNews},
      {"試験に負けなかった", Stance::GoodNews},  // bad news that did not happen
      {"試験に受からなかった", Stance::BadNews},  // good news that did not happen
      {"自転車盗まれた", Stance::BadNews},        // the passive of harm
      {"上司に怒られた", Stance::BadNews},
      {"スマホ落とした", Stance::BadNews},
      {"ねこが死んじゃった", Stance::BadNews},
      {"おはよう", Stance::Greeting},
      {"行ってきます", Stance::Greeting},
      {"釣れなかった", Stance::Negation},
      {"お金ない", Stance::Negation},
      {"焼肉行きたい", Stance::Plan},
      {"映画に行こう", Stance::Plan},
      {"焼肉食べた", Stance::Plain},
      {"上司に怒られるかも", Stance::Plain},  // a passive that did not happen yet
      // A wish, a plan or a condition is never news of what happened.
      {"合格したい", Stance::Plan},
      {"試験に受かるつもり", Stance::Plan},
      {"孫が生まれる予定", Stance::Plan},
      {"映画に行こうと思う", Stance::Plan},
      {"映画に行こうかな", Stance::Plan},  // かな after a wish
      {"試験に受かったらいいな", Stance::Plan},
      {"天気よかったら行こう", Stance::Plan},
      {"ケーキ食べてほしい", Stance::Plan},
      {"焼肉行きたかったけど、お金ない", Stance::Negation},  // a wish told of in the past
      // The clause that ends the line decides.
      {"髪切りに行ったけど、定休日で切れなかった", Stance::Negation},
      {"試験に受かったけど、自転車盗まれた", Stance::BadNews},
      {"試験に落ちたけど、大学に受かった", Stance::GoodNews},
      // A bad thing or a habit not done is good news; not remembering whether, a worry.
      {"風邪ひいてない", Stance::GoodNews},
      {"タバコ吸ってない", Stance::GoodNews},
      {"家の鍵かけたか覚えてない", Stance::BadNews},
      {"天気よかった", Stance::GoodNews},
      // Questions without a question mark; a noun with か～ is a sigh.
      {"何してたの", Stance::Question},
      {"ねこ好きですか", Stance::Question},
      {"映画に行くでしょうか", Stance::Question},
      {"何がいいでしょう", Stance::Question},
      {"ケーキいいかな", Stance::Question},
      {"明日から試験か～", Stance::Plain},
      // Only a passive of harm is bad news.
      {"上司に選ばれた", Stance::GoodNews},
      {"先生に驚かれた", Stance::Plain},
      {"ケーキ食べられた", Stance::Plain},  // with no one who took it, it could be eaten
      {"上司にケーキ食べられた", Stance::BadNews},
      // A greeting said, drawn out or alone; not one told of.
      {"おはよー", Stance::Greeting},
      {"行ってきまーす", Stance::Greeting},
      {"今日は！", Stance::Greeting},
      {"今日は雨", Stance::Plain},
      {"先生に「おはよう」って言われた", Stance::Plain},
      // News by what it is said of: a thing found, what falls, who leaves.
      {"歯医者で虫歯見つかった", Stance::BadNews},
      {"財布見つかった", Stance::GoodNews},
      {"熱が下がった", Stance::GoodNews},
      {"株が下がった", Stance::BadNews},
      {"推しが卒業", Stance::BadNews},
      {"息子が卒業", Stance::GoodNews},
      {"卒業アルバムあった", Stance::Plain},  // a news word inside a compound
      {"オールＡ", Stance::GoodNews},         // a letter at the end is no mark
      {"判定Ａだった", Stance::Plain},
      // 辛い of food is からい.
      {"辛いラーメン", Stance::Plain},
      {"ラーメンが辛い", Stance::Plain},
      {"仕事が辛い", Stance::BadNews},
      // A sentence inside the line that asks or plans, when the end tells nothing.
      {"ケーキいいかな？明日", Stance::Question},
      {"何がいいかな、ケーキ", Stance::Question},
      {"映画に行こうかな、明日", Stance::Plan},
      {"ケーキいいかな？風邪ひいた", Stance::BadNews},  // the end tells more
      {"雨か、明日", Stance::Plain},                     // a noun with か is a doubt
  };
  WordLists lists;
  for (const Case& c : cases) {
    const Read read = Analysed(c.line);
    SCOPED_TRACE(std::string(c.line) + ": " + test::FakeAnalyser::Show(read.line, read.words));
    EXPECT_EQ(ReadStance(read.line, read.words, lists), c.stance);
  }
}

TEST(WordReading, APartnerAddsToTheNewsWords) {
  const Read read = Analysed("映画に行った");
  WordLists lists;
  EXPECT_EQ(ReadStance(read.line, read.words, lists), Stance::Plain);
  lists.AddGoodNews(Sjis("映画"));
  EXPECT_EQ(ReadStance(read.line, read.words, lists), Stance::GoodNews);
}

TEST(WordReading, KeywordsAreWholeWordsWithTheTopicFirst) {
  struct Case {
    const char* line;
    std::vector<std::string> keywords;
  };
  const Case cases[] = {
      // Verbs and adjectives by base form; no fragment such as 行 or お.
      {"焼肉行きたい", {"焼肉"}},
      {"お金ない", {"お金"}},
      {"ハムスター飼いたい", {"ハムスター", "飼う"}},
      {"頭がいたい", {"頭"}},
      // The topic before news and feelings, time words last.
      {"明日試験なんだ", {"試験", "明日"}},
      {"孫が生まれました", {"孫", "生まれる"}},
      {"頭が痛い", {"頭", "痛い"}},
      // A compound noun is one keyword.
      {"日本代表負けた", {"日本代表", "負ける"}},
      // Without a content word, the first word.
      {"うん", {"うん"}},
      {"？？", {"？？"}},
  };
  WordLists lists;
  for (const Case& c : cases) {
    const Read read = Analysed(c.line);
    SCOPED_TRACE(std::string(c.line) + ": " + test::FakeAnalyser::Show(read.line, read.words));
    const Keywords keywords = KeywordsOf(read.line, read.words, ContentWords(read.line, read.words, lists));
    std::vector<std::string> shown;
    for (const std::string& keyword : keywords.list) shown.push_back(Utf8(keyword));
    EXPECT_EQ(shown, c.keywords);
    EXPECT_EQ(keywords.main, 0u);
  }
}

TEST(WordReading, TimeIsSpokenOfByTimeWords) {
  WordLists lists;
  for (const char* line : {"明日試験なんだ", "３時に行こう", "昨日ねこが来た"}) {
    const Read read = Analysed(line);
    EXPECT_TRUE(SpeaksOfTime(read.line, read.words, lists)) << line;
  }
  for (const char* line : {"焼肉食べた", "ねこ好きかな"}) {
    const Read read = Analysed(line);
    EXPECT_FALSE(SpeaksOfTime(read.line, read.words, lists)) << line;
  }
}

TEST(WordReading, HiraganaFoldsOntoKatakana) {
  EXPECT_EQ(Utf8(FoldToKatakana(Sjis("かいしゃ"))), "カイシャ");
  // み and む stand on either side of the unused trail byte 0x7F.
  EXPECT_EQ(Utf8(FoldToKatakana(Sjis("みむん"))), "ミムン");
  EXPECT_EQ(Utf8(FoldToKatakana(Sjis("ぁ会ー"))), "ァ会ー");
  EXPECT_TRUE(IsAllKana(Sjis("ねこネコー")));
  EXPECT_FALSE(IsAllKana(Sjis("ねこ猫")));
  EXPECT_FALSE(IsAllKana(""));
}

}  // namespace
}  // namespace pecharin::text
