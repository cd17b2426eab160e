// SPDX-License-Identifier: MIT
// The stance of lines as the system's dictionary splits them: things one is glad not
// to do told in the negative, and a greeting that a sentence follows.
#include "program/dictionary.h"

#include <gtest/gtest.h>

#include "conversation/word_search.h"
#include "knowledge/store.h"
#include "tests/support/sjis_convert.h"
#include "text/word_reading.h"

#include <iterator>
#include <string>

namespace pecharin::program {
namespace {

using test::Sjis;
using text::Stance;

struct StanceCase {
  const char* line;
  Stance stance;
};

void ExpectStances(const StanceCase* first, const StanceCase* last) {
  Dictionary dictionary;
  ASSERT_TRUE(dictionary.Open()) << "the packages libmecab2 and mecab-ipadic-utf8 are needed";
  const auto analyser = dictionary.NewAnalyser();
  knowledge::KnowledgeBase store;
  store.AddResponse(Sjis("＠言葉の探しかた"), Sjis("辞書"));
  conversation::WordSearch search;
  search.Update(store, *analyser);
  for (const StanceCase* c = first; c != last; ++c) {
    SCOPED_TRACE(c->line);
    const std::string line = Sjis(c->line);
    text::AnalysedLine words;
    analyser->Analyse(line, words);
    EXPECT_EQ(static_cast<int>(text::ReadStance(line, words, search.Lists())), static_cast<int>(c->stance));
  }
}

TEST(DictionaryStance, WhatOneIsGladNotToDoToldInTheNegativeIsGoodNews) {
  const StanceCase cases[] = {
      {"きょうはいっかいもわすれものしなかったよ", Stance::GoodNews},
      {"今日は忘れ物しなかった", Stance::GoodNews},
      {"宿題を忘れなかった", Stance::GoodNews},
      {"きょうはしゅくだいがなかった！", Stance::GoodNews},
      {"今日は課題がない", Stance::GoodNews},
      {"このごろは、夜中に目がさめなくなりました", Stance::GoodNews},
      {"夜中に目が覚めなかった", Stance::GoodNews},
      {"きょうは一回も音はずさなかった！ｗ", Stance::GoodNews},
      {"シュートを外さなかった", Stance::GoodNews},
      {"今月は一度も残業しなかった", Stance::GoodNews},
      {"今日は残業がなかった", Stance::GoodNews},
      {"今日はクレームが一件もなかった", Stance::GoodNews},
      {"今日は遅刻しなかった", Stance::GoodNews},
      {"ミスしなかった", Stance::GoodNews},
      {"一問もまちがえなかったよ", Stance::GoodNews},
      {"今日は失敗しなかった", Stance::GoodNews},
      {"今日は怒られなかった", Stance::GoodNews},
      {"先生に叱られなかった", Stance::GoodNews},
      {"注射で泣かなかった", Stance::GoodNews},
      {"今日は弟とけんかしなかった", Stance::GoodNews},
      {"虫歯がなかった", Stance::GoodNews},
      {"赤点じゃなかった", Stance::GoodNews},
      {"事故もなく帰れた", Stance::GoodNews},
      {"渋滞してなかった", Stance::GoodNews},
      {"もうタバコは吸ってない", Stance::GoodNews},
      {"今朝は寝坊しなかった", Stance::GoodNews},
      {"牛乳をこぼさなかった", Stance::GoodNews},
      {"スキーで一回も転ばなかった", Stance::GoodNews},
      {"財布を落とさなかった", Stance::GoodNews},
      {"体重が五キロ落ちた", Stance::GoodNews},
      {"体脂肪が減った", Stance::GoodNews},
      // What one wanted and did not get stays a let-down.
      {"一回も勝てなかった", Stance::Negation},
      {"宿題が終わらなかった", Stance::Negation},
      {"孫が来られなかった", Stance::Negation},
      // Done, they are no good news.
      {"今日も遅刻した", Stance::BadNews},
      {"財布を落とした", Stance::BadNews},
  };
  ExpectStances(std::begin(cases), std::end(cases));
}

TEST(DictionaryStance, AGreetingThatASentenceFollowsIsAGreeting) {
  const StanceCase cases[] = {
      {"ただいま！きょうもいっぱいあそんだよ", Stance::Greeting},
      {"おはよう、今日は寒いね", Stance::Greeting},
      {"ただいま～、いま帰ったよ", Stance::Greeting},
      {"おはようございます。今日もいい天気ですね", Stance::Greeting},
      // Whatever news follows.
      {"ただいま！試験に受かったよ", Stance::Greeting},
      {"おはようございます！今日は寒いですね", Stance::Greeting},
      {"ただいまー！宿題なかった", Stance::Greeting},
      // Unless the rest asks the partner.
      {"おはよう！試験に受かったの？", Stance::Question},
      {"おはよう！今日は何してるの？", Stance::Question},
      {"こんにちは、元気？", Stance::Question},
      // A greeting inside a sentence, or with no mark after it, is none.
      {"今日はおはようって言えた", Stance::Plain},
      {"今日は雨だね", Stance::Plain},
  };
  ExpectStances(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace pecharin::program
