// SPDX-License-Identifier: MIT
// What a failed save could not write stays with the program: the next save of the
// file writes it, or the end of the program does, whatever conversations came between.

#include "program/sequence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/knowledge/temp_dir.h"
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

struct ProgramEnded {
  int status;
};

// A shell that does nothing but tell when the main window is hidden (just before a
// conversation's save) and end the run by throwing.
class QuietShell : public Shell {
 public:
  std::string directory;
  int hidden = 0;  // how often the main window was hidden
  std::function<void(int)> onHideMainWindow = [](int) {};

  void CenterMainWindow() override {}
  void ShowMainWindow() override {}
  void HideMainWindow() override { onHideMainWindow(++hidden); }
  void ShowTitleScreen() override {}
  void CloseTitleScreen() override {}
  void ShowEndingScreen() override {}
  void CloseEndingScreen() override {}
  void PlayWave(const std::string&) override {}
  void ShowHelp(int, const std::string&) override {}
  void ScreenWait(double) override {}
  std::uint64_t RandomSeed() override { return 7; }
  std::string ProgramDirectory() override { return directory; }
  std::string ResourceDirectory() override { return directory; }
  [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }
};

class UnsavedLearningTest : public ::testing::Test {
 protected:
  UnsavedLearningTest() {
    shell.directory = dir.Slashed();
    test::WriteBytes(dir.File("namelist.dat"), Sjis("たろう,taro.dat\r\nはなこ,hana.dat\r\n"));
    for (const char* name : {"taro.dat", "hana.dat"}) test::WriteBytes(dir.File(name), Greeting);
  }

  int Run() {
    shell.hidden = 0;
    program = std::make_unique<Program>(ui, ui, shell, picks);
    try {
      program->StartApplication();
    } catch (const ProgramEnded& ended) {
      return ended.status;
    }
  }
  std::string Read(const char* name) const { return Utf8(test::ReadBytes(dir.File(name))); }
  int Count(const std::string& notice) const {
    return static_cast<int>(std::count(ui.notices.begin(), ui.notices.end(), Sjis(notice)));
  }

  const std::string Greeting = Sjis("＠最初の挨拶\r\n　やあ\r\n");
  test::TempDir dir;
  test::ScriptedUi ui;
  QuietShell shell;
  test::ScriptedPicks picks{0.0};
  std::unique_ptr<Program> program;
};

const char* const SaveFailed = "知識が保存できませんでした";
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
    shell.onHideMainWindow = [this](int hidden) {
      if (hidden == 2) chmod(dir.File("taro.dat").c_str(), 0644);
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
