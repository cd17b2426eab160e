#include "ui/desktop_ui.h"

#include <gtest/gtest.h>

#include "conversation/conversation.h"
#include "conversation/reply_pipeline.h"
#include "knowledge/store.h"
#include "program/session.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/qt_application.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace pecharin::ui {
namespace {

using test::Sjis;
using test::Utf8;

class DesktopUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    desktop = std::make_unique<DesktopUi>(folder.path());
    desktop->Main().onClosing = [] {};
    appDir = desktop->ProgramDirectory();
    conversation = std::make_unique<conversation::Conversation>(store, random, *desktop, *desktop,
                                                                conversation::Speakers{});
  }

  void TearDown() override { desktop->DestroyWindows(); }

  // Runs act on the dialog that the next modal call opens; a dialog that act leaves
  // open fails the test and is closed, so that the test never hangs.
  static void OnNextDialog(std::function<void(QWidget&)> act) {
    QTimer::singleShot(0, [act] {
      QPointer<QWidget> dialog = QApplication::activeModalWidget();
      ASSERT_FALSE(dialog.isNull());
      act(*dialog);
      QTimer::singleShot(2000, [dialog] {
        if (dialog.isNull() || !dialog->isVisible()) return;
        ADD_FAILURE() << "the dialog stayed open";
        if (auto* modal = qobject_cast<QDialog*>(dialog.data())) modal->reject();
      });
    });
  }

  void Commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&desktop->Main().Input(), &event);
  }

  QTemporaryDir folder;
  std::unique_ptr<DesktopUi> desktop;
  std::string appDir;
  knowledge::KnowledgeBase store;
  conversation::Generator random;
  std::unique_ptr<conversation::Conversation> conversation;
};

TEST_F(DesktopUiTest, TheEnginesWaitEndsWithTheTypedLine) {
  desktop->ShowMainWindow();
  // Typed while the engine waits, the way a user does, with the caret inside the line.
  QTimer::singleShot(0, [this] {
    Commit(QStringLiteral("ラーメンが好き"));
    QTextCursor cursor = desktop->Main().Input().textCursor();
    cursor.setPosition(3);
    desktop->Main().Input().setTextCursor(cursor);
    QTest::keyClick(&desktop->Main().Input(), Qt::Key_Return);
  });
  EXPECT_EQ(Utf8(conversation->WaitForInput()), "ラーメンが好き");
  EXPECT_EQ(desktop->ReadInputBox(), std::string());

  // A second line that arrived before the engine asked is its next line.
  QTimer::singleShot(0, [this] {
    Commit(QStringLiteral("いち"));
    QTest::keyClick(&desktop->Main().Input(), Qt::Key_Return);
    Commit(QStringLiteral("に"));
    QTest::keyClick(&desktop->Main().Input(), Qt::Key_Return);
  });
  EXPECT_EQ(Utf8(conversation->WaitForInput()), "いち");
  EXPECT_EQ(Utf8(conversation->WaitForInput()), "に");
}

TEST_F(DesktopUiTest, LogLinesAndCaptionAreShownAsPlainText) {
  desktop->SetPartnerCaption(Sjis("<b>x</b>　の発言"));
  desktop->AppendLogLine(Sjis("<b>x</b>　"), Sjis("<img src=\"x.png\">"));
  desktop->ShowReply(Sjis("<img src=\"x.png\">"));
  const QLabel* caption = desktop->Main().findChild<QLabel*>(QStringLiteral("Label1_2"));
  EXPECT_EQ(caption->textFormat(), Qt::PlainText);
  EXPECT_EQ(caption->text(), QStringLiteral("<b>x</b>　の発言"));
  EXPECT_EQ(desktop->Main().LogLines(), QStringList{QStringLiteral("［<b>x</b>　］　<img src=\"x.png\">")});
  EXPECT_EQ(desktop->Main().findChild<QPlainTextEdit*>(QStringLiteral("Comptext"))->toPlainText(),
            QStringLiteral("<img src=\"x.png\">"));
  desktop->ClearLog();
  EXPECT_TRUE(desktop->Main().LogLines().isEmpty());
}

TEST_F(DesktopUiTest, StatusWindowShowsTheLineAndHides) {
  EXPECT_EQ(desktop->Status(), nullptr);
  desktop->ShowStatus(Sjis("知識ファイルを読み込み中です"));
  ASSERT_NE(desktop->Status(), nullptr);
  EXPECT_TRUE(desktop->Status()->isVisible());
  EXPECT_EQ(desktop->Status()->Text(), QStringLiteral("知識ファイルを読み込み中です"));
  desktop->HideStatus();
  EXPECT_FALSE(desktop->Status()->isVisible());
}

TEST_F(DesktopUiTest, CopyingTheLogFillsTheClipboard) {
  desktop->AppendLogLine(Sjis("ぺちゃ"), Sjis("こんにちは"));
  desktop->AppendLogLine(Sjis("たろう"), Sjis("やあ"));
  desktop->Main().findChild<QAction*>(QStringLiteral("menu_clip"))->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("［ぺちゃ］　こんにちは\r\n［たろう］　やあ\r\n"));
  ASSERT_NE(desktop->Status(), nullptr);
  EXPECT_EQ(desktop->Status()->Text(), QStringLiteral("クリップボードに会話履歴をコピー中です"));
  EXPECT_FALSE(desktop->Status()->isVisible());
}

TEST_F(DesktopUiTest, QuestionsAnswerYesByDefaultAndNoOnEscape) {
  struct Case {
    Qt::Key key;
    bool answer;
  };
  for (const Case& c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
    OnNextDialog([&c](QWidget& dialog) {
      const auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("終了？"));
      EXPECT_EQ(box->text(), QStringLiteral("ぺちゃりんを終了しますか？"));
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      QTest::keyClick(&dialog, c.key);
    });
    EXPECT_EQ(desktop->AskYesNo(Sjis("ぺちゃりんを終了しますか？"), Sjis("終了？")), c.answer) << c.key;
  }

  OnNextDialog([](QWidget& dialog) {
    EXPECT_EQ(qobject_cast<QMessageBox*>(&dialog)->icon(), QMessageBox::Warning);
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  desktop->ShowNotice(Sjis("ファイルがオープンできません"), Sjis("オープンエラー"));
}

// The message boxes and the name dialog: a caption with its close button, nothing
// to minimize or maximize; moved to an icon by the window manager all the same, they
// come straight back, since the program waits on them.
TEST_F(DesktopUiTest, DialogsHaveOnlyACloseButtonAndComeBackFromAnIcon) {
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"question", [this] { desktop->AskYesNo(Sjis("知識ファイルに学習結果を保存"), Sjis("会話学習する")); }},
      {"notice", [this] { desktop->ShowNotice(Sjis("知識が保存できませんでした"), Sjis("知識保存")); }},
      {"name dialog",
       [this] { desktop->AskText(Sjis("あなたの名前"), Sjis("ネームの設定"), Sjis("あなた")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnNextDialog([](QWidget& dialog) {
      const Qt::WindowFlags flags = dialog.windowFlags();
      EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
      EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
      EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
      EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
      EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
      dialog.setWindowState(Qt::WindowMinimized);
      EXPECT_TRUE(test::WaitUntil([&] { return !dialog.isMinimized(); }));
      EXPECT_TRUE(dialog.isVisible());
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    c.open();
  }
}

TEST_F(DesktopUiTest, NameDialogGivesTheTextOrNothingWhenCancelled) {
  OnNextDialog([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ネームの設定"));
    auto* line = dialog.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("あなた　"));
    line->clear();
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("たろう"));
    QCoreApplication::sendEvent(line, &event);
    QTest::keyClick(line, Qt::Key_Return);
  });
  EXPECT_EQ(desktop->AskText(Sjis("あなたの名前を入力して下さいね（４文字）"), Sjis("ネームの設定"),
                             Sjis("あなた　")),
            Sjis("たろう"));

  OnNextDialog([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(desktop->AskText(Sjis("名前"), Sjis("ネームの設定"), Sjis("あなた　")), std::string());
}

TEST_F(DesktopUiTest, ChoosingAPartnerInTheWindow) {
  QFile list(folder.filePath(QStringLiteral("namelist.dat")));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write(QByteArray::fromStdString(Sjis("たろう,taro.dat\r\nはなこ,hanako.dat\r\n")));
  list.close();

  QTimer::singleShot(0, [this] {
    ASSERT_NE(desktop->Partner(), nullptr);
    EXPECT_TRUE(desktop->Partner()->isVisible());
    auto* entries = desktop->Partner()->findChild<QListWidget*>(QStringLiteral("List1"));
    EXPECT_EQ(entries->currentRow(), 0);
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::mouseClick(desktop->Partner()->findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
  });
  const program::PartnerChoice choice = program::ChoosePartner(appDir, *desktop);
  EXPECT_TRUE(choice.chosen);
  EXPECT_EQ(choice.partnerName, Sjis("はなこ　"));
  EXPECT_EQ(choice.knowledgeFilePath, appDir + "hanako.dat");
  EXPECT_EQ(desktop->Partner(), nullptr);
}

TEST_F(DesktopUiTest, AboutBoxFromTheMenuDisablesTheMainWindow) {
  desktop->ShowMainWindow();
  desktop->Main().findChild<QAction*>(QStringLiteral("menu_about"))->trigger();
  ASSERT_NE(desktop->About(), nullptr);
  EXPECT_TRUE(desktop->About()->isVisible());
  EXPECT_FALSE(desktop->Main().isEnabled());
  QTest::keyClick(desktop->About()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::Key_Return);
  EXPECT_FALSE(desktop->About()->isVisible());
  EXPECT_TRUE(desktop->Main().isEnabled());
}

TEST_F(DesktopUiTest, HelpQuitWithoutHelpOpensNothing) {
  desktop->ShowHelp(program::HelpQuit, appDir + "pecha01.hlp");
  EXPECT_EQ(desktop->Help(), nullptr);
  desktop->Main().findChild<QAction*>(QStringLiteral("help_idx"))->trigger();
  ASSERT_NE(desktop->Help(), nullptr);
  EXPECT_TRUE(desktop->Help()->ShowsMissingFile());
  desktop->ShowHelp(program::HelpQuit, appDir + "pecha01.hlp");
  EXPECT_FALSE(desktop->Help()->isVisible());
}

TEST_F(DesktopUiTest, ScreenWaitLastsFromTheScreensShowing) {
  desktop->ShowTitleScreen();
  ASSERT_NE(desktop->TitleScreen(), nullptr);
  EXPECT_TRUE(desktop->TitleScreen()->isVisible());
  QElapsedTimer timer;
  timer.start();
  desktop->ScreenWait(0.2);
  EXPECT_GE(timer.elapsed(), 150);
  desktop->CloseTitleScreen();
  EXPECT_EQ(desktop->TitleScreen(), nullptr);
}

TEST_F(DesktopUiTest, ProgramDirectoryEndsWithTheSeparator) {
  const std::string directory = desktop->ProgramDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  EXPECT_EQ(QString::fromStdString(directory), folder.path() + QStringLiteral("/"));
}

}  // namespace
}  // namespace pecharin::ui
