// SPDX-License-Identifier: MIT
// Saving the conversation from the menu, in a whole run of the program on its windows.
#include "program/flow.h"
#include "program/sequence.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/qt_application.h"
#include "ui/conversation_saving.h"
#include "ui/desktop_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace pecharin::ui {
namespace {

using test::Sjis;

// The conversation's clock stands still at a known time.
class FixedClock : public conversation::Clock {
 public:
  // This time reappears in the saved header as 2026-12-20 15:04 and in the proposed file name as
  // 2026-12-20.
  conversation::LocalTime LocalNow() override { return {2026, 12, 20, 15, 4}; }
};

// Runs the program on the desktop's windows in Qt's event loop, as main does, until
// its last step; the exit status, or -1 when it did not end within the time.
int RunToTheEnd(DesktopUi& desktop, program::Program& program, int milliseconds = 30000) {
  QEventLoop loop;
  // Stays -1 when the time runs out first, which keeps a hung run apart from one that ended with
  // 0.
  int status = -1;
  // Holds references to loop and status, which live only until this function returns, so the run
  // has to report its end before then.
  desktop.onEnd = [&](int ended) {
    status = ended;
    loop.quit();
  };
  // Run is started from inside the loop. If it were called directly and ended at once, quit()
  // would come before exec() and have no effect.
  QTimer::singleShot(0, [&] { desktop.Run(program); });
  // loop is the timer's receiver, so when the run ends early the timeout goes away together with
  // the loop.
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  return status;
}

// Plays the user's part step by step: each step waits until its window is there,
// then acts on it, from a timer that runs in whatever event loop the program waits in.
class Player {
 public:
  // ready is asked again at every tick until it holds, so it must have no effects; act runs once.
  struct Step {
    const char* name;
    std::function<bool()> ready;
    std::function<void()> act;
  };

  explicit Player(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(20);
    // The connection holds this, so a Player must stay in place. timer_ is the last member and
    // thus the first destroyed, so no tick can reach steps_ after it is gone.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }

  // The step that has not come yet, or nullptr when all were played.
  const char* Waiting() const { return next_ < steps_.size() ? steps_[next_].name : nullptr; }

 private:
  void Tick() {
    // Plays at most one step per tick, and strictly in order: a step whose window never comes
    // holds up all those after it, and Waiting() then names it.
    if (next_ >= steps_.size() || !steps_[next_].ready()) return;
    // A step may open a modal loop of its own, in which this timer ticks again.
    const std::size_t current = next_++;
    steps_[current].act();
  }

  // Not changed after construction, so the act() being run stays valid while nested ticks play
  // later steps.
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
};

QMessageBox* ModalMessageBox(const QString& text) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // The text must match exactly, so one question is not taken for another; nullptr also means that
  // the box is not up yet, which lets the steps use this as their ready test.
  return box != nullptr && box->isVisible() && box->text() == text ? box : nullptr;
}

// Gives the text as an input method does, in one piece, since QTest::keyClick sends single keys
// and cannot write Japanese.
void Commit(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(widget, &event);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives a readable mark, so a failed comparison shows the cause and
  // is not mistaken for an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed ASSERT in this helper leaves only WriteFile, not the calling test. The bytes are
  // surely in the file once file is closed at the end of the function.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

class SaveConversationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("saved")));
    // One partner only, so the partner window has a single row and its button can only mean みき.
    WriteFile(folder.filePath(QStringLiteral("namelist.dat")),
              QByteArray::fromStdString(Sjis("みき,miki.dat\r\n")));
    // Holds a first greeting, a last greeting and one keyword: a typed ａｂｃ is answered with
    // えーびーしーだね, which the test of the saved log relies on.
    WriteFile(folder.filePath(QStringLiteral("miki.dat")),
              QByteArray::fromStdString(
                  Sjis("＠最初の挨拶\r\n　こんにちは、みきです\r\n＠最後の挨拶\r\n　またね\r\n"
                       "ａｂｃ\r\n　えーびーしーだね\r\n")));
    // Fixes the number of audio outputs at 0, so the runs do not depend on the machine's devices.
    // The setting is not part of the fixture and would outlast it, so TearDown takes it back.
    SetAudioOutputCountSource([] { return 0; });
  }
  void TearDown() override { SetAudioOutputCountSource({}); }

  QTemporaryDir folder;
};

// A partner's file may hold control characters; the saved file holds none, as the
// file of pecharin-term --log holds none.
TEST(SavedConversationText, HoldsEachControlCharacterAsAGetaMark) {
  // Covers escape, bell, tab, carriage return, U+0085 and delete. Each becomes one 〓 while the
  // characters after it stay: ESC]0;title BEL gives 〓]0;title〓. The line feeds in the result are
  // only those that end the lines.
  const QStringList lines = {QStringLiteral("［みき　］　こんにちは\x1b]0;title\x07"),
                             QStringLiteral("［たろう］　a\tb\rc\u0085d\u007f"),
                             QStringLiteral("［みき　］　またね")};
  EXPECT_EQ(SavedConversationText("ぺちゃりん 会話の記録\x1b[2J", lines).toStdString(),
            "ぺちゃりん 会話の記録〓[2J\n"
            "［みき　］　こんにちは〓]0;title〓\n"
            "［たろう］　a〓b〓c〓d〓\n"
            "［みき　］　またね\n");
}

TEST_F(SaveConversationTest, TheMenuSavesTheHeaderAndTheLogAsUtf8Lines) {
  const QString target = folder.filePath(QStringLiteral("saved/みき.txt"));
  // A longer file of the same name is replaced whole.
  WriteFile(target, QByteArray(4096, 'x'));

  DesktopUi desktop(folder.path());
  QString proposed;
  // Stands in for the file dialog: it notes the proposed path and at once chooses target instead,
  // so nothing is written to the user's own folder.
  desktop.askSavePath = [&](const QString& path, const std::function<void(const QString&)>& chosen) {
    proposed = path;
    chosen(target);
  };
  FixedClock clock;
  test::ScriptedPicks picks{0.0};
  const std::string appDir = desktop.DataDirectory();
  program::Program program({1, appDir, appDir}, clock, picks);

  QByteArray savedMidway;
  // The steps follow the course of a run: name, partner, save question, greeting, a line and its
  // reply, then goodbye. The player is made before the run starts, but its timer ticks only once
  // an event loop is running.
  Player player({
      {"name dialog",
       [] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr; },
       [] {
         auto* line = QApplication::activeModalWidget()->findChild<QLineEdit*>();
         line->clear();
         Commit(line, QStringLiteral("ゆうこ"));
         QTest::keyClick(line, Qt::Key_Return);
       }},
      {"partner window", [&] { return desktop.Partner() != nullptr && desktop.Partner()->isVisible(); },
       [&] { desktop.Partner()->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }},
      {"save question",
       [] { return ModalMessageBox(QStringLiteral("知識ファイルに学習結果を保存")) != nullptr; },
       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); }},
      {"greeting", [&] { return desktop.Main().isVisible() && desktop.Main().LogLines().size() == 1; },
       [&] {
         Commit(&desktop.Main().Input(), QStringLiteral("ａｂｃ"));
         QTest::keyClick(&desktop.Main().Input(), Qt::Key_Return);
       }},
      {"reply", [&] { return desktop.Main().LogLines().size() == 3; },
       [&] {
         desktop.Main().findChild<QAction*>(QStringLiteral("menu_save"))->trigger();
         // The file can be read right after trigger(), because askSavePath answers before it
         // returns. It is read here so that the later ばいばい is not part of what is compared.
         savedMidway = ReadFile(target);
         Commit(&desktop.Main().Input(), QStringLiteral("ばいばい"));
         QTest::keyClick(&desktop.Main().Input(), Qt::Key_Return);
       }},
      {"quit question",
       [] { return ModalMessageBox(QStringLiteral("ぺちゃりんを終了しますか？")) != nullptr; },
       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); }},
  });

  EXPECT_EQ(RunToTheEnd(desktop, program), 0);
  // The text after << is used only on a failure, and then Waiting() is the name of the step that
  // never came.
  EXPECT_EQ(player.Waiting(), nullptr) << player.Waiting();

  // The name in the proposal is みき without the spaces that fill it up, as in the header below; the
  // log lines in the file keep them.
  EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("みき-2026-12-20.txt"));
  EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(SaveFolder()).absoluteFilePath());
  EXPECT_EQ(QString::fromUtf8(savedMidway),
            QStringLiteral("ぺちゃりん 会話の記録　相手: みき　あなた: ゆうこ　2026-12-20 15:04\n"
                           "［みき　　］　こんにちは、みきです\n"
                           "［ゆうこ　］　ａｂｃ\n"
                           "［みき　　］　えーびーしーだね\n"));
}

// The main window closed at any moment of a run, from its frame, its menu or the
// system: the run ends through the ending screen with every window gone, and the
// knowledge is saved exactly when the save question was answered Yes.
TEST_F(SaveConversationTest, ClosingTheMainWindowAtAnyMomentEndsTheRunAndSavesAsChosen) {
  // Kept so that each case can start from the same knowledge; the case that saves changes the
  // file.
  const QByteArray original = ReadFile(folder.filePath(QStringLiteral("miki.dat")));
  struct Case {
    const char* name;
    const char* closeAt;  // the step at which the window is closed
    bool save;            // the answer to the save question, when it is asked
    bool saved;
  };
  // Closing at the save question gives no Yes, so saved is false there although save is true. Only
  // the first case both reaches the question and answers it with Yes.
  const Case cases[] = {
      {"in the middle of the wait for a line, save chosen", "greeting", true, true},
      {"in the middle of the wait for a line, save declined", "greeting", false, false},
      {"at the save question", "save question", true, false},
      {"in the partner window", "partner window", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder.filePath(QStringLiteral("miki.dat")), original);
    DesktopUi desktop(folder.path());
    FixedClock clock;
    test::ScriptedPicks picks{0.0};
    const std::string appDir = desktop.DataDirectory();
    program::Program program({1, appDir, appDir}, clock, picks);
    // Wraps a step's action so that the case's chosen step closes the main window instead. act is
    // copied, as the parameter is gone when the step is played, while c and desktop outlive the
    // player.
    const auto closeHere = [&](const char* step, std::function<void()> act) {
      return [&desktop, &c, step, act] {
        // string_view compares the characters; two const char* would compare only their addresses.
        if (std::string_view(c.closeAt) == step) {
          desktop.Main().close();
        } else {
          act();
        }
      };
    };
    Player player({
        {"name dialog",
         [] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr; },
         [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); }},
        {"partner window", [&] { return desktop.Partner() != nullptr && desktop.Partner()->isVisible(); },
         closeHere("partner window",
                   [&] { desktop.Partner()->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); })},
        {"save question",
         [&] {
           return std::string_view(c.closeAt) == "partner window" ||
                  ModalMessageBox(QStringLiteral("知識ファイルに学習結果を保存")) != nullptr;
         },
         closeHere("save question",
                   [&] {
                     QTest::keyClick(QApplication::activeModalWidget(),
                                     c.save ? Qt::Key_Return : Qt::Key_Escape);
                   })},
        {"greeting",
         [&] {
           // When the window is closed earlier no greeting comes, so the step is ready at once and
           // does nothing. Without that the player would stay here and Waiting() would not be
           // null.
           return std::string_view(c.closeAt) != "greeting" ||
                  (desktop.Main().isVisible() && desktop.Main().LogLines().size() == 1);
         },
         [] {}},
        {"reply",
         [&] { return std::string_view(c.closeAt) != "greeting" || desktop.Main().LogLines().size() == 1; },
         [&] {
           // The two greeting cases are closed here, not in the step before: ただいま is entered
           // first, so that there is something learned for the save answer to decide about.
           if (std::string_view(c.closeAt) != "greeting") return;
           Commit(&desktop.Main().Input(), QStringLiteral("ただいま"));
           QTest::keyClick(&desktop.Main().Input(), Qt::Key_Return);
           desktop.Main().close();
         }},
    });

    EXPECT_EQ(RunToTheEnd(desktop, program), 0);
    EXPECT_EQ(player.Waiting(), nullptr) << player.Waiting();
    EXPECT_FALSE(desktop.Main().isVisible());
    EXPECT_EQ(desktop.Partner(), nullptr);
    EXPECT_EQ(desktop.Dialog(), nullptr);
    EXPECT_EQ(desktop.EndingScreen(), nullptr);
    const QByteArray after = ReadFile(folder.filePath(QStringLiteral("miki.dat")));
    // The file must differ from the original exactly when saving was chosen, and the typed line,
    // looked for in its Shift-JIS bytes, must be in it under the same condition.
    EXPECT_EQ(after != original, c.saved);
    EXPECT_EQ(after.contains(QByteArray::fromStdString(Sjis("ただいま"))), c.saved);
  }
}

class SaveFailureTest : public SaveConversationTest {
 protected:
  void SetUp() override {
    // The base goes first, since it fills the folder and sets the audio count before DesktopUi is
    // built. TearDown goes the other way round, so the windows are gone before the setting is
    // taken back.
    SaveConversationTest::SetUp();
    desktop = std::make_unique<DesktopUi>(folder.path());
    desktop->Main().onClosing = [] {};
    desktop->ShowMainWindow();
    desktop->AppendLogLine(Sjis("みき　　"), Sjis("こんにちは"));
  }
  void TearDown() override {
    desktop.reset();
    SaveConversationTest::TearDown();
  }

  std::unique_ptr<DesktopUi> desktop;
};

TEST_F(SaveFailureTest, AFileThatCannotBeWrittenIsToldInAMessageAndACancelWritesNothing) {
  // The folder in this path is never made, so opening the file for writing fails on any system.
  const QString missing = folder.filePath(QStringLiteral("no such folder/みき.txt"));
  desktop->askSavePath = [&](const QString&, const std::function<void(const QString&)>& chosen) {
    chosen(missing);
  };
  QString shown;
  // Queued before the menu action, so that the box is looked at while it is up. shown stays empty
  // until then, which is what WaitUntil goes by.
  QTimer::singleShot(0, [&] {
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("会話の保存"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    // As plain text the path is shown character for character, even where a file name looks like
    // markup.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    shown = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  desktop->Main().findChild<QAction*>(QStringLiteral("menu_save"))->trigger();
  EXPECT_TRUE(test::WaitUntil([&] { return !shown.isEmpty(); }));
  EXPECT_TRUE(shown.startsWith(QStringLiteral("会話を保存できませんでした。\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(missing)) << shown.toStdString();
  EXPECT_FALSE(QFileInfo::exists(missing));

  // Cancelled: nothing is written, nothing is said.
  int asked = 0;
  desktop->askSavePath = [&](const QString&, const std::function<void(const QString&)>& chosen) {
    ++asked;
    // An empty path is how a cancelled dialog answers.
    chosen(QString());
  };
  desktop->Main().findChild<QAction*>(QStringLiteral("menu_save"))->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // SetUp makes this folder empty, so any file in it would have been written by the cancelled
  // save.
  EXPECT_EQ(QDir(folder.filePath(QStringLiteral("saved"))).entryList(QDir::Files), QStringList{});
}

}  // namespace
}  // namespace pecharin::ui
