// SPDX-License-Identifier: MIT
#include "program/sequence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "conversation/random.h"
#include "program/data_folder.h"
#include "tests/support/program_driver.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;

class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sequence-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    directory = dir_.string();
    WritePartners("たろう,taro.dat\r\n");
    Write("taro.dat", "＠最初の挨拶\r\n　やあ\r\n＠最後の挨拶\r\n　またね\r\n");
  }
  ~SequenceTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Takes UTF-8 and stores code page 932. Binary mode keeps the \r\n as written, and an existing
  // file is replaced. The folder must exist already.
  void Write(const std::string& name, const std::string& utf8) {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << Sjis(utf8);
  }
  void WritePartners(const std::string& utf8) { Write("namelist.dat", utf8); }
  // The counterpart of Write(): the text comes back as UTF-8 with its \r\n, so it can be compared
  // with the literal that was written. A missing file reads as empty.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return test::Utf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }

  // Runs the program to its end; the exit status.
  int Run() {
    program = std::make_unique<Program>(
        program::Setup{seed, directory, resources.empty() ? directory : resources}, ui, picks);
    return driver.Run(*program);
  }

  // The events of the given kinds, in order.
  std::vector<std::string> Events(const std::vector<std::string>& kinds) const {
    std::vector<std::string> kept;
    for (const std::string& event : ui.events) {
      for (const std::string& kind : kinds) {
        // A match only at position 0, so a kind is a prefix. The closing character matters: "ask:"
        // does not take in "asktext:", and "shell:end " with its space leaves out "shell:ending".
        if (event.rfind(kind, 0) == 0) {
          kept.push_back(event);
          // An event that fits two kinds is kept once.
          break;
        }
      }
    }
    return kept;
  }

  // Compares the whole event, unlike Events(), so the text after the kind must be complete.
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(ui.events.begin(), ui.events.end(), event));
  }

  test::ScriptedUi ui;
  test::ProgramDriver driver{ui};
  std::string directory;
  std::string resources;  // empty: directory
  std::uint64_t seed = 7;
  // Every pick takes the first choice, so replies are the files' first responses.
  test::ScriptedPicks picks{0.0};
  std::unique_ptr<Program> program;

 private:
  std::filesystem::path dir_;
};

// Questions are recorded as "ask:title/text", so the part before the slash is the title of the
// dialog.
const std::string SaveQuestion = "ask:会話学習する/知識ファイルに学習結果を保存";
const std::string QuitQuestion = "ask:終了？/ぺちゃりんを終了しますか？";
const std::string Saving = "status:知識ファイルに保存中です";

TEST_F(SequenceTest, AWholeRunGoesInTheOrderOfTheSequence) {
  ui.names = {Sjis("ゆうこ")};
  ui.choices = {0};
  ui.answers = {true, true};
  ui.lines = {{Sjis("ばいばい")}};

  EXPECT_EQ(Run(), 0);

  const std::vector<std::string> expected = {
      "shell:center",
      "shell:title",
      "shell:wave " + directory + "/opening.wav",
      "shell:wait 2",
      "shell:closetitle",
      "asktext:ネームの設定/あなたの名前を入力して下さいね（４文字）",
      "partnerwindow:",
      "closepartnerwindow:",
      SaveQuestion,
      "status:知識ファイルを読み込み中です",
      "shell:showmain",
      "log:［たろう　］　やあ",
      "log:［ゆうこ　］　ばいばい",
      "log:［たろう　］　またね",
      QuitQuestion,
      "shell:hidemain",
      Saving,
      "shell:hidemain",
      "shell:help 2",
      "shell:ending",
      "shell:wave " + directory + "/ending.wav",
      "shell:wait 2",
      "shell:closeending",
      "shell:end 0",
  };
  EXPECT_EQ(
      Events({"shell:", "asktext:", "partnerwindow:", "closepartnerwindow:", "ask:", "status:", "log:"}),
      expected);
  EXPECT_EQ(program->AppDir(), directory + "/");
  EXPECT_EQ(program->ResourceDir(), directory + "/");
  EXPECT_EQ(driver.lastHelpFile, directory + "/pecha01.hlp");
  // Written once, after the quit question and before the ending screen.
  EXPECT_EQ(Count(Saving), 1);
}

// An installed program upgraded under a user folder that an older version filled
// with copies of everything: the partner and what it learnt come from the user's
// folder, the help, the pictures and the sounds from the new installation.
TEST_F(SequenceTest, AfterAnUpgradeTheInstalledHelpWinsOverTheUsersOldCopy) {
  const std::filesystem::path installed = Path("usr/share/pecharin");
  const std::filesystem::path user = Path("home/.local/share/pecharin");
  std::filesystem::create_directories(installed);
  std::filesystem::create_directories(user);
  const auto write = [](const std::filesystem::path& path, const std::string& utf8) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << Sjis(utf8);
  };
  write(installed / "namelist.dat", "たろう,taro.dat\r\n");
  write(installed / "taro.dat", "＠最初の挨拶\r\n　はじめまして\r\n");
  write(installed / "pecha01.hlp", "new help");
  write(user / "namelist.dat", "たろう,taro.dat\r\n");
  write(user / "taro.dat", "＠最初の挨拶\r\n　また会えたね\r\n＠最後の挨拶\r\n　またね\r\n");
  write(user / "pecha01.hlp", "old help");
  write(user / "opening.wav", "old sound");

  const DataFolders folders = ChooseDataFolders(Path("usr/bin"), installed.string(), user.string());
  directory = folders.user;
  resources = folders.resources;
  ui.choices = {0};
  ui.answers = {false, true};
  ui.lines = {{Sjis("ばいばい")}};
  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(Events({"shell:wave"}),
            (std::vector<std::string>{"shell:wave " + installed.string() + "/opening.wav",
                                      "shell:wave " + installed.string() + "/ending.wav"}));
  EXPECT_EQ(driver.lastHelpFile, installed.string() + "/pecha01.hlp");
  std::ifstream help(driver.lastHelpFile, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(help), {}), Sjis("new help"));
  EXPECT_NE(std::find(ui.events.begin(), ui.events.end(), "log:［たろう　］　また会えたね"), ui.events.end());
  EXPECT_EQ(program->AppDir(), user.string() + "/");
  EXPECT_EQ(program->ResourceDir(), installed.string() + "/");
}

TEST_F(SequenceTest, TheNameIsBroughtToFourFullWidthCharacters) {
  struct Case {
    std::string entered;
    std::string name;
  };
  const Case cases[] = {
      {"たろう", "たろう　"},   {"たなかはなこ", "たなかは"},
      {"あいうえ", "あいうえ"}, {"abc", "ａｂｃ　"},  // filled up before it is normalized
      {"", "あなた　"},                               // cancelled or empty
      {"\tab", "ａｂ　　"},                           // normalizing drops the tab; still four characters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test::Utf8(MakeUserName(Sjis(c.entered))), c.name) << c.entered;
  }
  // A lone lead byte at the end must not take the filling's first byte as its trail byte.
  EXPECT_EQ(test::Utf8(MakeUserName("ab\x81")), "ａｂ〓　");
}

// ui.names stays empty, which the scripted dialog answers with an empty text, the same as a
// cancel.
TEST_F(SequenceTest, ACancelledNameDialogGivesTheDefaultNameInTheLog) {
  ui.choices = {0};
  ui.answers = {false, true};
  ui.lines = {{Sjis("ばいばい")}};

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Events({"log:［あなた"}), std::vector<std::string>{"log:［あなた　］　ばいばい"});
}

TEST_F(SequenceTest, NoToTheSaveQuestionWritesNothing) {
  ui.choices = {0};
  ui.answers = {false, true};
  // The first line gives the partner something to learn, so an unchanged file shows that the
  // answer was obeyed and not that nothing was there to save.
  ui.lines = {{Sjis("ねこが好き")}, {Sjis("ばいばい")}};

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Count(Saving), 0);
  EXPECT_EQ(Read("taro.dat"), "＠最初の挨拶\r\n　やあ\r\n＠最後の挨拶\r\n　またね\r\n");
}

TEST_F(SequenceTest, NoToTheQuitQuestionOffersTheListReadAnew) {
  // Between the conversations a second partner joins the list.
  driver.onAsked = [this](Question question) {
    if (question == Question::Quit) WritePartners("たろう,taro.dat\r\nはなこ,hana.dat\r\n");
  };
  ui.choices = {0, 1};
  ui.answers = {true, false, false, true};  // save, go on; do not save, quit
  ui.lines = {{Sjis("ばいばい")}, {Sjis("ばいばい")}};

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Count(QuitQuestion), 2);
  EXPECT_EQ(Count("entry:はなこ　　　hana.dat"), 1);
  EXPECT_EQ(Count("log:［はなこ　］　さようなら"), 1) << "the second partner has the default farewell";
  // Only the first conversation chose to keep what was learnt.
  EXPECT_EQ(Count(Saving), 1);
  EXPECT_FALSE(std::filesystem::exists(Path("hana.dat")));
}

TEST_F(SequenceTest, TheNextConversationForgetsItsStatementsButNotTheLastLine) {
  ui.choices = {0, 0};
  ui.answers = {false, false, false, true};  // do not save, go on; do not save, quit
  // One queue serves both conversations: the first takes two lines, up to the farewell, and the
  // second takes the other three.
  ui.lines = {{Sjis("きのうは雨がふっていたよ")},
              {Sjis("ばいばい")},
              // The last line before still counts as a repetition...
              {Sjis("きのうは雨がふっていたよ")},
              // ...but the statement is no longer remembered: the fixed sentence is quoted.
              {""},
              {Sjis("ばいばい")}};

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Count("log:［たろう　］　同じことを言うな"), 1);
  EXPECT_EQ(Count("log:［たろう　］　確か「誰がなんと言おうとカレーが好きだ」って言ってたよ"), 1);
  EXPECT_EQ(Count("caption:たろう　の発言"), 2);
}

TEST_F(SequenceTest, ClosingDuringAConversationSavesWhenChosenAndAsksNoQuitQuestion) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "save chosen" : "save declined");
    ui.events.clear();
    ui.choices = {0};
    ui.answers = {keep};
    ui.lines = {{Sjis("ねこが好き")}};
    driver.whenLinesRunOut = WindowClosed{};
    Write("taro.dat", "＠最初の挨拶\r\n　やあ\r\n");

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Count(QuitQuestion), 0);
    EXPECT_EQ(Count(Saving), keep ? 1 : 0);
    EXPECT_EQ(Events({"shell:end "}), std::vector<std::string>{"shell:end 0"});
    EXPECT_EQ(Read("taro.dat").find("ねこが好き") != std::string::npos, keep);
  }
}

// A failed save is no success: the program ends with status 1, also when the
// save runs because the main window was closed.
TEST_F(SequenceTest, AFailedSaveEndsTheProgramWithStatusOne) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed during the conversation" : "after the quit question");
    ui.events.clear();
    ui.choices = {0};
    ui.answers = {true, true};  // save, quit
    ui.lines = {{Sjis("ねこが好き")}};
    if (closed) {
      driver.whenLinesRunOut = WindowClosed{};
    } else {
      ui.lines.push_back({Sjis("ばいばい")});
    }
    Write("taro.dat", "＠最初の挨拶\r\n　やあ\r\n");
    chmod(Path("taro.dat").c_str(), 0444);

    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Count("notice:知識保存/知識が保存できませんでした\n書き込みが許されていません"), 1);
    EXPECT_EQ(Read("taro.dat"), "＠最初の挨拶\r\n　やあ\r\n");
    chmod(Path("taro.dat").c_str(), 0644);
  }
}

TEST_F(SequenceTest, AnUnusablePartnerListEndsTheProgramAfterItsMessage) {
  struct Case {
    const char* why;
    std::string partners;  // "" removes the file
    bool removeAfterFirstConversation;
  };
  const Case cases[] = {
      {"missing at start", "", false},
      {"without a usable entry", "\r\n", false},
      {"missing after a No to the quit question", "たろう,taro.dat\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ui.events.clear();
    ui.answers = {false, false};
    ui.choices = {0};
    ui.lines = {{Sjis("ばいばい")}};
    if (c.partners.empty()) {
      std::filesystem::remove(Path("namelist.dat"));
    } else {
      WritePartners(c.partners);
    }
    driver.onAsked = [&](Question question) {
      if (question == Question::Quit && c.removeAfterFirstConversation)
        std::filesystem::remove(Path("namelist.dat"));
    };

    EXPECT_EQ(Run(), 1);
    const std::vector<std::string> tail = {"notice:オープンエラー/ファイルがオープンできません",
                                           "shell:hidemain", "shell:ending", "shell:end 1"};
    const auto events = Events({"notice:", "shell:hidemain", "shell:ending", "shell:end "});
    ASSERT_GE(events.size(), tail.size());
    // The message, then the shut-down; the main window is hidden after the message.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), events.end() - tail.size()));
    EXPECT_EQ(Count("shell:showmain"), c.removeAfterFirstConversation ? 1 : 0);
  }
}

// No answers are scripted, so any question would fail the test. Leaving the partner window counts
// as a normal end, status 0, where an unusable list gives 1.
TEST_F(SequenceTest, DismissingThePartnerWindowEndsTheProgramNormally) {
  ui.choices = {test::ScriptedUi::DismissPartnerWindow};

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Count("shell:showmain"), 0);
  EXPECT_EQ(Count("shell:ending"), 1);
}

TEST_F(SequenceTest, AppDirGetsExactlyOneFinalSlash) {
  directory += "/";
  ui.choices = {test::ScriptedUi::DismissPartnerWindow};

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(program->AppDir(), directory);
  // Help was never given a partner's folder.
  EXPECT_EQ(driver.lastHelpFile, "pecha01.hlp");
}

}  // namespace
}  // namespace pecharin::program
