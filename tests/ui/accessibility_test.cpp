// SPDX-License-Identifier: MIT
// What a screen reader finds in every window: a Japanese name and description for
// each control, the log and the replies as text, message boxes that announce
// themselves, and the keyboard alone enough to choose a partner and press the buttons.
#include <gtest/gtest.h>

#include "knowledge/store.h"
#include "program/flow.h"
#include "program/session.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/desktop_windows_test.h"
#include "tests/ui/qt_application.h"
#include "text/limits.h"
#include "ui/desktop_ui.h"

#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace pecharin::ui {
namespace {

using test::Sjis;

bool HasJapanese(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x3040 && c.unicode() <= 0x9FFF) return true;
  }
  return false;
}

// Parts that only hold others (the client area, a scroll area's inner parts, a row of
// buttons): a screen reader passes through them without reading them.
bool HoldsOnly(QAccessible::Role role) {
  return role == QAccessible::Client || role == QAccessible::Grouping || role == QAccessible::Pane ||
         role == QAccessible::Separator || role == QAccessible::Border;
}

// Each control of the tree under node that lacks a name, or a widget of its own that
// lacks a Japanese description, as "Form1/Logtext: no name".
void CollectUnnamed(QAccessibleInterface* node, const std::string& path, bool top,
                    std::vector<std::string>& faults) {
  if (node == nullptr || !node->isValid()) return;
  const QObject* object = node->object();
  const std::string here =
      path + "/" +
      (object != nullptr && !object->objectName().isEmpty() ? object->objectName().toStdString()
       : object != nullptr                                  ? object->metaObject()->className()
                                                            : "item");
  if (top || !HoldsOnly(node->role())) {
    if (node->text(QAccessible::Name).trimmed().isEmpty()) faults.push_back(here + ": no name");
    // List entries and menu commands are read by their text alone.
    if (object != nullptr && object->isWidgetType() && !HasJapanese(node->text(QAccessible::Description))) {
      faults.push_back(here + ": no Japanese description");
    }
  }
  for (int index = 0; index < node->childCount(); ++index) {
    CollectUnnamed(node->child(index), here, false, faults);
  }
}

std::vector<std::string> UnnamedControls(QWidget& window) {
  std::vector<std::string> faults;
  CollectUnnamed(QAccessible::queryAccessibleInterface(&window), "", true, faults);
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The first accessible node under root whose name is name (and whose role is role,
// unless that is NoRole), or nullptr.
QAccessibleInterface* FindByName(QAccessibleInterface* root, const QString& name,
                                 QAccessible::Role role = QAccessible::NoRole) {
  if (root == nullptr) return nullptr;
  if (root->text(QAccessible::Name) == name && (role == QAccessible::NoRole || root->role() == role))
    return root;
  for (int index = 0; index < root->childCount(); ++index) {
    if (QAccessibleInterface* found = FindByName(root->child(index), name, role)) return found;
  }
  return nullptr;
}

QString WholeText(QAccessibleInterface* node) {
  QAccessibleTextInterface* text = node != nullptr ? node->textInterface() : nullptr;
  return text != nullptr ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

// Every window made through the program's own desktop provider, as the sequence opens them.
class AccessibilityTest : public DesktopWindowsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QImage picture(199, 149, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("opening.bmp")), "BMP"));
    desktop = std::make_unique<DesktopUi>(folder.path());
    desktop->Main().onClosing = [] {};
  }

  // The main window in mid-conversation.
  void Converse() {
    desktop->ShowMainWindow();
    desktop->SetPartnerCaption(Sjis("ぺこの発言"));
    desktop->AppendLogLine(Sjis("たろう"), Sjis("こんにちは"));
    desktop->AppendLogLine(Sjis("ぺこ"), Sjis("やあ、元気？"));
    desktop->ShowReply(Sjis("やあ、元気？"));
  }
};

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAJapaneseNameAndDescription) {
  struct Case {
    const char* name;
    std::function<QWidget*()> open;
  };
  const Case windows[] = {
      {"main window, mid-conversation",
       [this] {
         Converse();
         return &desktop->Main();
       }},
      {"main window, before a partner is chosen",
       [this] {
         desktop->SetPartnerCaption(std::string());
         return &desktop->Main();
       }},
      {"status window",
       [this] {
         desktop->ShowStatus(Sjis("知識ファイルを読み込み中です"));
         return desktop->Status();
       }},
      {"partner window",
       [this] {
         ShowTwoPartners();
         return desktop->Partner();
       }},
      {"about box",
       [this] {
         desktop->Main().onAbout();
         return desktop->About();
       }},
      {"help viewer",
       [this] {
         desktop->ShowHelp(HelpOnHelp, desktop->DataDirectory() + "pecha01.hlp");
         return desktop->Help();
       }},
      {"title screen",
       [this] {
         desktop->ShowTitleScreen();
         return desktop->TitleScreen();
       }},
      {"ending screen",
       [this] {
         desktop->ShowEndingScreen();
         return desktop->EndingScreen();
       }},
      {"notice of a cut line",
       [this] {
         desktop->ShowMainWindow();
         QInputMethodEvent event;
         event.setCommitString(QString(text::MaxLineChars + 1, QChar(0x3042)));
         QCoreApplication::sendEvent(&desktop->Main().Input(), &event);
         return desktop->Main().Input().CutNotice();
       }},
  };
  for (const Case& c : windows) {
    SCOPED_TRACE(c.name);
    QWidget* window = c.open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Joined(UnnamedControls(*window)), "");
  }

  // The modal ones, while they wait for their answer.
  struct Dialog {
    const char* name;
    std::function<void()> open;
  };
  const Dialog dialogs[] = {
      {"question",
       [this] { AskYesNo(Sjis("知識ファイルに学習結果を保存しますか？"), Sjis("会話学習する")); }},
      {"notice", [this] { ShowNotice(Sjis("知識が保存できませんでした"), Sjis("知識保存")); }},
      {"name dialog",
       [this] {
         AskText(Sjis("あなたの名前を入力して下さいね（４文字）"), Sjis("ネームの設定"), Sjis("あなた"));
       }},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    bool looked = false;
    OnNextDialog([&](QDialog& dialog) {
      looked = true;
      EXPECT_EQ(Joined(UnnamedControls(dialog)), "");
    });
    d.open();
    EXPECT_TRUE(looked);
  }
}

TEST_F(AccessibilityTest, TheLogAndTheRepliesAreReadAsText) {
  Converse();
  desktop->Main().Input().setPlainText(QStringLiteral("ラーメンが好き"));

  QAccessibleInterface* input = Accessible(&desktop->Main().Input());
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->role(), QAccessible::EditableText);
  EXPECT_FALSE(input->state().readOnly);
  EXPECT_EQ(WholeText(input), QStringLiteral("ラーメンが好き"));

  // The reply box is named after the caption above it and read, not written.
  QAccessibleInterface* reply =
      FindByName(Accessible(&desktop->Main()), QStringLiteral("ぺこの発言"), QAccessible::EditableText);
  ASSERT_NE(reply, nullptr);
  ASSERT_NE(reply->object(), nullptr);
  EXPECT_EQ(reply->object()->objectName(), QStringLiteral("Comptext"));
  EXPECT_TRUE(reply->state().readOnly);
  EXPECT_EQ(WholeText(reply), QStringLiteral("やあ、元気？"));

  // Each line of the log is an entry read by its text.
  QAccessibleInterface* log =
      FindByName(Accessible(&desktop->Main()), QStringLiteral("会話の履歴"), QAccessible::List);
  ASSERT_NE(log, nullptr);
  QStringList lines;
  for (int index = 0; index < log->childCount(); ++index)
    lines.append(log->child(index)->text(QAccessible::Name));
  EXPECT_EQ(lines, desktop->Main().LogLines());
  EXPECT_EQ(lines.size(), 2);

  // The help is read as text too.
  desktop->ShowHelp(HelpOnHelp, desktop->DataDirectory() + "pecha01.hlp");
  QAccessibleInterface* help = FindByName(Accessible(desktop->Help()), QStringLiteral("ヘルプの本文"));
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(WholeText(help).contains(QStringLiteral("ヘルプの使い方")));
}

TEST_F(AccessibilityTest, MessageBoxesAnnounceTheirText) {
  struct Case {
    const char* name;
    std::function<void()> open;
    QString title;
    QString text;
  };
  const Case cases[] = {
      {"question", [this] { AskYesNo(Sjis("ぺちゃりんを終了しますか？"), Sjis("終了？")); },
       QStringLiteral("終了？"), QStringLiteral("ぺちゃりんを終了しますか？")},
      {"notice", [this] { ShowNotice(Sjis("知識が保存できませんでした"), Sjis("知識保存")); },
       QStringLiteral("知識保存"), QStringLiteral("知識が保存できませんでした")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool looked = false;
    OnNextDialog([&](QDialog& box) {
      looked = true;
      QAccessibleInterface* node = Accessible(&box);
      ASSERT_NE(node, nullptr);
      // The role that has a screen reader read the box out as soon as it opens.
      EXPECT_EQ(node->role(), QAccessible::AlertMessage);
      EXPECT_EQ(node->text(QAccessible::Name), c.title);
      EXPECT_EQ(node->text(QAccessible::Description), c.text);
      // The text itself is a part of the box, for reading again.
      QAccessibleInterface* text = FindByName(node, c.text);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->role(), QAccessible::StaticText);
    });
    c.open();
    EXPECT_TRUE(looked);
  }
}

// A widget drawn with and without the keyboard focus differs: the style marks the
// focus once the keyboard has moved it in that window.
bool FocusIsVisible(QWidget& widget) {
  widget.setFocus(Qt::TabFocusReason);
  if (!widget.hasFocus()) return false;
  const QImage focused = widget.grab().toImage();
  widget.clearFocus();
  const QImage unfocused = widget.grab().toImage();
  widget.setFocus(Qt::TabFocusReason);
  return focused != unfocused;
}

TEST_F(AccessibilityTest, ThePartnerListAndTheButtonsWorkFromTheKeyboardAlone) {
  desktop->ShowMainWindow();
  ShowTwoPartners();
  PartnerWindow& partner = *desktop->Partner();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&partner));
  auto* list = partner.findChild<QListWidget*>(QStringLiteral("List1"));
  auto* choose = partner.findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(choose, nullptr);

  // The arrow keys choose the entry, Tab goes to the button, Space presses it.
  EXPECT_TRUE(list->hasFocus());
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(partner.SelectedIndex(), 1);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_TRUE(choose->hasFocus());
  std::vector<int> chosen;
  desktop->handle = [&](const program::Event& event) {
    if (const auto* choice = std::get_if<program::PartnerChosen>(&event)) chosen.push_back(choice->index);
    return program::Step{};
  };
  QTest::keyClick(choose, Qt::Key_Space);
  EXPECT_EQ(chosen, std::vector<int>{1});

  for (QWidget* control : std::initializer_list<QWidget*>{list, choose}) {
    SCOPED_TRACE(control->metaObject()->className());
    EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(FocusIsVisible(*control));
  }
  desktop->ClosePartnerWindow();

  // Tab reaches every button of the help viewer, each showing that it has the focus.
  desktop->ShowHelp(HelpOnHelp, desktop->DataDirectory() + "pecha01.hlp");
  HelpViewer& help = *desktop->Help();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
  const QList<QPushButton*> buttons = help.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 3);
  QSet<QPushButton*> reached;
  for (int step = 0; step < 10 && reached.size() < buttons.size(); ++step) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
      SCOPED_TRACE(button->objectName().toStdString());
      reached.insert(button);
      EXPECT_TRUE(FocusIsVisible(*button));
    }
  }
  EXPECT_EQ(reached.size(), buttons.size());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(help.isVisible());

  // The about box opens with its OK button focused, and Enter closes it.
  desktop->Main().onAbout();
  AboutBox& about = *desktop->About();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
  auto* ok = about.findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->hasFocus());
  EXPECT_TRUE(FocusIsVisible(*ok));
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_FALSE(about.isVisible());
  EXPECT_TRUE(desktop->Main().isEnabled());
}

}  // namespace
}  // namespace pecharin::ui
