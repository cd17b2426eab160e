// SPDX-License-Identifier: MIT
// The replies of a partner whose file reads words with a dictionary: by the stance of
// the line, with the plain ones as the fallback, and composed replies only where they
// belong.
#include <gtest/gtest.h>

#include "conversation/conversation.h"
#include "conversation/random.h"
#include "knowledge/store.h"
#include "tests/support/fake_analyser.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"

#include <memory>
#include <string>
#include <vector>

namespace pecharin::conversation {
namespace {

using test::Sjis;
using test::Utf8;

class WordRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.AddResponse(Sjis("＠言葉の探しかた"), Sjis("辞書"));
    Add("試験", {"がんばって", "緊張するね"}, {"【良い知らせ】おめでとう！"});
    Add("＠受け流し", {"ふーん"}, {"【悪い知らせ】つらかったね", "【質問】わからないなあ"});
    // The least-known word of the store.
    Add("ぞう", {"はながながい"}, {});
  }

  void Add(const char* name, std::vector<const char*> plain, std::vector<const char*> marked) {
    std::int16_t row = 0;
    for (const char* reply : plain) row = store.AddResponse(Sjis(name), Sjis(reply));
    bool first = true;
    for (const char* line : marked) {
      store.AddMarkedLine(row, Sjis(line), first);
      first = false;
    }
  }

  // A conversation as it starts, reading words with the fake dictionary.
  std::unique_ptr<Conversation> Fresh() {
    auto conversation =
        std::make_unique<Conversation>(store, picks, ui, Speakers{Sjis("あなた　"), Sjis("ぺちゃ　")});
    conversation->UseWordAnalyser(&analyser);
    return conversation;
  }

  knowledge::KnowledgeBase store;
  test::ScriptedUi ui;
  test::ScriptedPicks picks;
  test::FakeAnalyser analyser;
};

TEST_F(WordRepliesTest, ACategoryAnswersByTheStanceOfTheLineElseWithItsPlainReplies) {
  struct Case {
    const char* line;
    int k;
    int of;
    const char* reply;
  };
  const Case cases[] = {
      {"試験に受かった", 1, 1, "おめでとう！"},
      {"試験に受からなかった", 2, 2, "緊張するね"},  // bad news, and the category has no replies for it
      {"明日試験なんだ", 1, 2, "がんばって"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto conversation = Fresh();
    picks.queued.clear();
    picks.Queue(c.k, c.of);
    EXPECT_EQ(Utf8(conversation->Respond(Sjis(c.line)).reply), c.reply);
    EXPECT_FALSE(conversation->LearnFlag());
  }
}

TEST_F(WordRepliesTest, AParryAnswersByTheStanceOfTheLine) {
  struct Case {
    const char* line;
    const char* reply;
  };
  const Case cases[] = {
      {"スマホ落とした", "つらかったね"},
      {"何あげたらいい？", "わからないなあ"},
      {"焼肉食べた", "ふーん"},
      {"おはよう", "ふーん"},  // no parry for greetings: the plain one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto conversation = Fresh();
    picks.queued.clear();
    picks.Queue(20, 35);
    picks.Queue(1, 1);
    EXPECT_EQ(Utf8(conversation->Respond(Sjis(c.line)).reply), c.reply);
    EXPECT_TRUE(conversation->LearnFlag());
  }
}

// A greeting that opens the line is answered in kind, whatever the rest reaches; the
// rest answers where it asks, or where the greeting is no more than a word of the line.
TEST_F(WordRepliesTest, AGreetingThatOpensTheLineIsAnsweredInKind) {
  Add("ただいま", {"おかえり"}, {});
  struct Case {
    const char* line;
    const char* reply;
  };
  const Case cases[] = {
      {"ただいま！試験に受かった", "おかえり"},
      {"ただいま～、試験に受かった", "おかえり"},
      {"ただいま、試験に受かったの？", "緊張するね"},  // a question: a plain reply of 試験
      {"試験に受かった、ただいま", "おめでとう！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto conversation = Fresh();
    picks.queued.clear();
    picks.Queue(1, 1);
    picks.Queue(20, 35);
    picks.Queue(1, 1);
    EXPECT_EQ(Utf8(conversation->Respond(Sjis(c.line)).reply), c.reply);
  }
}

// Each composed reply comes only when its condition holds; otherwise the parry of the
// stance answers.
TEST_F(WordRepliesTest, AComposedReplyComesOnlyWhereItBelongs) {
  struct Case {
    const char* condition;
    const char* remembered;  // the statement in the memory, or nullptr
    const char* line;
    std::vector<std::pair<int, int>> picks;
    const char* reply;
  };
  const Case cases[] = {
      {"a word question about a content word of the line", nullptr, "焼肉食べた", {{4, 35}}, "「焼肉」って何なの？"},
      {"no word question without a content word", nullptr, "うん", {{4, 35}, {1, 1}}, "ふーん"},
      {"no question back to a question", nullptr, "好きな色は？", {{4, 35}, {1, 1}}, "わからないなあ"},
      {"no quote for a question", "好きな色はなんですか", "好きな色は？", {{1, 35}, {1, 1}}, "わからないなあ"},
      {"a draw of the partner's own word asks about the line's word instead", nullptr, "焼肉食べた", {{8, 35}},
       "「焼肉」って何なの？"},
      {"nor the partner's own word where the line has none", nullptr, "うん", {{11, 35}, {1, 1}}, "ふーん"},
      {"nor after a question", nullptr, "好きな色は？", {{9, 35}, {1, 1}}, "わからないなあ"},
      {"never the partner's own word after news", nullptr, "スマホ落とした", {{8, 35}, {1, 1}}, "つらかったね"},
      {"a callback that shares a content word", "昨日は焼肉をたくさん食べた", "焼肉食べた", {{1, 35}, {1, 1}},
       "ところで、「昨日は焼肉をたくさん食べた」って言ったよね"},
      {"no callback of an unrelated statement", "ねこがうちに来てくれた", "焼肉食べた", {{1, 35}, {1, 1}}, "ふーん"},
      {"a callback when the line drops the topic", "ねこがうちに来てくれた", "うん", {{1, 35}, {1, 1}},
       "ところで、「ねこがうちに来てくれた」って言ったよね"},
      {"a date remark when the line speaks of time", nullptr, "明日また焼肉", {{12, 35}, {1, 4}}, "今は９時だね"},
      {"no date remark otherwise", nullptr, "焼肉食べた", {{12, 35}, {1, 1}}, "ふーん"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    const auto conversation = Fresh();
    if (c.remembered != nullptr) conversation->SetStatement(3, Sjis(c.remembered));
    picks.queued.clear();
    for (const auto& [k, of] : c.picks) picks.Queue(k, of);
    EXPECT_EQ(Utf8(conversation->Respond(Sjis(c.line)).reply), c.reply);
  }
}

TEST_F(WordRepliesTest, AQuestionOfTheUserIsNotLearnt) {
  struct Case {
    const char* line;
    bool learnt;
  };
  const Case cases[] = {{"ねこ好きかな", false}, {"好きな色は？", false}, {"ねこ好きだよ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto conversation = Fresh();
    conversation->LearnFlag() = true;
    conversation->CurrentKeywords() = text::OnlyKeyword(Sjis("ぞう"));
    picks.queued.clear();
    conversation->Respond(Sjis(c.line));
    const std::int16_t row = store.FindCategory(Sjis("ぞう"));
    EXPECT_EQ(store.CountResponses(row) == 2 && store.Response(row, 2) == Sjis(c.line), c.learnt);
    store.Clear();
    SetUp();
  }
}

TEST_F(WordRepliesTest, TheKeywordsOfALineAreItsWords) {
  const auto conversation = Fresh();
  picks.Queue(20, 35);
  conversation->Respond(Sjis("ハムスター飼いたい"));
  EXPECT_EQ(conversation->CurrentKeywords().list, (std::vector<std::string>{Sjis("ハムスター"), Sjis("飼う")}));
  EXPECT_EQ(conversation->LineStance(), text::Stance::Plan);
}

// A file without 辞書 talks as it always did, with a dictionary at hand or not, and a
// file with 辞書 but no dictionary talks as a file without it.
TEST(WordRepliesWithout, AFileWithoutTheWayTalksAsBefore) {
  const char* lines[] = {"試験に受かった", "焼肉行きたい", "うん", "", "明日また焼肉", "好きな色は？",
                         "スマホ落とした", "ねこが死んじゃった", "かいしゃ", "おはよう", "焼肉行きたい",
                         "昨日は焼肉をたくさん食べた", "頭がいたい", "ハムスター飼いたい", "行ってきます"};
  struct Run {
    bool dictionaryWay;
    bool analyser;
  };
  std::vector<std::vector<std::string>> replies;
  test::FakeAnalyser analyser;
  for (const Run run : {Run{false, false}, Run{false, true}, Run{true, false}}) {
    knowledge::KnowledgeBase store;
    if (run.dictionaryWay) store.AddResponse(Sjis("＠言葉の探しかた"), Sjis("辞書"));
    store.AddResponse(Sjis("＠言葉の探しかた"), Sjis("広く"));
    for (const char* name : {"試験", "焼肉", "ねこ", "頭", "会社", "＠受け流し"})
      store.AddResponse(Sjis(name), Sjis(std::string("［") + name + "］"));
    test::ScriptedUi ui;
    Generator random(7);
    Conversation conversation(store, random, ui, Speakers{Sjis("あなた　"), Sjis("ぺちゃ　")});
    if (run.analyser) conversation.UseWordAnalyser(&analyser);
    conversation.Open();
    std::vector<std::string> said;
    for (const char* line : lines) said.push_back(conversation.Respond(Sjis(line)).reply);
    replies.push_back(said);
  }
  EXPECT_EQ(analyser.calls, 0);
  EXPECT_EQ(replies[1], replies[0]);
  EXPECT_EQ(replies[2], replies[0]);
}

}  // namespace
}  // namespace pecharin::conversation
