// SPDX-License-Identifier: MIT
// A line learnt from the user is written to a UTF-8 knowledge file as it was typed,
// whatever the conversation did to it on the way (a line break inside it, the cut at
// the line limit, half-width forms, controls, the spaces at its ends).

#include "program/sequence.h"

#include "program/bridge.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/knowledge/temp_dir.h"
#include "tests/support/scripted_ui.h"

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace pecharin::program {
namespace {

// Answers the program as a front end does, with the lines typed in UTF-8: the
// partners in order, Yes to each save question, and Quit after the last partner.
class TypedLineTest : public ::testing::Test {
 protected:
  TypedLineTest() {
    test::WriteBytes(dir.File("namelist.dat"), "たろう,taro.dat\nはなこ,hana.dat\n");
    for (const char* name : {"taro.dat", "hana.dat"}) test::WriteBytes(dir.File(name), Greeting);
  }

  // A program with its own partners to choose and lines to type.
  struct Session {
    Program program;
    Step step;
    std::deque<int> partners;
    std::deque<std::string> lines;
    // The sentences each save said it learnt, in code page 932.
    std::vector<std::string> announced;
  };

  int Run() {
    Session session{Program(program::Setup{7, dir.Slashed(), dir.Slashed()}, clock, picks), {}, partners, lines, {}};
    session.step = session.program.Start();
    const int status = Drive(session, false);
    partners = session.partners;
    lines = session.lines;
    announced = session.announced;
    return status;
  }

  // Answers the program until it ends, or, with untilLinesRunOut, until it waits for
  // a line and has none left to type (-1 then).
  int Drive(Session& session, bool untilLinesRunOut) {
    for (int steps = 0; steps < 100'000; ++steps) {
      for (const Output& output : session.step.shown) {
        if (output.kind != Output::Kind::LearntBeforeSaving) continue;
        for (const conversation::LearntLine& line : output.learnt) session.announced.push_back(line.sentence);
      }
      session.step.shown.clear();
      const Wait& wait = session.step.wait;
      Event event = Continued{};
      switch (wait.kind) {
        case Wait::Kind::Name:
          event = NameGiven{"あい"};
          break;
        case Wait::Kind::Partner:
          event = PartnerChosen{session.partners.front()};
          session.partners.pop_front();
          break;
        case Wait::Kind::Question:
          event = Answered{wait.question, wait.question == Question::SaveLearning || session.partners.empty()};
          // The quit question comes before the conversation's save.
          if (wait.question == Question::Quit) onQuitQuestion();
          break;
        case Wait::Kind::Line:
          if (untilLinesRunOut && session.lines.empty()) return -1;
          event = LineTyped{session.lines.empty() ? std::string("さようなら") : session.lines.front()};
          if (!session.lines.empty()) session.lines.pop_front();
          break;
        case Wait::Kind::End:
          return wait.status;
        default:
          break;
      }
      session.step = session.program.Handle(event);
    }
    ADD_FAILURE() << "the program does not end";
    return -1;
  }

  std::string Read(const char* name) const { return test::ReadBytes(dir.File(name)); }

  const std::string Greeting = "＠最初の挨拶\n　やあ\n";
  // What the farewell adds, the tag made with its default.
  const std::string Farewell = "＠最後の挨拶\n　さようなら\n";
  test::TempDir dir;
  test::ScriptedUi clock;
  test::ScriptedPicks picks{0.0};
  std::deque<int> partners = {0};
  // Each conversation's first line answers the greeting, so it is learnt as one.
  std::deque<std::string> lines;
  std::function<void()> onQuitQuestion = [] {};
  std::vector<std::string> announced;
};

TEST_F(TypedLineTest, ALearntLineIsWrittenAsTyped) {
  struct Case {
    const char* name;
    std::string typed;
    std::string written;  // the response line the file gains
  };
  const std::vector<Case> cases = {
      {"Enter pressed with the caret inside the line", "𠮷だ\r\nよ", "　𠮷だよ"},
      {"a carriage return inside the line, as a terminal reads it", "𠮷だ\rよ", "　𠮷だよ"},
      {"characters code page 932 lacks", "𠮷野家に行った😀", "　𠮷野家に行った😀"},
      {"a line cut at the line limit", "", ""},
      {"half-width forms and the spaces at the ends", "  abc 𠮷〜ｶﾞ  ", "　ａｂｃ　𠮷〜か゛"},
      {"controls dropped at entry", "𠮷\tだ\x01よ😀", "　𠮷だよ😀"},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    if (c.typed.empty()) {
      // 𠮷 and a thousand あ: the last あ goes.
      c.typed = "𠮷";
      c.written = "　𠮷";
      for (int i = 0; i < 1000; ++i) c.typed += "あ";
      for (int i = 0; i < 999; ++i) c.written += "あ";
    }
    test::WriteBytes(dir.File("taro.dat"), Greeting);
    partners = {0};
    lines = {c.typed};
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Read("taro.dat"), Greeting + c.written + "\n" + Farewell);
  }
}

// Two lines that code page 932 cannot tell apart (both 〓だよ) keep their own spellings;
// the first waits in the program after a failed save, until the end writes it.
TEST_F(TypedLineTest, LinesThatCodePage932CannotTellApartKeepTheirOwnSpellings) {
  partners = {0, 1};
  // The empty line keeps the second from being a repetition of the first.
  lines = {"𠮷だよ", "", "さようなら", "😀だよ", "さようなら"};
  chmod(dir.File("taro.dat").c_str(), 0444);
  int asked = 0;
  onQuitQuestion = [&] {
    if (++asked == 2) chmod(dir.File("taro.dat").c_str(), 0644);
  };
  EXPECT_EQ(Run(), 1) << "the first save failed";
  EXPECT_EQ(Read("taro.dat"), Greeting + "　𠮷だよ\n" + Farewell);
  EXPECT_EQ(Read("hana.dat"), Greeting + "　😀だよ\n" + Farewell);
}

// A typed line that code page 932 spells as a line its category holds, but that is
// written otherwise, is learnt and kept as written beside it: over a file that holds
// the other spelling, and when two programs learn one each and save one after the
// other. The same line as written is still a duplicate.
TEST_F(TypedLineTest, ALineWrittenOtherwiseThanTheOneItsCategoryHoldsIsKeptAsWritten) {
  struct Case {
    std::string held;   // what the category holds, or what the first program learns
    std::string typed;  // what the other program learns
  };
  const std::vector<Case> cases = {
      {"わらう😺", "わらう😀"}, {"𩸽野家です", "𠮷野家です"}, {"あ～あ", "あ〜あ"}, {"わらう😀", "わらう😀"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " over " + c.held);
    const bool apart = c.held != c.typed;
    const std::string both = Greeting + "　" + c.held + "\n" + (apart ? "　" + c.typed + "\n" : "");
    const std::vector<std::string> learnt =
        apart ? std::vector<std::string>{Utf8ToSjis(c.typed)} : std::vector<std::string>{};

    test::WriteBytes(dir.File("taro.dat"), Greeting + "　" + c.held + "\n");
    partners = {0};
    lines = {c.typed};
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Read("taro.dat"), both + Farewell) << "learnt over a file that holds " << c.held;
    EXPECT_EQ(announced, learnt);

    // Both load the file before either saves.
    test::WriteBytes(dir.File("taro.dat"), Greeting);
    Session first{Program(program::Setup{7, dir.Slashed(), dir.Slashed()}, clock, picks), {}, {0}, {c.held}, {}};
    Session second{Program(program::Setup{8, dir.Slashed(), dir.Slashed()}, clock, picks), {}, {0}, {c.typed}, {}};
    first.step = first.program.Start();
    second.step = second.program.Start();
    ASSERT_EQ(Drive(first, true), -1);
    ASSERT_EQ(Drive(second, true), -1);
    EXPECT_EQ(Drive(first, false), 0);
    EXPECT_EQ(Drive(second, false), 0);
    EXPECT_EQ(Read("taro.dat"), both + Farewell) << "learnt by two programs";
    EXPECT_EQ(second.announced, std::vector<std::string>{Utf8ToSjis(c.typed)});
  }
}

// The kanji U+4E00 + i in UTF-8.
std::string Kanji(int i) {
  const char32_t c = 0x4E00 + static_cast<char32_t>(i);
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

// Every learnt line keeps its spelling however many lines were typed before it, while
// the spellings of the lines not learnt are let go of.
TEST_F(TypedLineTest, EveryLearntLineKeepsItsSpellingInALongConversation) {
  for (const int typed : {10, 10'000}) {
    SCOPED_TRACE(typed);
    picks.otherwise = 0.999;
    test::WriteBytes(dir.File("taro.dat"), Greeting);
    partners = {0};
    // A keyword of its own for each of many lines, so that many are learnt.
    for (int i = 1; i <= typed; ++i) lines.push_back(Kanji(i % 300) + "行" + std::to_string(i) + "😺〜");
    EXPECT_EQ(Run(), 0);
    const std::string file = Read("taro.dat");
    int learnt = 0;
    for (std::size_t at = 0, end = 0; at < file.size(); at = end + 1) {
      end = file.find('\n', at);
      const std::string line = file.substr(at, end - at);
      if (!line.starts_with("　") || line.find("行") == std::string::npos) continue;
      EXPECT_TRUE(line.ends_with("😺〜")) << line;
      ++learnt;
    }
    EXPECT_NE(file.find("　" + Kanji(1) + "行１😺〜\n"), std::string::npos) << "the first, learnt as a greeting";
    EXPECT_GT(learnt, typed / 100) << file;
  }
}

}  // namespace
}  // namespace pecharin::program
