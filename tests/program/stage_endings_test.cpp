// SPDX-License-Identifier: MIT
// The two ways a run can be cut short, at each stage of the sequence: the main
// window closed (WindowClosed), and input ended (InputEnded: whoever answered is
// gone, so every later question, dialog and line is answered the same way).
#include "program/sequence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "program/flow.h"
#include "tests/support/program_driver.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "text/fixed_texts.h"
#include "text/limits.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;

const std::string Original = "＠最初の挨拶\r\n　やあ\r\n＠最後の挨拶\r\n　またね\r\n";
const std::string Learnt = "ねこが好き";
// A knowledge file that a load refuses: it is not text.
const std::string RefusedBytes("\0\1\2", 3);

class StageEndingsTest : public ::testing::Test {
 protected:
  StageEndingsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stage-endings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
  }
  ~StageEndingsTest() override {
    std::error_code ignored;
    std::filesystem::permissions(dir_ / "taro.dat", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

 public:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return test::Utf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }

 protected:
  std::filesystem::path dir_;
};

// Where the event comes: at the nth wait that matches.
struct Moment {
  std::function<bool(const Wait&)> matches;
  int nth = 1;
};

Moment AtWait(Wait::Kind kind, int nth = 1) {
  return {[kind](const Wait& wait) { return wait.kind == kind; }, nth};
}
Moment AtTime(double seconds, int nth = 1) {
  return {[seconds](const Wait& wait) { return wait.kind == Wait::Kind::Time && wait.seconds == seconds; },
          nth};
}
Moment AtNotice(const text::FixedText& title) {
  return {[&title](const Wait& wait) {
            return wait.kind == Wait::Kind::Notice && wait.title == std::string(title.sjis);
          },
          1};
}
Moment AtQuestion(Question question) {
  return {
      [question](const Wait& wait) { return wait.kind == Wait::Kind::Question && wait.question == question; },
      1};
}

// What the run shows from the event on, the exit status, and whether the learnt
// line reached the knowledge file.
struct Outcome {
  std::vector<std::string> shown;
  int status = 0;
  bool saved = false;
};

struct Case {
  const char* stage;
  Moment at;
  Outcome windowClosed;
  Outcome inputEnded;
  // The stage's own files and script, on top of a run that learns a line with the
  // save question answered Yes and then says goodbye.
  std::function<void(StageEndingsTest&, test::ScriptedUi&, program::Setup&)> prepare = {};
};

const std::string Hide = "shell:hidemain";
const std::vector<std::string> Ending = {"shell:help 2", "shell:ending", "shell:wait 2", "shell:closeending"};
const std::string Saving = "status:知識ファイルに保存中です";
const std::string User = "log:［ゆうこ　";
const std::string Partner = "log:［たろう　";

// The lines of a stage, one list after another.
std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(StageEndingsTest, ClosingTheWindowOrEndingInputAtEachStage) {
  const std::string refused = "notice:知識読込/";
  // A failed save says why.
  const std::string refusedNotSaved =
      "notice:知識保存/知識が保存できませんでした\n読み込めなかったファイルなので、上書きしません";
  const std::string readOnlyNotSaved =
      "notice:知識保存/知識が保存できませんでした\n書き込みが許されていません";
  const auto end = [](int status) { return std::vector<std::string>{"shell:end " + std::to_string(status)}; };
  // The run goes on to the ending: after a save, or with nothing to save.
  const std::vector<std::string> saveAndEnd = Lines({{Hide, Saving, "hidestatus:"}, Ending, end(0)});
  const std::vector<std::string> hideAndEnd = Lines({{Hide}, Ending, end(0)});

  const Case cases[] = {
      // A screen's time and a notice are no questions: input that ends meanwhile
      // changes nothing there, and the next question is answered as by whoever is gone.
      {"title",
       AtTime(TitleWait),
       {Lines({{"shell:closetitle"}, hideAndEnd}), 0, false},
       {Lines({{"shell:wait 2", "shell:closetitle", "gone:name", "gone:partner", "closepartnerwindow:"},
               hideAndEnd}),
        0, false}},
      {"notice of a missing user folder",
       AtNotice(text::UserFolderTitle),
       {Lines({{Hide}, Ending, end(1)}), 1, false},
       {Lines({{"notice:データフォルダ/話し相手の一覧と知識ファイルを置くフォルダが決められません（HOME も "
                "XDG_DATA_HOME もありません）。インストールしたファイルは書き換えないので、ここで終わります",
                Hide},
               Ending,
               end(1)}),
        1, false},
       [](StageEndingsTest&, test::ScriptedUi&, program::Setup& setup) { setup.missingUserFolder = ""; }},
      // The name dialog cancelled: the default name, and the partner window next.
      {"name dialog",
       AtWait(Wait::Kind::Name),
       {hideAndEnd, 0, false},
       {Lines({{"gone:partner", "closepartnerwindow:"}, hideAndEnd}), 0, false}},
      // Dismissed without a choice: the run ends, and no failure.
      {"partner window",
       AtWait(Wait::Kind::Partner),
       {Lines({{"closepartnerwindow:"}, hideAndEnd}), 0, false},
       {Lines({{"closepartnerwindow:"}, hideAndEnd}), 0, false}},
      {"notice of an unusable partner list",
       AtNotice(text::OpenFailedTitle),
       {Lines({{"closepartnerwindow:", Hide}, Ending, end(1)}), 1, false},
       {Lines({{"notice:オープンエラー/ファイルがオープンできません", "closepartnerwindow:", Hide},
               Ending,
               end(1)}),
        1, false},
       [](StageEndingsTest& test, test::ScriptedUi&, program::Setup&) {
         std::filesystem::remove(test.Path("namelist.dat"));
       }},
      // No to the save question: the conversation begins, and ends at its first line.
      {"save question",
       AtQuestion(Question::SaveLearning),
       {hideAndEnd, 0, false},
       {Lines({{"caption:たろう　の発言", "status:知識ファイルを読み込み中です",
                "hidestatus:", "shell:showmain", Partner, "gone:line"},
               hideAndEnd}),
        0, false}},
      // Closed before the file is read: nothing is learnt, and the store, not yet the
      // partner's, is never written over its file.
      {"loading",
       AtTime(0),
       {Lines({{"hidestatus:"}, hideAndEnd}), 0, false},
       {Lines({{"hidestatus:", "shell:showmain", Partner, "gone:line"}, saveAndEnd}), 0, false}},
      // The refused file is never written: the save chosen fails, and says so.
      {"notice of a refused knowledge file",
       AtNotice(text::KnowledgeRefusedTitle),
       {Lines({{Hide, Saving, refusedNotSaved, "hidestatus:"}, Ending, end(1)}), 1, false},
       {Lines(
            {{refused, "shell:showmain", Partner, "gone:line", Hide, Saving, refusedNotSaved, "hidestatus:"},
             Ending,
             end(1)}),
        1, false},
       [](StageEndingsTest& test, test::ScriptedUi&, program::Setup&) {
         test.Write("taro.dat", RefusedBytes);
       }},
      // The user is gone in the middle of a conversation: as closing the window, and no quit question.
      {"conversation", AtWait(Wait::Kind::Line, 2), {saveAndEnd, 0, true}, {saveAndEnd, 0, true}},
      // The cut line is still answered before the user is found gone.
      {"notice of a line cut",
       AtNotice(text::LineCutTitle),
       {saveAndEnd, 0, true},
       {Lines(
            {{"notice:入力/1 行は 1000 文字までです。それより後ろは切りました。", User, Partner, "gone:line"},
             saveAndEnd}),
        0, true},
       [](StageEndingsTest&, test::ScriptedUi& ui, program::Setup&) {
         ui.lines.insert(ui.lines.begin() + 1, {std::string(text::MaxLineChars + 1, 'a')});
       }},
      // Whoever is gone quits.
      {"quit question",
       AtQuestion(Question::Quit),
       {saveAndEnd, 0, true},
       {Lines({{Hide, Saving, "hidestatus:"}, hideAndEnd}), 0, true}},
      // The save under way is the one of the closing.
      {"saving",
       AtTime(0, 2),
       {Lines({{"hidestatus:"}, Ending, end(0)}), 0, true},
       {Lines({{"hidestatus:"}, hideAndEnd}), 0, true}},
      {"notice of a failed save",
       AtNotice(text::SaveFailedTitle),
       {Lines({{readOnlyNotSaved, "hidestatus:"}, Ending, end(1)}), 1, false},
       {Lines({{readOnlyNotSaved, "hidestatus:", Hide}, Ending, end(1)}), 1, false},
       [](StageEndingsTest& test, test::ScriptedUi&, program::Setup&) {
         chmod(test.Path("taro.dat").c_str(), 0444);
       }},
      // Already closing: the ending screen keeps its time.
      {"ending screen",
       AtTime(TitleWait, 2),
       {{"shell:wait 2", "shell:closeending", "shell:end 0"}, 0, true},
       {{"shell:wait 2", "shell:closeending", "shell:end 0"}, 0, true}},
  };

  for (const Case& c : cases) {
    for (const bool closed : {true, false}) {
      SCOPED_TRACE(std::string(c.stage) + (closed ? ", window closed" : ", input ended"));
      Write("namelist.dat", Sjis("たろう,taro.dat\r\n"));
      std::filesystem::remove(Path("taro.dat"));
      Write("taro.dat", Sjis(Original));
      test::ScriptedUi ui;
      ui.names = {Sjis("ゆうこ")};
      ui.choices = {0};
      ui.answers = {true, true};
      ui.lines = {{Sjis(Learnt)}, {Sjis("ばいばい")}};
      program::Setup setup{7, dir_.string(), dir_.string()};
      if (c.prepare) c.prepare(*this, ui, setup);
      test::ScriptedPicks picks{0.0};
      test::ProgramDriver driver(ui);
      int seen = 0;
      std::optional<std::size_t> from;
      driver.answerFirst = [&](const Wait& wait) -> std::optional<Event> {
        if (!from) {
          if (!c.at.matches(wait) || ++seen < c.at.nth) return std::nullopt;
          from = ui.events.size();
          if (closed) return WindowClosed{};
          return InputEnded{};
        }
        // Whoever is gone answers every dialog, question and line as at the end of input.
        const bool asks = wait.kind == Wait::Kind::Name || wait.kind == Wait::Kind::Partner ||
                          wait.kind == Wait::Kind::Question || wait.kind == Wait::Kind::Line;
        if (closed || !asks) return std::nullopt;
        ui.events.push_back(std::string("gone:") + (wait.kind == Wait::Kind::Name      ? "name"
                                                    : wait.kind == Wait::Kind::Partner ? "partner"
                                                    : wait.kind == Wait::Kind::Line    ? "line"
                                                                                       : "question"));
        return InputEnded{};
      };
      Program program(setup, ui, picks);

      const int status = driver.Run(program);

      ASSERT_TRUE(from.has_value()) << "the stage was never reached";
      std::vector<std::string> shown;
      for (std::size_t i = *from; i < ui.events.size(); ++i) {
        const std::string& event = ui.events[i];
        // The sounds and the reply box repeat what the lines above say.
        if (event.rfind("shell:wave", 0) == 0 || event.rfind("reply:", 0) == 0) continue;
        // Who speaks: what is said is the conversation's own business.
        if (event.rfind("log:", 0) == 0) {
          shown.push_back(event.substr(0, event.find("］")));
          continue;
        }
        shown.push_back(event.rfind(refused, 0) == 0 ? refused : event);
      }
      const Outcome& expected = closed ? c.windowClosed : c.inputEnded;
      EXPECT_EQ(shown, expected.shown);
      EXPECT_EQ(status, expected.status);
      const std::string after = Read("taro.dat");
      EXPECT_EQ(after.find(Learnt) != std::string::npos, expected.saved);
      // Nothing else is ever written there: not the empty store of a file not yet read,
      // nor over a file that was refused.
      if (!expected.saved) {
        EXPECT_TRUE(after == Original || after == test::Utf8(RefusedBytes)) << "[" << after << "]";
      }
      // Once it has ended, the run answers neither with anything.
      for (const Event& late : {Event{WindowClosed{}}, Event{InputEnded{}}}) {
        const Step after = program.Handle(late);
        EXPECT_TRUE(after.shown.empty());
        EXPECT_EQ(after.wait.kind, Wait::Kind::Same);
      }
    }
  }
}

// Before Start, neither event does anything, and Start still begins the run.
TEST_F(StageEndingsTest, BeforeTheStartNeitherEventDoesAnything) {
  test::ScriptedUi ui;
  Program program(program::Setup{7, dir_.string(), dir_.string()}, ui);
  for (const Event& early : {Event{WindowClosed{}}, Event{InputEnded{}}}) {
    const Step step = program.Handle(early);
    EXPECT_TRUE(step.shown.empty());
    EXPECT_EQ(step.wait.kind, Wait::Kind::Same);
  }
  EXPECT_EQ(program.Start().wait.kind, Wait::Kind::Time);
}

}  // namespace
}  // namespace pecharin::program
