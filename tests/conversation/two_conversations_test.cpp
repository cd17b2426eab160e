// SPDX-License-Identifier: MIT
// Conversations share nothing but what they are handed: two of them, each with its
// own store, generator and window, interleaved turn by turn, answer exactly as
// each does alone.

#include <gtest/gtest.h>

#include "conversation/conversation.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "tests/support/store_rows.h"

#include <string>
#include <vector>

namespace pecharin::conversation {
namespace {

using test::Sjis;

struct Partner {
  std::uint64_t seed;
  std::vector<std::pair<const char*, const char*>> knowledge;  // category, response
  std::vector<std::string> lines;                              // as entered, the last a farewell
};

// What a run leaves: every log line, every reply shown, the store's rows and the
// conversation's memory.
struct Outcome {
  std::vector<std::string> log;
  std::vector<std::string> replies;
  std::vector<test::Row> rows;
  std::vector<std::string> memory;

  bool operator==(const Outcome&) const = default;
};

// One partner's conversation, with everything it reaches.
struct PartnerRun {
  explicit PartnerRun(const Partner& partner) : random(partner.seed) {
    for (const auto& [category, response] : partner.knowledge)
      store.AddResponse(Sjis(category), Sjis(response));
    ui.now = LocalTime{2026, 3, 5, 9, 0};
  }

  Outcome Result() {
    Outcome outcome{ui.log, ui.replies, test::Rows(store), {}};
    for (const std::string& statement : conversation.StatementMemory()) outcome.memory.push_back(statement);
    return outcome;
  }

  knowledge::KnowledgeBase store;
  Generator random;
  test::ScriptedUi ui;
  Conversation conversation{store, random, ui, {Sjis("たろう　"), Sjis("ぺこ　　")}};
};

std::vector<std::string> Lines(std::initializer_list<const char*> utf8) {
  std::vector<std::string> lines;
  for (const char* line : utf8) lines.push_back(Sjis(line));
  return lines;
}

TEST(TwoConversations, InterleavedTurnByTurnTheyAnswerAsEachAlone) {
  const Partner peko{
      11,
      {{"＠最初の挨拶", "こんにちは、ぺこだよ"},
       {"猫", "にゃーん"},
       {"＠受け流し", "ふーん"},
       {"カレー", "辛いね"}},
      Lines({"猫が好きです", "猫が好きです", "", "カレーを食べたいと思っています", "ラーメンも好きなんですよ",
             "", "今日は天気がいいですね", "猫が好きです", "ＡＢＣのうた", "ｶﾀｶﾅで書いたよ", "ばいばい"})};
  const Partner hoo{29,
                    {{"＠最初の挨拶", "ほっほっほ"}, {"＠受け流し", "なるほど"}, {"ラーメン", "しょうゆ味"}},
                    Lines({"ラーメンが好きです", "", "", "学校へ行く時間ですね", "学校へ行く時間ですね",
                           "ねこ", "ネコ", "映画を見に行こうよ友達と", "", "さようなら"})};

  // Each alone, through the window, as the program runs it.
  std::vector<Outcome> alone;
  for (const Partner* partner : {&peko, &hoo}) {
    PartnerRun run(*partner);
    for (const std::string& line : partner->lines) run.ui.lines.push_back(test::TypedLine{line});
    run.ui.Run(run.conversation);
    EXPECT_FALSE(run.ui.inputExhausted);
    alone.push_back(run.Result());
  }

  // Both at once, a turn of one, then a turn of the other.
  PartnerRun a(peko);
  PartnerRun b(hoo);
  a.ui.Open(a.conversation);
  b.ui.Open(b.conversation);
  bool aEnded = false;
  bool bEnded = false;
  for (std::size_t i = 0; !aEnded || !bEnded; ++i) {
    if (!aEnded) aEnded = a.ui.Respond(a.conversation, peko.lines.at(i));
    if (!bEnded) bEnded = b.ui.Respond(b.conversation, hoo.lines.at(i));
  }

  EXPECT_EQ(a.Result(), alone[0]);
  EXPECT_EQ(b.Result(), alone[1]);
  // Both learnt, each into its own store.
  EXPECT_NE(alone[0].rows, alone[1].rows);
  EXPECT_GT(a.store.CountResponses(a.store.FindCategory(Sjis("＠最初の挨拶"))), 1);
  EXPECT_EQ(b.store.FindCategory(Sjis("猫")), 0);
}

}  // namespace
}  // namespace pecharin::conversation
