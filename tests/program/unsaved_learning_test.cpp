// SPDX-License-Identifier: MIT
// What a failed save could not write stays with the program: the next save of the
// file writes it, or the end of the program does, whatever conversations came between.

#include "program/sequence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/knowledge/temp_dir.h"
#include "tests/support/program_driver.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;
using test::Utf8;

class UnsavedLearningTest : public ::testing::Test {
 protected:
  UnsavedLearningTest() {
    test::WriteBytes(dir.File("namelist.dat"), Sjis("たろう,taro.dat\r\nはなこ,hana.dat\r\n"));
    for (const char* name : {"taro.dat", "hana.dat"}) test::WriteBytes(dir.File(name), Greeting);
  }

  int Run() {
    program = std::make_unique<Program>(program::Setup{7, dir.Slashed(), dir.Slashed()}, ui, picks);
    test::ProgramDriver driver(ui);
    // The quit question is asked just before a conversation's save.
    int asked = 0;
    driver.onAsked = [&](Question question) {
      if (question == Question::Quit) onQuitQuestion(++asked);
    };
    return driver.Run(*program);
  }
  std::string Read(const char* name) const { return Utf8(test::ReadBytes(dir.File(name))); }
  int Count(const std::string& notice) const {
    return static_cast<int>(std::count(ui.notices.begin(), ui.notices.end(), Sjis(notice)));
  }

  const std::string Greeting = Sjis("＠最初の挨拶\r\n　やあ\r\n");
  test::TempDir dir;
  test::ScriptedUi ui;
  std::function<void(int)> onQuitQuestion = [](int) {};
  test::ScriptedPicks picks{0.0};
  std::unique_ptr<Program> program;
};

const char* const SaveFailed = "知識が保存できませんでした\n書き込みが許されていません";
const char* const Held =
    "覚えたことはなくさずに持っています。次にこの相手の知識ファイルを保存するとき（でなければ、ぺちゃりんを"
    "終わるとき）に、もう一度保存します";

// The first conversation's save fails (taro.dat is read-only until the main window
// hides again); the first line of each conversation is learnt as a greeting.
TEST_F(UnsavedLearningTest, WhatAFailedSaveHeldReachesTheFileLater) {
  struct Case {
    const char* name;
    int second;       // the partner of the second conversation
    bool saveSecond;  // the answer to its save question
  };
  const Case cases[] = {
      {"the next save of the file", 0, true},
      {"another partner, then the end", 1, true},
      {"the same partner unsaved, then the end", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"taro.dat", "hana.dat"}) test::WriteBytes(dir.File(name), Greeting);
    ui.notices.clear();
    ui.choices = {0, c.second};
    ui.answers = {true, false, c.saveSecond, true};  // save, go on; save?, quit
    ui.lines = {{Sjis("ねこが好き")}, {Sjis("ばいばい")}, {Sjis("いぬが好き")}, {Sjis("ばいばい")}};
    chmod(dir.File("taro.dat").c_str(), 0444);
    onQuitQuestion = [this](int asked) {
      if (asked == 2) chmod(dir.File("taro.dat").c_str(), 0644);
    };

    EXPECT_EQ(Run(), 1) << "a save failed";
    EXPECT_EQ(Count(SaveFailed), 1);
    EXPECT_EQ(Count(Held), 1);
    EXPECT_NE(Read("taro.dat").find("　ねこが好き\r\n"), std::string::npos) << Read("taro.dat");
    const std::string second = Read(c.second == 0 ? "taro.dat" : "hana.dat");
    EXPECT_EQ(second.find("　いぬが好き\r\n") != std::string::npos, c.saveSecond) << second;
  }
}

// A failure at the very end has nothing after it to hold for: the notice says it
// was not saved, and no promise is made.
TEST_F(UnsavedLearningTest, TheLastSaveOfTheRunMakesNoPromise) {
  ui.choices = {0};
  ui.answers = {true, true};
  ui.lines = {{Sjis("ねこが好き")}, {Sjis("ばいばい")}};
  chmod(dir.File("taro.dat").c_str(), 0444);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Count(SaveFailed), 1);
  EXPECT_EQ(Count(Held), 0);
  chmod(dir.File("taro.dat").c_str(), 0644);
  EXPECT_TRUE(test::ReadBytes(dir.File("taro.dat")) == Greeting);
}

}  // namespace
}  // namespace pecharin::program
