// SPDX-License-Identifier: MIT
// Everything within reach of the keyboard and of a screen reader: Tab through the main
// window, the log selected, copied and scrolled, the menu shortcuts, what each window
// and control is read as, and the small things a user meets on the way.
#include <gtest/gtest.h>

#include "program/flow.h"
#include "program/session.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/qt_application.h"
#include "ui/about_box.h"
#include "ui/accessibility.h"
#include "ui/desktop_ui.h"
#include "ui/program_icon.h"
#include "ui/services.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTimer>

namespace pecharin::ui {
namespace {

using test::Sjis;

// Drives the desktop's windows with synthetic Qt events and reads them back through widget state
// and Qt's accessibility tree. The fixture gives each of its tests a new DesktopUi on a temporary
// folder; a test builds its state through Converse, ShowPartners or a Show or Open call, then
// sends keys, clicks or input-method text and compares focus, selection, clipboard, scroll
// position or accessible names. Where program events matter, a test puts its own function into
// desktop->handle. Code that has to look at a modal dialog or a popup is queued on a zero timer
// beforehand, because it can run only once an event loop turns.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A code point that is no character: U+FDD0 to U+FDEF, and the last two of each plane.
bool HoldsNoncharacter(const QString& text) {
  // toUcs4 joins surrogate pairs, so a noncharacter above the first plane, such as U+1FFFE, is
  // tested as one code point. Read as single UTF-16 units it would go unseen.
  for (const char32_t c : text.toUcs4()) {
    // The mask drops the plane and the lowest bit: 0x1FFFF & 0xFFFE is 0xFFFE, as it is for
    // 0xFFFE, 0xFFFF and 0x10FFFE, so one comparison covers the last two code points of every
    // plane.
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) return true;
  }
  return false;
}

// The windows of the program's own desktop provider, as the sequence makes them.
class ReachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The help file has to be in the folder before the help tests open it through DataDirectory().
    // QFile::copy does not overwrite, which is no matter in a folder made anew for each test.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PECHARIN_SOURCE_DIR "/data/pecha01.hlp"),
                            folder.filePath(QStringLiteral("pecha01.hlp"))));
    desktop = std::make_unique<DesktopUi>(folder.path());
    // Closing gets a function that does nothing, as no program runs behind the windows here.
    // ShortcutsTakeTheMenusPaths puts its own in its place.
    desktop->Main().onClosing = [] {};
    input = &desktop->Main().Input();
    log = &desktop->Main().Log();
    // The reply box is found by its object name. findChild gives nullptr when no such child
    // exists, and the tests use reply unchecked, so the setup fails here instead.
    reply = desktop->Main().findChild<QPlainTextEdit*>(QStringLiteral("Comptext"));
    ASSERT_NE(reply, nullptr);
  }

  // Destroys the windows while the folder still exists. input, log and reply point into the main
  // window and dangle from here on.
  void TearDown() override { desktop.reset(); }

  // The partner window of the given partners (four-character names, files) as the list reads them.
  void ShowPartners(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::vector<program::PartnerEntry> partners;
    // The name is converted to Shift-JIS; the file name goes unconverted into both remaining
    // fields, which suits the ASCII names used in these tests.
    for (const auto& [name, file] : entries) partners.push_back({Sjis(name), file, file});
    desktop->ShowPartnerWindow(partners);
  }

  // The main window in mid-conversation, active, with lines of padded names.
  void Converse(int lines = 4) {
    desktop->ShowMainWindow();
    // QApplication::focusWidget() is null unless a window of the program is active, so the focus
    // tests depend on this wait. A failed ASSERT here leaves Converse only: the test itself goes
    // on, without lines in the log.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&desktop->Main()));
    desktop->SetPartnerCaption(Sjis("ぺこ　　の発言"));
    for (int line = 0; line < lines; ++line) {
      desktop->AppendLogLine(Sjis(line % 2 == 0 ? "ぺこ　　" : "たろう　"),
                             Sjis("こんにちは") + std::to_string(line));
    }
    desktop->ShowReply(Sjis("やあ"));
  }

  // Runs look on the modal dialog the next call opens, then closes it.
  static void OnNextDialog(std::function<void(QDialog&)> look) {
    // The timer fires in the first event loop that turns after this, so OnNextDialog must be
    // called before the call that opens the dialog. look is copied into the timer, since the
    // parameter is gone by the time it runs.
    QTimer::singleShot(0, [look] {
      // look may lead to the dialog's deletion; the QPointer then turns null, where a plain
      // pointer would dangle at the check below.
      QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_FALSE(dialog.isNull());
      look(*dialog);
      // A dialog that look has already accepted is hidden and is left alone. Only one still open
      // is rejected, so that a failed expectation in look does not leave it waiting.
      if (dialog != nullptr && dialog->isVisible()) dialog->reject();
    });
  }

  // Declared before desktop, so that it is destroyed after it and the directory outlives the
  // windows that use it.
  QTemporaryDir folder;
  std::unique_ptr<DesktopUi> desktop;
  // These three are borrowed from the main window, which owns the widgets.
  InputBox* input = nullptr;
  LogList* log = nullptr;
  QPlainTextEdit* reply = nullptr;
};

TEST_F(ReachTest, TabGoesRoundTheInputBoxTheReplyAndTheLog) {
  Converse();
  ASSERT_TRUE(input->hasFocus());
  // The order in which Tab is expected to reach the boxes when it starts from the input box. The
  // input box stands last, so the third Tab also shows that the ring closes.
  const std::vector<QWidget*> ring = {reply, log, input};
  for (QWidget* next : ring) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  // The focus is now on input, which is *rbegin(), so the way back starts one further on: first
  // log, then reply. The Backtab after the loop checks the step from reply round to input.
  for (auto next = ring.rbegin() + 1; next != ring.rend(); ++next) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), *next) << (*next)->objectName().toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), input);

  // The reply is read and copied there, never changed.
  reply->setFocus(Qt::TabFocusReason);
  // With everything selected, a typed X would replace the whole text of an editable box. That both
  // the text and the selection are still there shows that the box takes selection keys but no
  // input.
  QTest::keyClick(reply, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(reply, Qt::Key_X);
  EXPECT_EQ(reply->toPlainText(), QStringLiteral("やあ"));
  EXPECT_EQ(reply->textCursor().selectedText(), QStringLiteral("やあ"));

  // Reached from the keyboard, the log stands on its newest line, none selected.
  log->setFocus(Qt::TabFocusReason);
  // The current row and the selection are separate in a Qt list, and making a row current often
  // selects it as well, so both are checked.
  EXPECT_EQ(log->currentRow(), log->count() - 1);
  EXPECT_TRUE(log->selectedItems().isEmpty());

  // The input box keeps the focus through a turn.
  input->setFocus(Qt::OtherFocusReason);
  int lines = 0;
  // Counts the LineTyped events and answers each event with an empty Step, so the turn goes no
  // further by itself. The test adds the log line and the reply by hand below.
  desktop->handle = [&](const program::Event& event) {
    lines += std::holds_alternative<program::LineTyped>(event) ? 1 : 0;
    return program::Step{};
  };
  QTest::keyClick(input, Qt::Key_Return);
  // One Return gives exactly one LineTyped. The two updates that follow must not move the focus,
  // or the user would have to go back to the input box after each reply.
  EXPECT_EQ(lines, 1);
  desktop->AppendLogLine(Sjis("ぺこ　　"), Sjis("なあに"));
  desktop->ShowReply(Sjis("なあに"));
  EXPECT_TRUE(input->hasFocus());
}

TEST_F(ReachTest, LogLinesAreSelectedAndCopied) {
  Converse();
  // Taken from the window instead of being written out, so the expected copies follow the log's
  // own form, with the padded names.
  const QStringList lines = desktop->Main().LogLines();
  // A marker: if the first case copied nothing, the clipboard would still hold this. The later
  // cases each expect a different set of lines, so a copy left over from the case before is
  // noticed too.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  struct Case {
    const char* name;
    std::function<void()> select;
    QStringList copied;
  };
  // visualItemRect is in the viewport's coordinates, and the viewport is the widget that receives
  // a list's mouse events, so the click is sent there and not to log itself.
  const auto click = [this](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(log->viewport(), Qt::LeftButton, modifiers,
                      log->visualItemRect(log->item(row)).center());
  };
  // The rows count from 0. A click on 1 and a shift click on 3 take rows 1, 2 and 3, which is
  // mid(1, 3). A click on 2 and Shift+Up take rows 2 and 1, expected in the order of the log, not
  // of selecting: mid(1, 2).
  const Case cases[] = {
      {"a click", [&] { click(1); }, {lines[1]}},
      {"a click and a shift click", [&] { click(1), click(3, Qt::ShiftModifier); }, lines.mid(1, 3)},
      {"the arrow keys", [&] { click(2), QTest::keyClick(log, Qt::Key_Up, Qt::ShiftModifier); },
       lines.mid(1, 2)},
      {"Ctrl+A", [&] { click(0), QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier); }, lines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before selected, so that each case shows the effect of its own clicks
    // and keys.
    log->clearSelection();
    c.select();
    // A click on the log leaves the keyboard there.
    EXPECT_TRUE(log->hasFocus());
    QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
    // The expected text is joined by ClipboardText itself, so this checks which lines are copied
    // and in what order, but not the form in which they are joined.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ClipboardText(c.copied));
  }

  // With nothing selected, Ctrl+C leaves the clipboard alone.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  log->clearSelection();
  QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

  // A new line shows at the bottom with no line selected, as before.
  click(0);
  desktop->AppendLogLine(Sjis("ぺこ　　"), Sjis("またね"));
  EXPECT_TRUE(log->selectedItems().isEmpty());
}

TEST_F(ReachTest, TheLogsContextMenuCopiesAndSelectsAll) {
  Converse();
  const QStringList lines = desktop->Main().LogLines();
  QStringList shown;
  std::vector<bool> enabled;
  // Opens the log's context menu, notes each action's text, shortcut and enabled state in shown
  // and enabled, and then lets choose act on the menu. choose has to close the menu, because
  // triggering an action from code does not.
  const auto openMenu = [&](const std::function<void(QMenu&)>& choose) {
    shown.clear();
    enabled.clear();
    // Queued before the event that opens the menu, as the menu has to be looked at while it is up.
    // choose is copied because the timer holds on to it.
    QTimer::singleShot(0, [&, choose] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (QAction* action : menu->actions()) {
        shown << action->text() + QLatin1Char('\t') + action->shortcut().toString();
        enabled.push_back(action->isEnabled());
      }
      choose(*menu);
    });
    // The Keyboard reason stands for the menu key, so the menu is opened here without any mouse
    // click that could change the selection.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10), log->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(log, &event);
  };

  log->clearSelection();
  openMenu([](QMenu& menu) { menu.close(); });
  EXPECT_EQ(shown, (QStringList{"コピー(&C)\tCtrl+C", "すべてを選択(&A)\tCtrl+A"}));
  // With no line selected there is nothing to copy, so the copy action is off while selecting all
  // stays on. After the select-all below, both are on.
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));

  openMenu([](QMenu& menu) { menu.actions()[1]->trigger(), menu.close(); });
  EXPECT_EQ(log->selectedItems().size(), lines.size());
  openMenu([](QMenu& menu) { menu.actions()[0]->trigger(), menu.close(); });
  EXPECT_EQ(enabled, (std::vector<bool>{true, true}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), ClipboardText(lines));
}

TEST_F(ReachTest, PageKeysScrollTheLogAlsoFromTheInputBox) {
  // Enough lines to overflow the view. Without a scroll range each case would compare 0 with 0 and
  // show nothing, hence the two assertions on the bar.
  Converse(300);
  QScrollBar& bar = *log->verticalScrollBar();
  ASSERT_GT(bar.maximum(), 0);
  ASSERT_EQ(bar.value(), bar.maximum());
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<bool(int before)> moved;
  };
  // The order matters, as each case starts where the one before left the bar: to 0, down one page
  // to pageStep(), to the maximum, then up one page. PageDown tried first, at the bottom, would
  // have nowhere to go.
  const Case cases[] = {
      {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, [&](int) { return bar.value() == 0; }},
      {"PageDown", Qt::Key_PageDown, Qt::NoModifier,
       [&](int before) { return bar.value() == before + bar.pageStep(); }},
      {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, [&](int) { return bar.value() == bar.maximum(); }},
      {"PageUp", Qt::Key_PageUp, Qt::NoModifier,
       [&](int before) { return bar.value() == before - bar.pageStep(); }},
  };
  // Home, End and the page keys also mean something in a text box. With text in it, the checks
  // below show that the scrolling takes neither the focus nor what was typed.
  input->setPlainText(QStringLiteral("ラーメン"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = bar.value();
    QTest::keyClick(input, c.key, c.modifiers);
    EXPECT_TRUE(c.moved(before)) << before << " → " << bar.value();
    // The input box keeps the keyboard and what was typed; the log its selection.
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(input->toPlainText(), QStringLiteral("ラーメン"));
    EXPECT_TRUE(log->selectedItems().isEmpty());
  }

  // The keys of the log itself go from line to line, as in any list.
  log->setFocus(Qt::TabFocusReason);
  QTest::keyClick(log, Qt::Key_Home, Qt::ControlModifier);
  // With the focus in the log the same Ctrl+Home moves the current row as well, whereas from the
  // input box it scrolls the view.
  EXPECT_EQ(log->currentRow(), 0);
  EXPECT_EQ(bar.value(), 0);
}

TEST_F(ReachTest, ShortcutsTakeTheMenusPaths) {
  Converse();
  QStringList called;
  MainWindow& window = desktop->Main();
  window.onHelpIndex = [&] { called << QStringLiteral("help"); };
  window.onSave = [&] { called << QStringLiteral("save"); };
  window.onClosing = [&] { called << QStringLiteral("closing"); };
  struct Case {
    QKeySequence keys;
    const char* called;
  };
  // Ctrl+Q stands last because it closes the window, and the check after the loop looks at exactly
  // that state.
  for (const Case& c :
       {Case{QKeySequence(Qt::Key_F1), "help"}, Case{QKeySequence(Qt::CTRL | Qt::Key_S), "save"},
        Case{QKeySequence(Qt::CTRL | Qt::Key_Q), "closing"}}) {
    SCOPED_TRACE(c.called);
    called.clear();
    // Shows the window again should a case have closed it; a shortcut needs its window active to
    // be taken.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The keys go to the input box, where the focus normally is, so this also shows that the box
    // does not swallow them.
    QTest::keySequence(input, c.keys);
    // The whole list is compared, so a shortcut that called two functions, or one function twice,
    // would fail.
    EXPECT_EQ(called, QStringList{QString::fromLatin1(c.called)});
  }
  // Ctrl+Q closes the window as 終了 does.
  EXPECT_FALSE(window.isVisible());
}

// How a screen reader reads the windows and their parts.
TEST_F(ReachTest, TheProgramAndItsWindowsAreReadByTheirNames) {
  // The name belongs to the application object and not to a window, so it is asked of qApp.
  EXPECT_EQ(Accessible(qApp)->text(QAccessible::Name), QStringLiteral("ぺちゃりん"));

  struct Window {
    const char* name;
    // Opens the window when its turn comes and returns it. The accessors are called after the Show
    // or Open call, since the window may not exist before.
    std::function<QWidget*()> open;
    QAccessible::Role role;
  };
  const Window windows[] = {
      {"main window", [this] { return &desktop->Main(); }, QAccessible::Window},
      {"partner window",
       [this] {
         ShowPartners({{"ぺこ　　", "peko.dat"}});
         return desktop->Partner();
       },
       QAccessible::Window},
      {"about box",
       [this] {
         desktop->OpenAboutBox();
         return desktop->About();
       },
       QAccessible::Dialog},
      {"help viewer",
       [this] {
         desktop->ShowHelp(HelpIndex, desktop->DataDirectory() + "pecha01.hlp");
         return desktop->Help();
       },
       QAccessible::Window},
      {"status window",
       [this] {
         desktop->ShowStatus(Sjis("知識ファイルを読み込み中です"));
         return desktop->Status();
       },
       QAccessible::Window},
      {"title screen",
       [this] {
         desktop->ShowTitleScreen();
         return desktop->TitleScreen();
       },
       QAccessible::Dialog},
      {"ending screen",
       [this] {
         desktop->ShowEndingScreen();
         return desktop->EndingScreen();
       },
       QAccessible::Window},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    QWidget* window = w.open();
    QAccessibleInterface* node = Accessible(window);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), w.role);
    // Compared with the window's title rather than a fixed text, so that a new title needs no
    // change here.
    EXPECT_EQ(node->text(QAccessible::Name), window->windowTitle());
  }
}

TEST_F(ReachTest, NamesAreReadWithoutAccessKeysOrPadding) {
  struct Caption {
    const char* caption;
    const char* read;
  };
  // A key in brackets at the end goes with its brackets, 会話を保存…(&S) giving 会話を保存…; a lone & goes
  // and its letter stays; && stands for one real &, so A&&B reads A&B.
  for (const Caption& c :
       {Caption{"この人に決めた(&O)", "この人に決めた"}, Caption{"会話を保存…(&S)", "会話を保存…"},
        Caption{"OK(&O)", "OK"}, Caption{"&Yes", "Yes"}, Caption{"A&&B", "A&B"}, Caption{"はい", "はい"}}) {
    EXPECT_EQ(WithoutAccessKey(QString::fromUtf8(c.caption)), QString::fromUtf8(c.read)) << c.caption;
  }

  Converse();
  // Menu items, as the menu bar and the menus hand them out.
  QAccessibleInterface* bar = Accessible(desktop->Main().menuBar());
  ASSERT_NE(bar, nullptr);
  QStringList items;
  // Walks the tree as a screen reader does: the bar's children are the titles, each title's first
  // child is its popup, and the popup's children are the items. items therefore holds each title
  // followed by its own entries.
  for (int menu = 0; menu < bar->childCount(); ++menu) {
    QAccessibleInterface* title = bar->child(menu);
    items << title->text(QAccessible::Name);
    QAccessibleInterface* popup = title->child(0);
    ASSERT_NE(popup, nullptr);
    for (int item = 0; item < popup->childCount(); ++item) {
      const QString name = popup->child(item)->text(QAccessible::Name);
      items << name;
      // The menu's description names every item in it.
      EXPECT_TRUE(popup->text(QAccessible::Description).contains(QString(name).remove(QChar(0x2026))))
          << name.toStdString();
    }
  }
  EXPECT_EQ(items, (QStringList{"オプション", "ぺちゃりんについて", "クリップボードへのコピー", "会話を保存…",
                                "覚えたこと…", "終了", "ヘルプ", "目次", "ヘルプの使い方"}));
  // First title, its popup, third entry: 会話を保存…. The index follows the order of the list above, so
  // an entry put in before it moves this one.
  QAccessibleInterface* save = bar->child(0)->child(0)->child(2);
  EXPECT_EQ(save->role(), QAccessible::MenuItem);
  EXPECT_EQ(save->text(QAccessible::Accelerator), QStringLiteral("Ctrl+S"));

  // Log lines and the partner's caption without the spaces that fill the names up.
  QAccessibleInterface* list = Accessible(log);
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("［ぺこ］　こんにちは0"));
  EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("［たろう］　こんにちは1"));
  // Only the accessible name drops the padding. The log line itself keeps ぺこ with its two
  // full-width spaces, and copying relies on that text.
  EXPECT_EQ(desktop->Main().LogLines()[0], QStringLiteral("［ぺこ　　］　こんにちは0"));
  EXPECT_EQ(Accessible(reply)->text(QAccessible::Name), QStringLiteral("ぺこの発言"));

  // Partner rows by the partner, the file apart; buttons by their captions alone.
  ShowPartners({{"ぺこ　　", "peko.dat"}, {"ホー先生", "hoo.dat"}});
  QAccessibleInterface* partners =
      Accessible(desktop->Partner()->findChild<QListWidget*>(QStringLiteral("List1")));
  // Asserted before child(1) is used, which would be null in a shorter list.
  ASSERT_EQ(partners->childCount(), 2);
  EXPECT_EQ(partners->child(1)->text(QAccessible::Name), QStringLiteral("ホー先生"));
  // The file name is kept out of the row's name, so moving through the list reads partners only;
  // it is still there as the description.
  EXPECT_EQ(partners->child(1)->text(QAccessible::Description), QStringLiteral("知識ファイル hoo.dat"));
  EXPECT_EQ(Accessible(desktop->Partner()->findChild<QPushButton*>(QStringLiteral("Command1")))
                ->text(QAccessible::Name),
            QStringLiteral("この人に決めた"));
}

// The names of the visible parts of node, in the order a screen reader meets them.
void ReadingOrder(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& parts) {
  // Goes down only into plain containers, which have the role Client. Any other part is taken as
  // one piece, so a list counts once and its rows are not collected.
  for (int index = 0; index < node->childCount(); ++index) {
    QAccessibleInterface* child = node->child(index);
    // Passes over a hidden part together with all that is inside it.
    if (child->state().invisible) continue;
    if (child->role() == QAccessible::Client) {
      ReadingOrder(child, parts);
    } else {
      parts.push_back(child);
    }
  }
}

TEST_F(ReachTest, WindowsAreReadInTheOrderTheyStandOnTheScreen) {
  Converse();
  // The list is built before the first pass, so the about box is already open while the main
  // window is read.
  for (QWidget* window : std::initializer_list<QWidget*>{&desktop->Main(), [this] {
                                                           desktop->OpenAboutBox();
                                                           return static_cast<QWidget*>(desktop->About());
                                                         }()}) {
    SCOPED_TRACE(window->objectName().toStdString());
    std::vector<QAccessibleInterface*> parts;
    ReadingOrder(Accessible(window), parts);
    // Without a minimum, an empty or nearly empty tree would pass the loop below with nothing
    // compared.
    ASSERT_GE(parts.size(), 5U);
    for (std::size_t index = 1; index < parts.size(); ++index) {
      // Only the top edges are compared, and equal ones pass, so parts side by side in a row may
      // come in either order.
      EXPECT_LE(parts[index - 1]->rect().top(), parts[index]->rect().top())
          << parts[index - 1]->text(QAccessible::Name).toStdString() << " before "
          << parts[index]->text(QAccessible::Name).toStdString();
    }
  }
}

TEST_F(ReachTest, HelpPagesFitTheWindowInOneStyleWithoutNoncharacters) {
  desktop->ShowHelp(HelpIndex, desktop->DataDirectory() + "pecha01.hlp");
  HelpViewer& help = *desktop->Help();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  ASSERT_FALSE(help.ShowsMissingFile());
  QTextBrowser& browser = help.Browser();
  // Reads the background anew at each call, as the root frame's format can change with the page
  // shown.
  const auto ground = [&] { return browser.document()->rootFrame()->frameFormat().background().color(); };
  const QColor contentsGround = ground();
  EXPECT_TRUE(contentsGround.isValid());

  for (const char* page : {"contents", "help on help"}) {
    SCOPED_TRACE(page);
    // The first pass looks at the contents page opened above; only the second changes the page, in
    // the same viewer.
    if (std::string(page) == "help on help") desktop->ShowHelp(HelpOnHelp, std::string());
    QCoreApplication::processEvents();
    // A maximum of 0 means that there is nothing to scroll sideways, so the page is no wider than
    // the view.
    EXPECT_EQ(browser.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(ground(), contentsGround);
    QAccessibleTextInterface* text = Accessible(&browser)->textInterface();
    ASSERT_NE(text, nullptr);
    // Makes sure that there is a real page of text, since an empty one would pass the check for
    // noncharacters.
    EXPECT_GT(text->characterCount(), 100);
    EXPECT_FALSE(HoldsNoncharacter(text->text(0, text->characterCount())));
  }
}

TEST_F(ReachTest, TheNameFieldTakesFourCharacters) {
  // Prepared before OpenNameDialog is called, so that the timer is already waiting when the dialog
  // opens.
  OnNextDialog([](QDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->clear();
    // An input method hands over a whole string at once instead of single keys. The six characters
    // たなかたろう have to be cut to the first four, たなかた, and a further key must then change nothing.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("たなかたろう"));
    QCoreApplication::sendEvent(field, &commit);
    EXPECT_EQ(field->text(), QStringLiteral("たなかた"));
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(field->text(), QStringLiteral("たなかた"));
    QTest::keyClick(field, Qt::Key_Return);
  });
  std::string name;
  desktop->handle = [&](const program::Event& event) {
    // Keeps the name from the NameGiven event; other events pass without effect.
    if (const auto* given = std::get_if<program::NameGiven>(&event)) name = given->name;
    return program::Step{};
  };
  desktop->OpenNameDialog(Sjis("あなたの名前を入力して下さいね（４文字）"), Sjis("ネームの設定"),
                          Sjis("あなた　"));
  // The dialog may close after OpenNameDialog has returned, so events are processed until it is
  // gone before name is read.
  EXPECT_TRUE(test::WaitUntil([&] { return desktop->Dialog() == nullptr; }));
  EXPECT_EQ(name, Sjis("たなかた"));
}

TEST_F(ReachTest, TheAboutBoxSpeaksJapanese) {
  for (const QString& line : AboutText().split(QStringLiteral("\r\n"))) {
    if (line.isEmpty()) continue;
    bool japanese = false;
    // Hiragana begins at U+3040, and katakana and the common kanji lie above it. One such
    // character is enough, so a line may also hold Latin letters and digits; 。, at U+3002, does
    // not count.
    for (QChar c : line) japanese = japanese || c.unicode() >= 0x3040;
    EXPECT_TRUE(japanese) << line.toStdString();
  }
}

// The sizes of the icon, smallest first.
QList<QSize> SizesOf(const QIcon& icon) {
  // availableSizes promises no order, so the sizes are sorted by width before they are compared
  // with a fixed list.
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  return sizes;
}

TEST_F(ReachTest, TheWindowIconComesInEverySizeOfTheInstalledTheme) {
  QTemporaryDir themes;
  ASSERT_TRUE(themes.isValid());
  const QDir hicolor(themes.filePath(QStringLiteral("hicolor")));
  QString directories;
  // Each round adds one size: for 16 it makes 16x16/apps with a red picture in it, adds that
  // folder to directories, and appends a section [16x16/apps] with Size=16 to index.theme.
  for (int size : {16, 32, 48, 256}) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    ASSERT_TRUE(hicolor.mkpath(folder));
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(hicolor.filePath(folder + QStringLiteral("/pecharin.png"))));
    directories += (directories.isEmpty() ? QString() : QStringLiteral(",")) + folder;
    QFile index(hicolor.filePath(QStringLiteral("index.theme")));
    // Append keeps the sections of the earlier rounds. index is closed at the end of each round,
    // so its text is in the file before the next one opens it.
    ASSERT_TRUE(index.open(QIODevice::Append));
    index.write(QStringLiteral("[%1]\nSize=%2\nType=Fixed\n").arg(folder).arg(size).toUtf8());
  }
  // The [Icon Theme] header has to name all the directories, and the list is complete only now.
  // The sections are read back and the file is rewritten with the header in front of them.
  QFile index(hicolor.filePath(QStringLiteral("index.theme")));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  const QByteArray sections = index.readAll();
  index.close();
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("[Icon Theme]\nName=hicolor\nDirectories=" + directories.toUtf8() + "\n" + sections);
  index.close();

  // The search paths and the theme name hold for the whole application, so they are kept here and
  // put back before the results are checked. No ASSERT may stand in between, as its early return
  // would leave the test theme in place for later tests.
  const QStringList searchPaths = QIcon::themeSearchPaths();
  const QString themeName = QIcon::themeName();
  QIcon::setThemeSearchPaths({themes.path()});
  QIcon::setThemeName(QStringLiteral("hicolor"));
  // The theme is looked into when the sizes are asked for.
  const QList<QSize> themedSizes = SizesOf(ProgramIcon(folder.path()));
  QIcon::setThemeSearchPaths(searchPaths);
  QIcon::setThemeName(themeName);
  EXPECT_EQ(themedSizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));

  // Without the theme's, the pictures beside the program, at their sizes.
  for (const auto& [name, size] :
       {std::pair{"icon.png", 32}, std::pair{"icon@2x.png", 64}, std::pair{"icon256.png", 256}}) {
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder.filePath(QString::fromLatin1(name))));
  }
  // This folder has no hicolor directory in it, so the theme offers nothing and the pictures saved
  // just above have to serve.
  QIcon::setThemeSearchPaths({folder.path()});
  QIcon::setThemeName(QStringLiteral("hicolor"));
  const QList<QSize> localSizes = SizesOf(ProgramIcon(folder.path()));
  QIcon::setThemeSearchPaths(searchPaths);
  QIcon::setThemeName(themeName);
  // The @2x picture counts with its full 64 pixels, not as a second one of 32.
  EXPECT_EQ(localSizes, (QList<QSize>{{32, 32}, {64, 64}, {256, 256}}));
}

}  // namespace
}  // namespace pecharin::ui
