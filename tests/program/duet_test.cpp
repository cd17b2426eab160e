// SPDX-License-Identifier: MIT
#include "program/duet.h"

#include <gtest/gtest.h>

#include "conversation/log_line.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"

#include <string>
#include <utility>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;
using test::Utf8;

knowledge::KnowledgeBase Store(const std::vector<std::pair<const char*, const char*>>& knowledge) {
  knowledge::KnowledgeBase store;
  for (const auto& [category, response] : knowledge) store.AddResponse(Sjis(category), Sjis(response));
  return store;
}

// The whole talk, as log lines in UTF-8.
std::vector<std::string> Talk(Duet& duet) {
  std::vector<std::string> log;
  while (const std::optional<Duet::Line> line = duet.Next())
    log.push_back(Utf8(conversation::MakeLogLine(line->speaker, line->text)));
  return log;
}

// Where the talk stalls, it ends as a conversation would: at a farewell, heard or
// said, and at the limit of repetitions, long before the turns run out.
TEST(Duet, ATalkThatStallsEndsAsAConversationWould) {
  const PartnerEntry aki{Sjis("あき　　"), "aki.dat", "aki.dat"};
  const PartnerEntry ken{Sjis("けん　　"), "ken.dat", "ken.dat"};
  test::ScriptedUi clock;
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> first;
    std::vector<std::pair<const char*, const char*>> second;
    std::vector<std::string> log;
    double picks;  // every draw: 0 the first choice, 0.999 the last (the parry)
  };
  const Case cases[] = {
      {"a greeting that says goodbye",
       {{"＠最初の挨拶", "やあ"}, {"＠最後の挨拶", "またね"}},
       {{"＠最初の挨拶", "さようなら"}},
       {"［あき　　］　やあ", "［けん　　］　さようなら", "［あき　　］　またね"},
       0.0},
      {"a reply that says goodbye",
       {{"＠最初の挨拶", "やあ"}, {"＠受け流し", "ばいばい"}},
       {{"＠最初の挨拶", "こんにちは"}, {"＠最後の挨拶", "じゃあね"}},
       {"［あき　　］　やあ", "［けん　　］　こんにちは", "［あき　　］　ばいばい", "［けん　　］　じゃあね"},
       0.999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    knowledge::KnowledgeBase first = Store(c.first);
    knowledge::KnowledgeBase second = Store(c.second);
    test::ScriptedPicks picks{c.picks};
    Duet duet(aki, first, ken, second, picks, clock, 100);
    EXPECT_EQ(Talk(duet), c.log);
  }

  // Two partners that only ever say the same: the repetition limit ends it.
  knowledge::KnowledgeBase first =
      Store({{"＠最初の挨拶", "うん"}, {"＠受け流し", "うん"}, {"＠繰り返し", "うん"}});
  knowledge::KnowledgeBase second =
      Store({{"＠最初の挨拶", "うん"}, {"＠受け流し", "うん"}, {"＠繰り返し", "うん"}});
  conversation::Generator random(5);
  Duet duet(aki, first, ken, second, random, clock, 1000);
  const std::vector<std::string> log = Talk(duet);
  ASSERT_FALSE(log.empty());
  EXPECT_LT(log.size(), 100u);
  EXPECT_NE(log.back().find("同じことばかり言って。さようなら"), std::string::npos) << log.back();
}

TEST(Duet, TheTurnsAreTheRepliesAfterTheGreetingsAndTheLearningStaysInTheStores) {
  const PartnerEntry aki{Sjis("あき　　"), "aki.dat", "aki.dat"};
  test::ScriptedUi clock;
  knowledge::KnowledgeBase first = Store({{"＠最初の挨拶", "やあ"}, {"＠受け流し", "へえ"}});
  knowledge::KnowledgeBase second =
      Store({{"＠最初の挨拶", "こんにちは、元気にしてた？"}, {"＠受け流し", "ふうん"}});
  test::ScriptedPicks picks{0.999};
  Duet duet(aki, first, aki, second, picks, clock, 3);
  EXPECT_EQ(Talk(duet).size(), 5u);
  // The first answered the second's greeting, so it learnt it as a greeting.
  const std::int16_t greetings = first.FindCategory(Sjis("＠最初の挨拶"));
  ASSERT_GT(greetings, 0);
  EXPECT_EQ(first.CountResponses(greetings), 2);
}

}  // namespace
}  // namespace pecharin::program
