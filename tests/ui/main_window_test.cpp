// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include "knowledge/store.h"
#include "tests/ui/qt_application.h"
#include "text/limits.h"
#include "text/version.h"
#include "ui/placement.h"

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

namespace pecharin::ui {
namespace {

using test::WaitUntil;

// Drives a real, visible MainWindow with key clicks, input-method events, clipboard pastes and
// resizes, then reads its widgets back. SetUp shows the window and looks up its child widgets by
// object name, so a renamed child fails there instead of in a test body. The helpers deliver one
// kind of input each, and ExpectLaidOut holds the layout rule that the resizing tests share.
// Handlers set on the window or its input box report back through lineEntered or a test's own
// variables. GoogleTest builds a new fixture for each test, so no text, size or handler carries
// over from one to the next.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.Input().onLineEntered = [this] { lineEntered = true; };
    window.show();
    // The tests read frame sizes, visibility and focus, which mean little until the window is on
    // screen. A fatal failure in SetUp also keeps the test body from running, so bodies can use
    // the pointers below without checking them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    input = window.findChild<QPlainTextEdit*>(QStringLiteral("InputText"));
    reply = window.findChild<QPlainTextEdit*>(QStringLiteral("Comptext"));
    log = window.findChild<QListWidget*>(QStringLiteral("Logtext"));
    for (int index = 0; index < 3; ++index) {
      labels[index] = window.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(index));
    }
    ASSERT_NE(input, nullptr);
    ASSERT_NE(reply, nullptr);
    ASSERT_NE(log, nullptr);
    for (QLabel* label : labels) ASSERT_NE(label, nullptr);
  }

  // What the input method delivers when the user commits a conversion.
  void Commit(const QString& text) {
    // sendEvent delivers at once, so the text is in the box when this returns. No key event is
    // involved, which lets a test tell entering text apart from pressing Enter.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(input, &event);
  }

  // Leaves the text as an unfinished composition, not yet part of the box's content. It lasts
  // until the next input-method event: the one Commit sends has an empty preedit, so it ends the
  // composition and inserts its own text.
  void Compose(const QString& preedit) {
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(input, &event);
  }

  void ResizeOuter(int width, int height) {
    // QWidget::resize sets the size without the frame, so the frame's share is taken off first.
    // With a frame 16 wider than the window, asking for 700 resizes to 684; where there is no
    // frame the difference is zero.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    window.resize(width - frameExtra.width(), height - frameExtra.height());
    QCoreApplication::processEvents();
  }

  // The places of the layout for the client area as it is now.
  void ExpectLaidOut() {
    // Rows are stacked upward from the bottom edge and the log takes what is left. With H = 400, h
    // = 20 and m = 4, the input box starts at 376, its label at 356, the reply at 336 and its
    // label at 316. The log starts at 24 and is 400 - 100 - 8 = 292 high, so it ends at 316,
    // exactly where that label begins.
    const int h = window.LineHeight();
    const int m = Px(LayoutMargin);
    const int W = window.ClientArea().width();
    const int H = window.ClientArea().height();
    EXPECT_EQ(input->geometry(), QRect(m, H - h - m, W - 2 * m, h));
    EXPECT_EQ(labels[1]->pos(), QPoint(0, H - 2 * h - m));
    EXPECT_EQ(reply->geometry(), QRect(m, H - 3 * h - m, W - 2 * m, h));
    EXPECT_EQ(labels[2]->pos(), QPoint(0, H - 4 * h - m));
    EXPECT_EQ(log->geometry(), QRect(m, h + m, W - 2 * m, H - 5 * h - 2 * m));
    EXPECT_EQ(labels[0]->pos(), QPoint(0, m));
  }

  MainWindow window;
  // Set when Enter ends the wait for a line.
  bool lineEntered = false;
  // These point at children that the window owns, so the fixture must not delete them.
  QPlainTextEdit* input = nullptr;
  QPlainTextEdit* reply = nullptr;
  QListWidget* log = nullptr;
  // Indexed by the number in the object name: 0 stands above the log, 1 above the input box, 2
  // above the reply.
  QLabel* labels[3] = {};
};

TEST_F(MainWindowTest, ShowsItsControlsAndColours) {
  EXPECT_EQ(window.objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ぺちゃりん ver" PECHARIN_VERSION));
  EXPECT_EQ(labels[0]->text(), QStringLiteral("会話の履歴"));
  EXPECT_EQ(labels[1]->text(), QStringLiteral("あなたの発言"));
  EXPECT_EQ(labels[2]->text(), QString());
  for (int index = 0; index < 3; ++index) EXPECT_EQ(labels[index]->property("index").toInt(), index);
  // The blue is on the client area and the labels, not on the menus.
  EXPECT_EQ(window.ClientArea().palette().color(QPalette::Window), QColor(0, 0, 192));
  EXPECT_EQ(labels[0]->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_NE(window.menuBar()->palette().color(QPalette::Window), QColor(0, 0, 192));
}

TEST_F(MainWindowTest, MenusCarryTheirNamesAccessKeysAndShortcuts) {
  struct Case {
    const char* objectName;
    QString text;
    QKeySequence shortcut;
  };
  // An empty key sequence is an expectation too: the command must have no shortcut, so adding one
  // to it fails here.
  const Case cases[] = {
      {"menu_about", QStringLiteral("ぺちゃりんについて(&A)"), {}},
      {"menu_clip", QStringLiteral("クリップボードへのコピー(&C)"), {}},
      {"menu_save", QStringLiteral("会話を保存…(&S)"), QKeySequence(QStringLiteral("Ctrl+S"))},
      {"menu_learnt", QStringLiteral("覚えたこと…(&L)"), {}},
      {"menu_end", QStringLiteral("終了(&E)"), QKeySequence(QStringLiteral("Ctrl+Q"))},
      {"help_idx", QStringLiteral("目次(&C)"), QKeySequence(QStringLiteral("F1"))},
      {"help_hoh", QStringLiteral("ヘルプの使い方(&H)"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objectName);
    const QAction* action = window.findChild<QAction*>(QString::fromLatin1(c.objectName));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), c.text);
    EXPECT_EQ(action->shortcut(), c.shortcut);
  }
  EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("set"))->title(), QStringLiteral("オプション(&O)"));
  EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("help"))->title(), QStringLiteral("ヘルプ(&H)"));
}

TEST_F(MainWindowTest, MenuCommandsReachTheirHandlers) {
  QStringList called;
  window.onAbout = [&] { called << QStringLiteral("about"); };
  window.onCopy = [&] { called << QStringLiteral("copy"); };
  window.onHelpIndex = [&] { called << QStringLiteral("index"); };
  window.onHelpOnHelp = [&] { called << QStringLiteral("helponhelp"); };
  window.onClosing = [&] { called << QStringLiteral("closing"); };
  // menu_end comes last because it closes the window. The list is compared as a whole, so a
  // handler that runs twice, or in answer to another command, fails as well.
  for (const char* name : {"menu_about", "menu_clip", "help_idx", "help_hoh", "menu_end"}) {
    window.findChild<QAction*>(QString::fromLatin1(name))->trigger();
  }
  EXPECT_EQ(called, (QStringList{"about", "copy", "index", "helponhelp", "closing"}));
  EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, LaysOutEveryControlForTheClientArea) {
  ResizeOuter(700, 420);
  ExpectLaidOut();
  const int logHeight = log->height();
  const int inputWidth = input->width();

  // Wider widens the boxes and the log; taller only makes the log taller.
  ResizeOuter(800, 420);
  ExpectLaidOut();
  EXPECT_EQ(input->width(), inputWidth + 100);
  EXPECT_EQ(log->height(), logHeight);
  ResizeOuter(800, 500);
  ExpectLaidOut();
  EXPECT_EQ(log->height(), logHeight + 80);
  EXPECT_EQ(input->height(), window.LineHeight());
  EXPECT_EQ(reply->height(), window.LineHeight());
}

TEST_F(MainWindowTest, FirstShowIsLaidOutForTheRealClientArea) {
  // No resize by anyone: the window as it first opens, its least width enforced.
  QCoreApplication::processEvents();
  // The least width applies to the outer frame, so the client area may fall short of it by the
  // frame's width.
  ASSERT_GE(window.ClientArea().width(),
            Px(MinMainWidth) - (window.frameGeometry().width() - window.width()));
  ExpectLaidOut();
  // QRect::right() is left + width - 1, hence the extra 1. For a client width of 600 and a margin
  // of 4, the log covers 4 to 595.
  EXPECT_EQ(log->geometry().right(), window.ClientArea().width() - Px(LayoutMargin) - 1);
}

TEST_F(MainWindowTest, TooSmallGetsTheLeastOuterSize) {
  ResizeOuter(300, 100);
  // The correction to the least size may arrive in later events than the resize itself, so it is
  // waited for.
  ASSERT_TRUE(WaitUntil([&] { return window.frameGeometry().width() == Px(MinMainWidth); }));
  EXPECT_EQ(window.frameGeometry().height(), Px(MinMainHeight));
  ExpectLaidOut();

  // A little above the least outer width, with a client area still narrower.
  const int frameWidth = window.frameGeometry().width() - window.ClientArea().width();
  // Only a framed window has sizes between the two limits. With a frame of 16 the request is 9
  // above the least width, which leaves the client area 7 below it, and the outer width must still
  // come back to the least one.
  if (frameWidth > 0) {
    ResizeOuter(Px(MinMainWidth) + frameWidth / 2 + 1, 400);
    ASSERT_TRUE(WaitUntil([&] { return window.frameGeometry().width() == Px(MinMainWidth); }));
  }
}

TEST_F(MainWindowTest, MinimizedKeepsItsLayoutAndRestoringLaysOutAgain) {
  ResizeOuter(700, 420);
  const QRect inputBefore = input->geometry();
  const QRect logBefore = log->geometry();
  window.showMinimized();
  ASSERT_TRUE(WaitUntil([&] { return window.isMinimized(); }));
  // Far below the least size on purpose. While minimized the window must accept it and leave the
  // controls where they are; the least width is applied only once the window is restored.
  window.resize(320, 120);
  QCoreApplication::processEvents();
  EXPECT_EQ(input->geometry(), inputBefore);
  EXPECT_EQ(log->geometry(), logBefore);
  EXPECT_LT(window.width(), Px(MinMainWidth));

  window.showNormal();
  ASSERT_TRUE(
      WaitUntil([&] { return !window.isMinimized() && window.frameGeometry().width() == Px(MinMainWidth); }));
  ExpectLaidOut();
}

TEST_F(MainWindowTest, EnterEntersTheWholeLineWithoutALineBreak) {
  struct Case {
    QString typed;
    int caret;  // -1: at the end
    QString read;
  };
  const Case cases[] = {
      {QStringLiteral("ねこが好き"), -1, QStringLiteral("ねこが好き")},
      {QStringLiteral("ねこが好き"), 2, QStringLiteral("ねこが好き")},
      {QString(), -1, QString()},
  };
  // The caret at 2 sits inside the text, where a plain text edit would split the line on Enter.
  // The empty case shows that Enter on an empty box still counts and reads as an empty string.
  for (const Case& c : cases) {
    window.ClearInputBox();
    // The case before has left this true, which would hide an Enter that is no longer reported.
    lineEntered = false;
    Commit(c.typed);
    if (c.caret >= 0) {
      QTextCursor cursor = input->textCursor();
      cursor.setPosition(c.caret);
      input->setTextCursor(cursor);
    }
    EXPECT_FALSE(lineEntered);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(lineEntered) << c.typed.toStdString();
    EXPECT_EQ(window.ReadInputBox(), c.read) << c.typed.toStdString();
  }
}

TEST_F(MainWindowTest, EnterWhileComposingBelongsToTheInputMethod) {
  Compose(QStringLiteral("ねこ"));
  // During a composition this key confirms the conversion, so it must not end the line. Only the
  // Return after the commit does, and the line then holds the committed text without the composed
  // one.
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_FALSE(lineEntered);
  Commit(QStringLiteral("猫"));
  EXPECT_FALSE(lineEntered);
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_TRUE(lineEntered);
  EXPECT_EQ(window.ReadInputBox(), QStringLiteral("猫"));
}

TEST_F(MainWindowTest, PastedLineBreaksAreRemoved) {
  // Mixes both kinds of line break. Each has to vanish without counting as an Enter, and the
  // pasted text must join what was already in the box.
  QGuiApplication::clipboard()->setText(QStringLiteral("あい\r\nうえ\nお"));
  Commit(QStringLiteral("前"));
  input->paste();
  EXPECT_FALSE(lineEntered);
  EXPECT_EQ(window.ReadInputBox(), QStringLiteral("前あいうえお"));
}

TEST_F(MainWindowTest, LineIsCutAtItsLimitWhateverTheWay) {
  const int limit = static_cast<int>(text::MaxLineChars);
  const QString full(limit, QLatin1Char('a'));
  struct Case {
    const char* name;
    int before;  // characters in the box, the caret at the end
    std::function<void()> add;
    QString added;  // what the box holds after the first `before` characters
    bool cut;
  };
  // The limit counts characters after line breaks are removed. In the paste case 3 places are
  // free: the break takes none of them, so かきく stays and けこ is cut. In the emoji case 1 place is
  // free and one emoji fills it, although it takes two QChars.
  const Case cases[] = {
      {"a key at the limit", limit, [&] { QTest::keyClick(input, Qt::Key_B); }, QString(), true},
      {"a key one short of it", limit - 1,
       [&] {
         QTest::keyClick(input, Qt::Key_B);
         QTest::keyClick(input, Qt::Key_C);
       },
       QStringLiteral("b"), true},
      {"an input-method commit", limit - 2, [&] { Commit(QStringLiteral("あいう")); }, QStringLiteral("あい"),
       true},
      {"a commit that fits", limit - 3, [&] { Commit(QStringLiteral("あいう")); }, QStringLiteral("あいう"),
       false},
      {"a paste", limit - 3,
       [&] {
         QGuiApplication::clipboard()->setText(QStringLiteral("かき\nくけこ"));
         input->paste();
       },
       QStringLiteral("かきく"), true},
      // A character beyond the 16-bit range is one character and is never split.
      {"a commit of emoji", limit - 1, [&] { Commit(QStringLiteral("😀😀")); }, QStringLiteral("😀"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.ClearInputBox();
    // A notice left showing by the case before would make a case that cuts nothing look as if it
    // had.
    window.Input().HideCutNotice();
    input->setPlainText(full.left(c.before));
    // setPlainText leaves the caret at the start, while every case adds at the end.
    input->moveCursor(QTextCursor::End);
    c.add();
    EXPECT_EQ(window.ReadInputBox(), full.left(c.before) + c.added);
    // The notice may not exist before something has been cut, so a null pointer counts as not
    // shown.
    const QMessageBox* notice = window.Input().CutNotice();
    EXPECT_EQ(notice != nullptr && notice->isVisible(), c.cut);
  }

  // Typing over a selection of a full line makes room for what replaces it.
  window.ClearInputBox();
  window.Input().HideCutNotice();
  input->setPlainText(full);
  QTextCursor cursor = input->textCursor();
  cursor.setPosition(0);
  // Selects the first three characters. Replacing 3 with 3 keeps the line exactly at the limit, so
  // nothing may be cut; counting the new text before the selection is removed would cut it.
  cursor.setPosition(3, QTextCursor::KeepAnchor);
  input->setTextCursor(cursor);
  Commit(QStringLiteral("xyz"));
  EXPECT_EQ(window.ReadInputBox(), QStringLiteral("xyz") + full.mid(3));
  // The cases above have already made the notice appear, so it exists here and only its visibility
  // is in question.
  EXPECT_FALSE(window.Input().CutNotice()->isVisible());
}

TEST_F(MainWindowTest, CutNoticeLeavesTheEnterToTheInputBox) {
  input->setPlainText(QString(static_cast<int>(text::MaxLineChars), QChar(0x3042)));
  input->moveCursor(QTextCursor::End);
  Commit(QStringLiteral("い"));
  const QMessageBox* notice = window.Input().CutNotice();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), QStringLiteral("1 行は 1000 文字までです。それより後ろは切りました。"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(notice->isModal());
  // keyClick below sends straight to the input box whatever has the focus, so this check is what
  // shows that a user's own Enter would arrive there too.
  EXPECT_EQ(QApplication::focusWidget(), input);

  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_TRUE(lineEntered);
  EXPECT_EQ(window.ReadInputBox(), QString(static_cast<int>(text::MaxLineChars), QChar(0x3042)));
  // Hidden with the window, between conversations.
  window.hide();
  EXPECT_FALSE(notice->isVisible());
}

TEST_F(MainWindowTest, TypingAfterEnterIsTheNextLine) {
  // Two lines arriving in one batch of events, each read and cleared at its Enter as
  // the desktop does: the second is not merged into the first.
  QStringList entered;
  // Replaces the handler from SetUp. It runs inside the key click, so the box is already empty
  // when the next commit arrives.
  window.Input().onLineEntered = [&] {
    entered.append(window.ReadInputBox());
    window.ClearInputBox();
  };
  Commit(QStringLiteral("いち"));
  QTest::keyClick(input, Qt::Key_Return);
  Commit(QStringLiteral("に"));
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_EQ(entered, (QStringList{QStringLiteral("いち"), QStringLiteral("に")}));
}

TEST_F(MainWindowTest, LogShowsItsLastLineWithNoneSelected) {
  ResizeOuter(700, 420);
  for (int line = 0; line < 300; ++line)
    window.AppendLogLine(QStringLiteral("［ぺちゃ］　%1 行目").arg(line));
  // Lets pending layout and scrolling finish before item positions are read.
  QCoreApplication::processEvents();
  const QRect last = log->visualItemRect(log->item(299));
  EXPECT_TRUE(log->viewport()->rect().contains(last)) << last.y();
  // The first line must be out of view; otherwise all 300 lines would fit and the check on the
  // last one would prove nothing.
  EXPECT_FALSE(log->viewport()->rect().intersects(log->visualItemRect(log->item(0))));
  EXPECT_EQ(log->currentRow(), -1);
  EXPECT_TRUE(log->selectedItems().isEmpty());
  EXPECT_EQ(window.LogLines().size(), 300);
}

TEST_F(MainWindowTest, TextFromFilesAndTheUserIsShownAsPlainText) {
  window.SetPartnerCaption(QStringLiteral("<b>x</b>の発言"));
  window.AppendLogLine(QStringLiteral("［<b>x</b>］　<img src=\"/etc/passwd\">"));
  window.ShowReply(QStringLiteral("<i>y</i>"));
  EXPECT_EQ(labels[2]->textFormat(), Qt::PlainText);
  EXPECT_EQ(labels[2]->text(), QStringLiteral("<b>x</b>の発言"));
  EXPECT_EQ(log->item(0)->text(), QStringLiteral("［<b>x</b>］　<img src=\"/etc/passwd\">"));
  EXPECT_EQ(reply->toPlainText(), QStringLiteral("<i>y</i>"));
  // The caption sizes itself to the whole literal text.
  EXPECT_GE(labels[2]->width(), labels[2]->fontMetrics().horizontalAdvance(labels[2]->text()));
}

TEST_F(MainWindowTest, ClosingWhileDisabledFromTheFrameIsRefused) {
  bool closing = false;
  window.onClosing = [&] { closing = true; };
  window.setEnabled(false);
  // Closing through the platform window is what the frame's close does.
  window.windowHandle()->close();
  EXPECT_FALSE(closing);
  EXPECT_TRUE(window.isVisible());
  window.setEnabled(true);
  // The same window closes once it is enabled, which shows that the refusal came from the disabled
  // state and that onClosing runs only for a close that is accepted.
  window.close();
  EXPECT_TRUE(closing);
}

}  // namespace
}  // namespace pecharin::ui
