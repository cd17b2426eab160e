// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "conversation/conversation.h"
#include "conversation/reply_pipeline.h"
#include "knowledge/store.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "text/limits.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pecharin::conversation {
namespace {

using test::Sjis;
using test::Utf8;
using Texts = std::vector<std::string>;

// Unscripted draws take the last choice: a parry, a ＠空文 response, an echo.
constexpr double LastChoice = 0.999;

// Drives whole conversations through a scripted ui and scripted random draws, and checks the log,
// the shown replies, the repetition count and what the store has learnt. A test queues lines and
// draws, runs the conversation, then compares the results in UTF-8, while the engine itself works
// on Shift-JIS. Once the queued lines are used up the ui types さようなら, so a run comes to an end by
// itself. Draws are consumed in the order they were queued, and the rest fall back to a fixed
// fraction. The tests at the end call the line-editing and farewell functions directly, without
// the fixture.
class ReplyPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A program that has just started, with a new provider and nothing in the store.
  void Fresh() {
    store.Clear();
    // The ui is replaced before the conversation because the new conversation is built on it.
    // Whatever a test sets on the store, ui, picks or conversation must come after this call, or
    // it is lost.
    ui = std::make_unique<test::ScriptedUi>();
    conv = std::make_unique<Conversation>(store, picks, *ui, Speakers{Sjis("あなた　"), Sjis("ぺちゃ　")});
    picks.queued.clear();
    picks.draws = 0;
    picks.otherwise = LastChoice;
  }

  // What StartSession clears before the next conversation.
  void NewSession() {
    // PreviousInput is left as it was, so the first line of the next conversation can still count
    // as a repetition.
    conv->ForgetStatements();
    conv->RepeatCount() = 0;
  }

  // Lines are appended, so several calls in a row build up one conversation.
  void Say(std::initializer_list<const char*> lines) {
    for (const char* line : lines) ui->lines.push_back(test::TypedLine{Sjis(line)});
  }

  // The category comes into being with its first response, so an empty list adds nothing at all.
  void AddCategory(const char* name, std::initializer_list<const char*> responses) {
    for (const char* response : responses) store.AddResponse(Sjis(name), Sjis(response));
  }

  // The responses of a category in UTF-8; none when it is missing.
  Texts Responses(const char* category) {
    Texts responses;
    const std::int16_t row = store.FindCategory(Sjis(category));
    if (row == 0) return responses;
    for (int column = 1; column <= store.CountResponses(row); ++column) {
      responses.push_back(Utf8(store.Response(row, column)));
    }
    return responses;
  }

  Texts Log() const {
    Texts lines;
    for (const std::string& line : ui->log) lines.push_back(Utf8(line));
    return lines;
  }

  Texts Replies() const {
    Texts replies;
    for (const std::string& reply : ui->replies) replies.push_back(Utf8(reply));
    return replies;
  }

  // The speaker name already ends in an ideographic space and a second one follows the bracket, so
  // an empty line is logged as the bare prefix.
  std::string User(const std::string& text) { return "［あなた　］　" + text; }
  std::string Partner(const std::string& text) { return "［ぺちゃ　］　" + text; }

  knowledge::KnowledgeBase store;
  std::unique_ptr<test::ScriptedUi> ui;
  test::ScriptedPicks picks{LastChoice};
  // Declared last so that it is destroyed first, while the store, ui and picks it was built on
  // still exist.
  std::unique_ptr<Conversation> conv;
};

TEST_F(ReplyPipelineTest, GreetingIsLoggedAndShownBeforeTheFirstWait) {
  ui->Run(*conv);
  // An assertion rather than an expectation, since the indexing below would run past the end of a
  // shorter list.
  ASSERT_GE(ui->events.size(), 3u);
  EXPECT_EQ(ui->events[0], "log:" + Partner("こんにちは"));
  EXPECT_EQ(ui->events[1], "reply:こんにちは");
  EXPECT_EQ(ui->events[2], "log:" + User("さようなら"));
  // With nothing in the store the built-in greeting is used, and it is also stored under its tag.
  EXPECT_EQ(Responses("＠最初の挨拶"), Texts{"こんにちは"});
}

TEST_F(ReplyPipelineTest, WholeConversationLogsEveryLineAndShowsEveryReplyButTheLast) {
  Say({"ただいま"});
  ui->Run(*conv);
  EXPECT_EQ(Log(), (Texts{Partner("こんにちは"), User("ただいま"), Partner("そうだったの"),
                          User("さようなら"), Partner("さようなら")}));
  EXPECT_EQ(Replies(), (Texts{"こんにちは", "そうだったの"}));
  // The first ordinary line answers the greeting and is learnt as one.
  EXPECT_EQ(Responses("＠最初の挨拶"), (Texts{"こんにちは", "ただいま"}));
  EXPECT_TRUE(ui->inputBox.empty());
}

TEST_F(ReplyPipelineTest, FarewellEndsTheConversationBeforeAnyOtherCheck) {
  struct Case {
    const char* name;
    const char* line;
    // With 11 repetitions the next line would normally get the limit reply; a plain さようなら in the
    // log shows that the farewell is looked for first.
    std::int16_t repetitionsBefore;
    const char* previousInput;
  };
  const Case cases[] = {
      {"farewell inside the line", "またね、さようなら", 0, ""},
      {"katakana", "バイバイ", 0, ""},
      {"short form", "さよならだよ", 0, ""},
      {"past the repetition limit", "またね、さようなら", 11, ""},
      {"also a repetition", "ばいばい", 0, "ばいばい"},
  };
  for (const Case& c : cases) {
    Fresh();
    conv->RepeatCount() = c.repetitionsBefore;
    conv->PreviousInput() = Sjis(c.previousInput);
    Say({c.line});
    ui->Run(*conv);
    EXPECT_EQ(Log(), (Texts{Partner("こんにちは"), User(c.line), Partner("さようなら")})) << c.name;
    // The closing reply stands in the log only.
    EXPECT_EQ(Replies(), Texts{"こんにちは"}) << c.name;
    EXPECT_TRUE(ui->inputBox.empty()) << c.name;
    // The scripted line itself ended the run; had the ui needed to supply its own farewell, this
    // would be true.
    EXPECT_FALSE(ui->inputExhausted) << c.name;
    // The closing turn neither becomes the previous line nor raises the count, even when ばいばい
    // repeats the line before it.
    EXPECT_EQ(Utf8(conv->PreviousInput()), c.previousInput) << c.name;
    EXPECT_EQ(conv->RepeatCount(), c.repetitionsBefore) << c.name;
  }
}

TEST_F(ReplyPipelineTest, RepetitionLimitEndsTheConversationAfterTheEleventhRepetitionReply) {
  struct Case {
    int repetitions;
    const char* next;
    bool ends;
  };
  const Case cases[] = {
      {10, "いぬです", false},
      {11, "いぬです", true},
      {11, "", true},
      {11, "ねこ", true},  // a repetition too, but no repetition reply any more
  };
  for (const Case& c : cases) {
    Fresh();
    Say({"ねこ"});
    // The first ねこ is no repetition, so each one added here raises the count by one: 11 of them
    // give 12 lines and a count of 11.
    for (int i = 0; i < c.repetitions; ++i) Say({"ねこ"});
    Say({c.next});
    ui->Run(*conv);
    const Texts log = Log();
    const std::string limitReply = Partner("同じことばかり言って。さようなら");
    // In the case that ends on a twelfth repeated ねこ the count stays at 11, because the limit is
    // checked before the line is counted.
    EXPECT_EQ(conv->RepeatCount(), c.repetitions) << c.repetitions << " " << c.next;
    if (c.ends) {
      EXPECT_EQ(log.back(), limitReply) << c.repetitions << " " << c.next;
      EXPECT_EQ(log[log.size() - 2], User(c.next));
      EXPECT_FALSE(ui->inputExhausted);
    } else {
      EXPECT_EQ(std::count(log.begin(), log.end(), limitReply), 0);
      // The next line got an ordinary reply, and the conversation went on to the farewell.
      EXPECT_EQ(log[log.size() - 4], User(c.next));
      EXPECT_EQ(log[log.size() - 3], Partner("そうだったの"));
      EXPECT_EQ(log.back(), Partner("さようなら"));
      EXPECT_TRUE(ui->inputExhausted);
    }
  }
}

TEST_F(ReplyPipelineTest, EmptyLineIsLoggedEmptyAndGetsTheEmptyLineReply) {
  // A lone tab counts as empty too, although TrimEnteredLine leaves tabs in place, so blankness is
  // not decided by that trim alone.
  for (const char* line : {"", "   ", "\t"}) {
    Fresh();
    Say({line});
    ui->Run(*conv);
    const Texts log = Log();
    // Greeting, empty line, its reply, farewell and closing reply make five entries.
    ASSERT_EQ(log.size(), 5u) << "[" << line << "]";
    EXPECT_EQ(log[1], "［あなた　］　") << "[" << line << "]";
    EXPECT_EQ(log[2], Partner("何か言ってね"));
    EXPECT_EQ(Responses("＠空文"), Texts{"何か言ってね"});
    // Nothing is learnt from an empty line, and it is not remembered.
    EXPECT_EQ(Responses("＠最初の挨拶"), Texts{"こんにちは"});
    EXPECT_FALSE(conv->LearnFlag());
  }
}

TEST_F(ReplyPipelineTest, RepetitionOfThePreviousLine) {
  struct Case {
    int r;
    const char* expected;
  };
  const Case cases[] = {{4, "こっちも『ねこ』"}, {3, "同じことを言うな"}, {1, "同じことを言うな"}};
  for (const Case& c : cases) {
    Fresh();
    picks.Queue(35, 35);  // the first line's reply
    // Queued second, so it is used for the second ねこ: of the draws 1 to 4 only 4 echoes the line,
    // the lower ones take a response from ＠繰り返し.
    picks.Queue(c.r, 4);
    Say({"ねこ", "ねこ"});
    ui->Run(*conv);
    EXPECT_EQ(Replies().back(), c.expected) << "r = " << c.r;
    EXPECT_EQ(conv->RepeatCount(), 1);
    EXPECT_FALSE(conv->LearnFlag());
    // The echo never touches the tag, while a tag response is stored there when the category is
    // missing.
    EXPECT_EQ(Responses("＠繰り返し"), c.r > 3 ? Texts{} : Texts{"同じことを言うな"}) << "r = " << c.r;
  }
}

TEST_F(ReplyPipelineTest, RepetitionReplyIsDrawnFromFour) {
  struct Case {
    double fraction;
    const char* expected;
  };
  // A fraction is scaled to the number of choices and counted from 1: 0.7499 of 4 is 2.9996,
  // giving 3 and the stored response, while 0.75 gives exactly 3, so 4 and the echo.
  const Case cases[] = {{0.7499, "同じことを言うな"}, {0.75, "こっちも『ねこ』"}};
  for (const Case& c : cases) {
    Fresh();
    conv->PreviousInput() = conv->InputSentence() = Sjis("ねこ");
    picks.QueueFraction(c.fraction);
    EXPECT_EQ(Utf8(conv->RepetitionReply(conv->InputSentence())), c.expected) << c.fraction;
  }
}

TEST_F(ReplyPipelineTest, WhichLinesAreRepetitions) {
  struct Case {
    std::vector<const char*> lines;
    int repetitions;
  };
  // A line is compared with the one before it and with the remembered statements. きのうは雨がふっていた has
  // 11 characters and is long enough to be remembered, so it is recognised across other lines; ねこ
  // counts only when it directly follows itself.
  const Case cases[] = {
      {{"ねこ", "ねこ"}, 1},
      {{"ねこ", "ねこ", "ねこ"}, 2},
      {{"ねこ ", "  ねこ"}, 1},  // blanks at either end are trimmed
      {{"abc", "ａｂｃ"}, 1},    // lines are compared after normalization
      {{"ねこ", "ネコ"}, 0},
      {{"ねこ", "　ねこ"}, 0},    // the ideographic space belongs to the line
      {{"ねこ", "", "ねこ"}, 0},  // the empty line became the previous one; short lines are not remembered
      {{"きのうは雨がふっていた", "ねこ", "きのうは雨がふっていた"}, 1},
      {{"きのうは雨がふっていた", "", "いぬ", "", "きのうは雨がふっていた"}, 1},
  };
  for (const Case& c : cases) {
    Fresh();
    for (const char* line : c.lines) Say({line});
    ui->Run(*conv);
    EXPECT_EQ(conv->RepeatCount(), c.repetitions) << c.lines.front() << " / " << c.lines.back();
  }
}

TEST_F(ReplyPipelineTest, RepeatedStatementIsNotRememberedTwice) {
  Say({"きのうは雨がふっていた", "ねこ", "きのうは雨がふっていた"});
  ui->Run(*conv);
  EXPECT_EQ(conv->RepeatCount(), 1);
  // Counting over all memory slots would show 2 if the repeated line had been stored again.
  EXPECT_EQ(std::count(conv->StatementMemory().begin(), conv->StatementMemory().end(),
                       Sjis("きのうは雨がふっていた")),
            1);
}

TEST_F(ReplyPipelineTest, QuotedStatementIsNoLongerARepetition) {
  picks.Queue(35, 35);  // the statement gets a parry
  picks.Queue(1, 35);   // ねこ gets a callback reply
  // One statement is remembered at this point, so the choice is 1 of 1.
  picks.Queue(1, 1);    // which quotes the only statement
  Say({"きのうは雨がふっていた", "ねこ", "きのうは雨がふっていた"});
  ui->Run(*conv);
  // Index 0 is the greeting and 1 the parry to the statement, so 2 is the answer to ねこ. Quoting
  // takes the statement out of memory, which is why the third line is no repetition.
  EXPECT_EQ(Replies()[2], "ところで、「きのうは雨がふっていた」って言ったよね");
  EXPECT_EQ(conv->RepeatCount(), 0);
  // Entered again, it is an ordinary line and remembered anew.
  EXPECT_EQ(std::count(conv->StatementMemory().begin(), conv->StatementMemory().end(),
                       Sjis("きのうは雨がふっていた")),
            1);
}

TEST_F(ReplyPipelineTest, CallbackCanQuoteTheLineJustEntered) {
  // The line is remembered before its reply is chosen. That lets a callback quote it at once, and
  // quoting empties the slot again.
  picks.Queue(2, 35);
  picks.Queue(1, 1);
  Say({"きのうは雨がふっていた"});
  ui->Run(*conv);
  EXPECT_EQ(Replies()[1], "さっきこんなことを言ったね。「きのうは雨がふっていた」ってさ");
  EXPECT_TRUE(std::all_of(conv->StatementMemory().begin(), conv->StatementMemory().end(),
                          [](const std::string& s) { return s.empty(); }));
}

TEST_F(ReplyPipelineTest, LineIsLearntUnderTheKeywordsOfTheLineBeforeNotItsOwn) {
  // Each line is stored under the keywords in force when it arrives: the first under the greeting
  // tag, the second under the words of the first.
  Say({"コーヒーと紅茶が好きです", "ミルクも入れるよ"});
  ui->Run(*conv);
  EXPECT_EQ(Responses("＠最初の挨拶"), (Texts{"こんにちは", "コーヒーと紅茶が好きです"}));
  for (const char* keyword : {"コーヒー", "紅茶", "好"}) {
    EXPECT_EQ(Responses(keyword), Texts{"ミルクも入れるよ"}) << keyword;
  }
  // Words of the second line would become categories only if a further line were learnt, and the
  // farewell that follows is not.
  EXPECT_EQ(store.FindCategory(Sjis("ミルク")), 0);
  EXPECT_EQ(store.FindCategory(Sjis("入")), 0);
}

TEST_F(ReplyPipelineTest, WordQuestionsDecideWhereTheAnswerIsLearnt) {
  struct Case {
    int k;
    const char* question;
    Texts learntUnder;
    Texts notUnder;
  };
  // Draw 4 asks about a word of the line just entered and keeps all its keywords, so the answer
  // goes under each. Draw 8 asks about the least known word of the store and makes it the only
  // keyword, so the answer goes there alone.
  const Case cases[] = {
      {4, "「コーヒー」って何なの？", {"コーヒー", "紅茶", "好"}, {"ぞう"}},
      {8, "ところで「ぞう」って何なの？", {"ぞう"}, {"コーヒー", "紅茶", "好"}},
  };
  for (const Case& c : cases) {
    Fresh();
    AddCategory("ぞう", {"はながながい"});
    picks.Queue(c.k, 35);
    Say({"コーヒーと紅茶が好きです", "まいにちのむよ"});
    ui->Run(*conv);
    EXPECT_EQ(Replies()[1], c.question);
    for (const std::string& keyword : c.learntUnder) {
      const Texts responses = Responses(keyword.c_str());
      // Counted instead of comparing the whole list, because ぞう already holds はながながい.
      EXPECT_EQ(std::count(responses.begin(), responses.end(), "まいにちのむよ"), 1) << keyword;
    }
    for (const std::string& keyword : c.notUnder) {
      const Texts responses = Responses(keyword.c_str());
      EXPECT_EQ(std::count(responses.begin(), responses.end(), "まいにちのむよ"), 0) << keyword;
    }
  }
}

TEST_F(ReplyPipelineTest, MatchingCategoryAnswersAndTheNextLineIsNotLearnt) {
  AddCategory("こんにちは", {"やあ"});
  Say({"こんにちは", "ねこがすきなの"});
  ui->Run(*conv);
  EXPECT_EQ(Replies()[1], "やあ");
  // The second line is absent here because an answer from a matching category switches learning
  // off.
  EXPECT_EQ(Responses("こんにちは"), Texts{"やあ"});
}

TEST_F(ReplyPipelineTest, ShortLineBeginningWithTheAtSignIsAnsweredByTheFirstTag) {
  AddCategory("犬", {"いぬ"});
  AddCategory("＠空文", {"だまってないで"});
  AddCategory("＠受け流し", {"ふーん"});
  // Unscripted draws now take the first choice, so the parry that other tests get by default
  // cannot account for the reply.
  picks.otherwise = 0;
  Say({"@ab"});
  ui->Run(*conv);
  EXPECT_EQ(Log()[1], User("＠ａｂ"));
  // Both tags could match; ＠空文 stands in row 2 and ＠受け流し in row 3, and the lower row answers.
  EXPECT_EQ(Replies()[1], "だまってないで");
}

TEST_F(ReplyPipelineTest, LearningSwitchOfEachReplyKind) {
  struct Case {
    const char* name;
    const char* line;
    const char* previousInput;
    // Each pair is the number drawn and how many choices there are. The reply kind is drawn from
    // 35 for an ordinary line, 20 for an empty one and 4 for a repetition; a second pair picks
    // within that kind.
    std::vector<std::pair<int, int>> picks;
    const char* reply;
    bool learn;
  };
  const Case cases[] = {
      {"matching category", "こんにちは", "", {{1, 2}}, "やあ", false},
      {"callback",
       "パンダがいる",
       "",
       {{1, 35}, {1, 1}},
       "ところで、「きのうは雨がふっていた」って言ったよね",
       false},
      {"word question", "パンダがいる", "", {{4, 35}}, "「パンダ」って何なの？", true},
      {"store word question", "パンダがいる", "", {{8, 35}}, "ところで「ぞう」って何なの？", true},
      {"date remark", "パンダがいる", "", {{12, 35}, {1, 4}}, "今は９時だね", false},
      {"parry", "パンダがいる", "", {{13, 35}, {1, 1}}, "ふーん", true},
      {"empty line, callback",
       "",
       "",
       {{1, 20}, {1, 1}},
       "確か「きのうは雨がふっていた」って言ってたよ",
       false},
      {"empty line, date remark", "", "", {{5, 20}}, "もう９時なの？", false},
      {"empty line, store word question", "", "", {{9, 20}}, "ところであなた、「ぞう」って知ってる？", true},
      {"empty line, ＠空文", "", "", {{13, 20}, {1, 1}}, "だまってないで", false},
      {"repetition", "ねこ", "ねこ", {{4, 4}}, "こっちも『ねこ』", false},
  };
  for (const Case& c : cases) {
    // Running each case from both settings shows that every reply kind sets the switch itself; one
    // that left it alone would fail in one of the two rounds.
    for (const bool before : {false, true}) {
      Fresh();
      AddCategory("こんにちは", {"やあ", "どうも"});  // better known than ぞう
      AddCategory("ぞう", {"はながながい"});
      AddCategory("＠受け流し", {"ふーん"});
      AddCategory("＠空文", {"だまってないで"});
      // The only remembered statement, so a callback has one choice whichever slot it is in.
      conv->SetStatement(4, Sjis("きのうは雨がふっていた"));
      conv->CurrentKeywords() = text::OnlyKeyword(Sjis("竹"));
      conv->LearnFlag() = before;
      conv->PreviousInput() = Sjis(c.previousInput);
      conv->InputSentence() = Sjis(c.line);
      for (const auto& [k, n] : c.picks) picks.Queue(k, n);
      // The reply is made directly, without a run, which is why the sentence, keywords and
      // previous line are put in place by hand above. None of these replies ends the conversation.
      EXPECT_FALSE(conv->MakeReply()) << c.name;
      EXPECT_EQ(Utf8(conv->ReplySentence()), c.reply) << c.name;
      EXPECT_EQ(conv->LearnFlag(), c.learn) << c.name << ", learning before: " << before;
    }
  }
}

TEST_F(ReplyPipelineTest, PreviousInputIsKeptIntoTheNextConversation) {
  Say({"ねこ"});
  ui->Run(*conv);
  // The closing turn does not become the previous line.
  EXPECT_EQ(Utf8(conv->PreviousInput()), "ねこ");
  NewSession();
  Say({"ねこ"});
  ui->Run(*conv);
  // NewSession set the count to 0, so this 1 comes from the first line of the second conversation
  // matching the last ordinary line of the first.
  EXPECT_EQ(conv->RepeatCount(), 1);
  EXPECT_EQ(Replies().back(), "こっちも『ねこ』");
}

TEST(RemoveEnterBreak, TakesOutTheLastLineBreakOnly) {
  struct Case {
    const char* name;
    std::string typed;
    // A byte offset, with npos for the end of the line: ね takes two bytes, so 2 lies just behind
    // it and the box becomes ね, break, こだ.
    std::size_t caret;
    std::string lineBreak;
    std::string expected;
  };
  const std::string neko = Sjis("ねこだ");
  const Case cases[] = {
      {"CR LF at the end", neko, std::string::npos, "\r\n", neko},
      {"CR LF in the middle", neko, 2, "\r\n", neko},
      {"CR LF at the start", neko, 0, "\r\n", neko},
      {"LF only", neko, 4, "\n", neko},
      {"CR only", neko, std::string::npos, "\r", neko},
      {"an empty box", "", std::string::npos, "\r\n", ""},
      {"no line break at all", neko, std::string::npos, "", neko},
      {"only the last of two breaks", Sjis("ね\r\nこ"), std::string::npos, "\r\n", Sjis("ね\r\nこ")},
      // A lead byte (0x82) before the break cannot swallow the CR: it stays alone.
      {"lone lead byte before the break", "\x82", std::string::npos, "\r\n", "\x82"},
  };
  for (const Case& c : cases) {
    std::string box = c.typed;
    box.insert(c.caret == std::string::npos ? box.size() : c.caret, c.lineBreak);
    RemoveEnterBreak(box);
    EXPECT_EQ(box, c.expected) << c.name;
  }
}

// However long a line a front end lets through, the engine keeps 1000 characters
// of it, tells that it cut, and never splits a double-byte character.
TEST(CutToLineLimit, KeepsTheFirstThousandCharacters) {
  std::string limit;
  // Each あ is two bytes, so the limit is 1000 characters but 2000 bytes; a cut that counted bytes
  // would fail even the case that is exactly at the limit.
  for (std::size_t i = 0; i < text::MaxLineChars; ++i) limit += Sjis("あ");
  struct Case {
    const char* name;
    std::string typed;
    std::string expected;
    bool notice;
  };
  const Case cases[] = {
      {"exactly the limit", limit, limit, false},
      {"one character over", limit + Sjis("い"), limit, true},
      {"a single-byte character over", limit + "x", limit, true},
      {"far over", limit + std::string(100000, 'x'), limit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = c.typed;
    EXPECT_EQ(CutToLineLimit(line), c.notice);
    // A plain comparison keeps a failure from printing both long strings; the trace names the case
    // instead.
    EXPECT_TRUE(line == c.expected);
  }
}

TEST(TrimEnteredLine, RemovesHalfWidthSpacesAtBothEndsOnly) {
  struct Case {
    // Holds Shift-JIS bytes, not UTF-8, so that a lone lead byte can be given as it is. Since 0x20
    // cannot be a trail byte, the space after 0x82 is a blank of its own and is trimmed.
    std::string line;
    std::string expected;
  };
  const Case cases[] = {
      {Sjis("  ねこ  "), Sjis("ねこ")},
      {Sjis("ね こ"), Sjis("ね こ")},
      {"   ", ""},
      {"", ""},
      {Sjis("\tねこ\t"), Sjis("\tねこ\t")},
      {Sjis("　ねこ　"), Sjis("　ねこ　")},  // the ideographic space is no blank here
      {"\x82 ", "\x82"},                     // a lone lead byte, then a space
  };
  for (const Case& c : cases) EXPECT_EQ(TrimEnteredLine(c.line), c.expected) << Utf8(c.line);
}

TEST(IsFarewell, FindsTheFourWordsAsCharacters) {
  struct Case {
    const char* sentence;
    bool farewell;
  };
  const Case cases[] = {
      {"ばいばい", true},
      {"じゃあバイバイ！", true},
      {"さよなら", true},
      {"もうさようならだね", true},
      {"サヨナラ", false},
      {"ばいば", false},
      {"さ　よなら", false},
      {"", false},
      // The bytes of ばいばい start inside 唐 (trail byte 0x82) and run over ﾎ, so
      // they are no characters of the sentence.
      {"唐ﾎいばい", false},
  };
  // The match has to go character by character: ば is 82 CE, and 唐ﾎ is 93 82 CE, so a plain byte
  // search would find a farewell in the last case.
  for (const Case& c : cases) EXPECT_EQ(IsFarewell(Sjis(c.sentence)), c.farewell) << c.sentence;
}

}  // namespace
}  // namespace pecharin::conversation
