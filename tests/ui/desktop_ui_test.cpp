// SPDX-License-Identifier: MIT
#include "ui/desktop_ui.h"

#include <gtest/gtest.h>

#include "conversation/learnt_lines.h"
#include "conversation/reply_pipeline.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/partner_list.h"
#include "knowledge/store.h"
#include "program/flow.h"
#include "program/sequence.h"
#include "program/session.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/qt_application.h"
#include "ui/learnt_window.h"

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
#include <QTreeWidget>

namespace pecharin::ui {
namespace {

using test::Sjis;
using test::Utf8;

// Stands in for the running program: whatever the desktop sends is kept in sent and answered by
// answer, so a test can drive the windows one step at a time and look at the events afterwards.
class DesktopUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    desktop = std::make_unique<DesktopUi>(folder.path());
    // With an empty callback here, a main window closed during a test sets nothing further in
    // motion.
    desktop->Main().onClosing = [] {};
    // The event is recorded before it is answered, so sent holds it even when a test's own answer
    // fails.
    desktop->handle = [this](const program::Event& event) {
      sent.push_back(event);
      return answer(event);
    };
    // The directory comes with its closing separator, so tests build paths by plain appending, as
    // in appDir + "hanako.dat".
    appDir = desktop->DataDirectory();
  }

  // The handler reaches sent and answer through this, and both are declared after desktop and so
  // destroyed before it. Resetting here ends the desktop while they still exist.
  void TearDown() override { desktop.reset(); }

  // Opens what the wait asks for and processes events until the desktop answers;
  // the event it sent, or nothing.
  std::optional<program::Event> Await(program::Wait wait) {
    // Events left from earlier input would otherwise end the wait at once and be taken for the
    // answer.
    sent.clear();
    program::Step step;
    step.wait = std::move(wait);
    desktop->Show(step);
    // The result of the wait is not needed: after five seconds without an event, sent is still
    // empty and the caller gets nothing.
    test::WaitUntil([&] { return !sent.empty(); }, 5000);
    // What the wait opened is closed, as the next step would.
    program::Step next;
    next.wait.kind = program::Wait::Kind::Line;
    desktop->Show(next);
    if (sent.empty()) return std::nullopt;
    // Only the first event counts as the answer; later ones stay in sent until the next call
    // clears it.
    return sent.front();
  }
  // Puts a question through Await and reads the answer out of the event. False means No, but also
  // a missing or different event; the expectation on the pointer tells these apart by failing the
  // test.
  bool AskYesNo(const std::string& text, const std::string& title) {
    program::Wait wait;
    wait.kind = program::Wait::Kind::Question;
    // The kind of question stays the same for each caller; the text and title shown are the ones
    // passed in.
    wait.question = program::Question::Quit;
    wait.text = text;
    wait.title = title;
    const std::optional<program::Event> answered = Await(wait);
    const auto* yes = answered ? std::get_if<program::Answered>(&*answered) : nullptr;
    EXPECT_NE(yes, nullptr);
    return yes != nullptr && yes->yes;
  }
  void ShowNotice(const std::string& text, const std::string& title) {
    program::Wait wait;
    wait.kind = program::Wait::Kind::Notice;
    wait.text = text;
    wait.title = title;
    const std::optional<program::Event> seen = Await(wait);
    // Closing a notice carries no answer, so a plain Continued is what has to come back.
    EXPECT_TRUE(seen && std::holds_alternative<program::Continued>(*seen));
  }
  // Returns the name in the bytes the event carries, which the tests compare with Shift JIS. A
  // cancelled dialog also sends NameGiven, with an empty name, so an empty result with no failed
  // expectation means cancelled.
  std::string AskText(const std::string& prompt, const std::string& title, const std::string& preset) {
    program::Wait wait;
    wait.kind = program::Wait::Kind::Name;
    wait.text = prompt;
    wait.title = title;
    wait.preset = preset;
    const std::optional<program::Event> given = Await(wait);
    const auto* name = given ? std::get_if<program::NameGiven>(&*given) : nullptr;
    EXPECT_NE(name, nullptr);
    return name != nullptr ? name->name : std::string();
  }

  // What the partner window chose, the program's own choice.
  struct Choice {
    // Stays false when the wait in ChoosePartner runs out, so tests check it before they trust a
    // choice was made.
    bool chosen = false;
    std::string partnerName;
    std::string knowledgeFilePath;
  };
  // Runs a program in the folder up to its partner window and processes events until
  // a partner is chosen there.
  Choice ChoosePartner() {
    // The opening steps are answered by hand and the steps they return are dropped. Only the one
    // after the name is shown, so the test begins at the partner window.
    program::Program program({1, appDir, appDir}, *desktop);
    program.Start();
    program.Handle(program::Continued{});
    const program::Step partners = program.Handle(program::NameGiven{});
    bool chosen = false;
    // Events now go to this local program instead of the fixture's recorder. The lambda refers to
    // program and chosen, which end with this function, so it has to be replaced before the
    // return.
    desktop->handle = [&](const program::Event& event) {
      program::Step step = program.Handle(event);
      // Choosing a partner leads to the question of saving what is learnt, so a step that waits on
      // a question marks the choice. Once set, the flag survives later steps of other kinds.
      chosen = chosen || step.wait.kind == program::Wait::Kind::Question;
      return step;
    };
    desktop->Show(partners);
    test::WaitUntil([&] { return chosen; }, 5000);
    // A step that waits for a typed line takes the partner window away, as a conversation would.
    program::Step next;
    next.wait.kind = program::Wait::Kind::Line;
    desktop->Show(next);
    // Puts the recording handler of SetUp back, since the one above would point at locals that are
    // gone.
    desktop->handle = [this](const program::Event& event) {
      sent.push_back(event);
      return answer(event);
    };
    return Choice{chosen, program.PartnerName(), program.KnowledgeFilePath()};
  }

  // Runs act on the dialog that opens next, modal; a dialog that act leaves
  // open fails the test and is closed, so that the test never hangs.
  static void OnNextDialog(std::function<void(QWidget&)> act) {
    // A zero timer fires at the next turn of the event loop, so this must be called before the
    // dialog is opened. If nothing modal is open by then, the assertion fails and act does not
    // run.
    QTimer::singleShot(0, [act] {
      // The dialog may be deleted before the second timer looks at it; the QPointer then turns
      // null instead of dangling.
      QPointer<QWidget> dialog = QApplication::activeModalWidget();
      ASSERT_FALSE(dialog.isNull());
      act(*dialog);
      // Counted from the end of act, two seconds are shorter than the five Await allows, so a
      // stuck dialog is reported and closed before that wait gives up.
      QTimer::singleShot(2000, [dialog] {
        if (dialog.isNull() || !dialog->isVisible()) return;
        ADD_FAILURE() << "the dialog stayed open";
        if (auto* modal = qobject_cast<QDialog*>(dialog.data())) modal->reject();
      });
    });
  }

  // Delivers text as an input method does, since Japanese text has no single key to click.
  // sendEvent returns after the box has handled it, so the text is there for the next line of the
  // test.
  void Commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&desktop->Main().Input(), &event);
  }

  QTemporaryDir folder;
  std::unique_ptr<DesktopUi> desktop;
  std::string appDir;
  std::vector<program::Event> sent;
  // Tests that need more than an empty step put their own function here; the handler looks it up
  // at each event, so the change takes effect at once.
  std::function<program::Step(const program::Event&)> answer = [](const program::Event&) {
    return program::Step{};
  };
};

// The lines the desktop sent, as typed.
std::vector<std::string> TypedLines(const std::vector<program::Event>& sent) {
  // Other kinds of events are skipped and the order of sending is kept, so a test can compare the
  // whole list.
  std::vector<std::string> lines;
  for (const program::Event& event : sent) {
    if (const auto* line = std::get_if<program::LineTyped>(&event)) lines.push_back(line->utf8);
  }
  return lines;
}

TEST_F(DesktopUiTest, EnterSendsTheTypedLineWhole) {
  desktop->ShowMainWindow();
  // Typed the way a user does, with the caret inside the line.
  Commit(QStringLiteral("ラーメンが好き"));
  QTextCursor cursor = desktop->Main().Input().textCursor();
  // The caret lands after the third of seven characters, between メ and ン. An Enter treated as
  // ordinary editing would split the text there.
  cursor.setPosition(3);
  desktop->Main().Input().setTextCursor(cursor);
  QTest::keyClick(&desktop->Main().Input(), Qt::Key_Return);
  EXPECT_EQ(TypedLines(sent), std::vector<std::string>{"ラーメンが好き"});
  EXPECT_TRUE(desktop->Main().ReadInputBox().isEmpty());

  // A second line typed at once after the first is the next line, whole.
  sent.clear();
  // No event loop runs between these four calls, so the box has to be emptied within the first
  // Enter itself. Emptied later, it would give いちに as one line or lose the second.
  Commit(QStringLiteral("いち"));
  QTest::keyClick(&desktop->Main().Input(), Qt::Key_Return);
  Commit(QStringLiteral("に"));
  QTest::keyClick(&desktop->Main().Input(), Qt::Key_Return);
  EXPECT_EQ(TypedLines(sent), (std::vector<std::string>{"いち", "に"}));
}

TEST_F(DesktopUiTest, LogLinesAndCaptionAreShownAsPlainText) {
  // The same markup goes to the caption, the log and the reply box. Read as rich text, the tags
  // would vanish from what is shown; as plain text they come back character for character.
  desktop->SetPartnerCaption(Sjis("<b>x</b>　の発言"));
  desktop->AppendLogLine(Sjis("<b>x</b>　"), Sjis("<img src=\"x.png\">"));
  desktop->ShowReply(Sjis("<img src=\"x.png\">"));
  const QLabel* caption = desktop->Main().findChild<QLabel*>(QStringLiteral("Label1_2"));
  EXPECT_EQ(caption->textFormat(), Qt::PlainText);
  EXPECT_EQ(caption->text(), QStringLiteral("<b>x</b>　の発言"));
  // A log line is the name in full-width brackets, a full-width space and the words. The space
  // that pads the name stays inside the brackets.
  EXPECT_EQ(desktop->Main().LogLines(), QStringList{QStringLiteral("［<b>x</b>　］　<img src=\"x.png\">")});
  EXPECT_EQ(desktop->Main().findChild<QPlainTextEdit*>(QStringLiteral("Comptext"))->toPlainText(),
            QStringLiteral("<img src=\"x.png\">"));
  desktop->ClearLog();
  EXPECT_TRUE(desktop->Main().LogLines().isEmpty());
}

TEST_F(DesktopUiTest, StatusWindowShowsTheLineAndHides) {
  // The status window is made when first needed, so there is none before the first ShowStatus.
  // Hiding keeps the object, which is why it can still be asked afterwards.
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
  // Each line ends with CR LF, the last one included.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("［ぺちゃ］　こんにちは\r\n［たろう］　やあ\r\n"));
  ASSERT_NE(desktop->Status(), nullptr);
  // The copy is over when trigger returns. The text left in the hidden window shows that the
  // status was put up during the copy and taken down again.
  EXPECT_EQ(desktop->Status()->Text(), QStringLiteral("クリップボードに会話履歴をコピー中です"));
  EXPECT_FALSE(desktop->Status()->isVisible());
}

TEST_F(DesktopUiTest, QuestionsAnswerYesByDefaultAndNoOnEscape) {
  struct Case {
    Qt::Key key;
    bool answer;
  };
  for (const Case& c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
    // c is captured by reference, which holds because AskYesNo returns only after the dialog was
    // answered or the wait ran out, within the same turn of the loop.
    OnNextDialog([&c](QWidget& dialog) {
      const auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("終了？"));
      EXPECT_EQ(box->text(), QStringLiteral("ぺちゃりんを終了しますか？"));
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      QTest::keyClick(&dialog, c.key);
    });
    EXPECT_EQ(AskYesNo(Sjis("ぺちゃりんを終了しますか？"), Sjis("終了？")), c.answer) << c.key;
  }

  OnNextDialog([](QWidget& dialog) {
    // A notice differs from a question by its warning icon; Enter closes it, and ShowNotice checks
    // the event that follows.
    EXPECT_EQ(qobject_cast<QMessageBox*>(&dialog)->icon(), QMessageBox::Warning);
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  ShowNotice(Sjis("ファイルがオープンできません"), Sjis("オープンエラー"));
}

// The message boxes and the name dialog: a caption with its close button, nothing
// to minimize or maximize; moved to an icon by the window manager all the same, they
// come straight back, since the program waits on them.
TEST_F(DesktopUiTest, DialogsHaveOnlyACloseButtonAndComeBackFromAnIcon) {
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  // The answers themselves are dropped here, but the helpers still expect the right kind of event
  // after Escape: Answered, Continued and NameGiven in turn.
  const Case cases[] = {
      {"question", [this] { AskYesNo(Sjis("知識ファイルに学習結果を保存"), Sjis("会話学習する")); }},
      {"notice", [this] { ShowNotice(Sjis("知識が保存できませんでした"), Sjis("知識保存")); }},
      {"name dialog", [this] { AskText(Sjis("あなたの名前"), Sjis("ネームの設定"), Sjis("あなた")); }},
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
      // The restoring may come only with later events, so the state is waited for rather than read
      // at once.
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
    // Without clearing, the preset could stay beside the committed text and the result would not
    // be the typed name alone.
    line->clear();
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("たろう"));
    QCoreApplication::sendEvent(line, &event);
    QTest::keyClick(line, Qt::Key_Return);
  });
  EXPECT_EQ(AskText(Sjis("あなたの名前を入力して下さいね（４文字）"), Sjis("ネームの設定"), Sjis("あなた　")),
            Sjis("たろう"));

  OnNextDialog([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(AskText(Sjis("名前"), Sjis("ネームの設定"), Sjis("あなた　")), std::string());
}

TEST_F(DesktopUiTest, ChoosingAPartnerInTheWindow) {
  QFile list(folder.filePath(QStringLiteral("namelist.dat")));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  // The list has one partner a line, the name and the knowledge file with a comma between, in
  // Shift JIS with CR LF.
  list.write(QByteArray::fromStdString(Sjis("たろう,taro.dat\r\nはなこ,hanako.dat\r\n")));
  list.close();

  // Set before ChoosePartner, this runs inside its wait, when the partner window is already open.
  QTimer::singleShot(0, [this] {
    ASSERT_NE(desktop->Partner(), nullptr);
    EXPECT_TRUE(desktop->Partner()->isVisible());
    auto* entries = desktop->Partner()->findChild<QListWidget*>(QStringLiteral("List1"));
    EXPECT_EQ(entries->currentRow(), 0);
    // The first entry starts selected, so one Down reaches はなこ, whose file is expected below.
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::mouseClick(desktop->Partner()->findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
  });
  const Choice choice = ChoosePartner();
  EXPECT_TRUE(choice.chosen);
  // Names are padded with full-width spaces to four characters: はなこ has three and gets one.
  EXPECT_EQ(choice.partnerName, Sjis("はなこ　"));
  EXPECT_EQ(choice.knowledgeFilePath, appDir + "hanako.dat");
  EXPECT_EQ(desktop->Partner(), nullptr);
}

// The partner window's buttons, with the file dialog and the name dialog replaced.
class PartnerListEditTest : public DesktopUiTest {
 protected:
  void SetUp() override {
    // The base goes first, since the lines below need its folder and its desktop.
    DesktopUiTest::SetUp();
    ASSERT_TRUE(outside.isValid());
    Write(folder.filePath(QStringLiteral("namelist.dat")), list);
    Write(outside.filePath(QStringLiteral("pochi.dat")), source);
    // Both replacements call back before they return, so the whole command is over when the
    // button's click returns and the test can look at the list directly.
    desktop->chooseKnowledgeFile = [this](QWidget& parent,
                                          const std::function<void(const QString&)>& chosen) {
      EXPECT_EQ(&parent, desktop->Partner());
      // An empty path stands for a file dialog that was cancelled.
      chosen(chosenPath);
    };
    desktop->askPartnerName = [this](QWidget&, const QString& preset,
                                     const std::function<void(const std::optional<QString>&)>& named) {
      // Keeping the presets lets a test check both the name proposed and how many times it was
      // asked for.
      presets.append(preset);
      named(typedName);
    };
  }

  static void Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(bytes));
  }
  std::string Read(const QString& name) const {
    QFile file(folder.filePath(name));
    // The marker keeps a file that is absent apart from one that is empty.
    if (!file.open(QIODevice::ReadOnly)) return "(missing)";
    return file.readAll().toStdString();
  }

  // Runs act in the partner window while ChoosePartner waits, then chooses the selected entry.
  Choice ChooseAfter(std::function<void(PartnerWindow&, QListWidget&)> act) {
    QTimer::singleShot(0, [this, act] {
      PartnerWindow* window = desktop->Partner();
      ASSERT_NE(window, nullptr);
      auto* entries = window->findChild<QListWidget*>(QStringLiteral("List1"));
      act(*window, *entries);
      // Enter takes the entry selected at that moment, so the selection act leaves behind decides
      // which partner the returned Choice names.
      QTest::keyClick(entries, Qt::Key_Return);
    });
    return ChoosePartner();
  }

  QTemporaryDir outside;
  const std::string list = Sjis("ぺこ,peko.dat\r\nミケ,mike.dat\r\nホー先生,hoo.dat\r\n");
  const std::string source = Sjis("＠最初の挨拶\r\n　わん\r\n");
  // Built from outside when the fixture is made, so it has to be declared after that member.
  QString chosenPath = outside.filePath(QStringLiteral("pochi.dat"));
  std::optional<QString> typedName = QStringLiteral("ぽち");
  QStringList presets;
};

TEST_F(PartnerListEditTest, AnAddedPartnerIsSelectedAndChosen) {
  const Choice choice = ChooseAfter([this](PartnerWindow& window, QListWidget& entries) {
    // Offscreen, Qt matches no shortcut typed through QTest: the access key is
    // checked here, and typed under X in the desktop test.
    auto* add = window.findChild<QPushButton*>(QStringLiteral("Command2"));
    EXPECT_EQ(add->text(), QStringLiteral("相手を追加…(&A)"));
    EXPECT_EQ(add->shortcut(), QKeySequence(QStringLiteral("Alt+A")));
    add->click();
    // The three entries of the list and the new one, which goes last and is selected.
    ASSERT_EQ(window.EntryCount(), 4);
    EXPECT_EQ(entries.currentRow(), 3);
    EXPECT_EQ(entries.item(3)->text(), QStringLiteral("ぽち　　　　pochi.dat"));
    // The focus goes back from the button to the list, so the keyboard can choose the new partner
    // directly.
    EXPECT_EQ(window.focusWidget(), &entries);
  });
  // The name proposed is the file's name without its extension, and it was asked for once.
  EXPECT_EQ(presets, QStringList{QStringLiteral("pochi")});
  EXPECT_TRUE(choice.chosen);
  // ぽち is padded to four characters with two full-width spaces. The entry in the window shows four
  // spaces, the two of the padding and two that separate the name from the file.
  EXPECT_EQ(choice.partnerName, Sjis("ぽち　　"));
  EXPECT_EQ(choice.knowledgeFilePath, appDir + "pochi.dat");
  // The lines already there stay byte for byte, and the new name is written without its padding.
  EXPECT_EQ(Read(QStringLiteral("namelist.dat")), list + Sjis("ぽち,pochi.dat\r\n"));
  EXPECT_EQ(Read(QStringLiteral("pochi.dat")), source);
  // The list the next conversation reads holds it as the window did.
  EXPECT_EQ(program::EntryText(knowledge::ReadPartnerList(appDir).partners.back()),
            Sjis("ぽち　　　　pochi.dat"));
}

TEST_F(PartnerListEditTest, CancellingEitherDialogChangesNothing) {
  struct Case {
    const char* name;
    QString path;
    std::optional<QString> typed;
  };
  // Both cases are built before the first turn, so the second still holds the original chosenPath
  // although the first turn empties that member.
  for (const Case& c : {Case{"no file chosen", QString(), QStringLiteral("ぽち")},
                        Case{"no name given", chosenPath, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    chosenPath = c.path;
    typedName = c.typed;
    const Choice choice = ChooseAfter([](PartnerWindow& window, QListWidget& entries) {
      QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
      EXPECT_EQ(window.EntryCount(), 3);
      EXPECT_EQ(entries.currentRow(), 0);
    });
    EXPECT_EQ(choice.knowledgeFilePath, appDir + "peko.dat");
    EXPECT_EQ(Read(QStringLiteral("namelist.dat")), list);
    // The knowledge file is not copied into the folder before both dialogs are answered; a copy
    // made earlier would be left behind by a cancelled name.
    EXPECT_EQ(Read(QStringLiteral("pochi.dat")), "(missing)");
  }
}

TEST_F(PartnerListEditTest, ARemovedPartnerLeavesTheListButNotItsFile) {
  // The file has to exist beforehand for the check at the end to show that removing the partner
  // left it alone.
  Write(folder.filePath(QStringLiteral("mike.dat")), source);
  const auto press = [](Qt::Key key) { return [key](QMessageBox& box) { QTest::keyClick(&box, key); }; };
  struct Case {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    std::string after;
    // The file of the entry on row 1 afterwards: ミケ when it was kept, ホー先生 when it was removed and
    // the next entry moved up. The removing case comes last because it changes the list file the
    // others start from.
    const char* chosen;
  };
  // Enter answers いいえ: a removal is only done when asked for.
  for (const Case& c : {Case{"Enter keeps it", press(Qt::Key_Return), list, "mike.dat"},
                        Case{"Escape keeps it", press(Qt::Key_Escape), list, "mike.dat"},
                        Case{"Yes takes it off", [](QMessageBox& box) { box.buttons().front()->click(); },
                             Sjis("ぺこ,peko.dat\r\nホー先生,hoo.dat\r\n"), "hoo.dat"}}) {
    SCOPED_TRACE(c.name);
    const Choice choice = ChooseAfter([&c](PartnerWindow& window, QListWidget& entries) {
      QTest::keyClick(&entries, Qt::Key_Down);
      OnNextDialog([&c](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("相手を外す"));
        EXPECT_TRUE(qobject_cast<QMessageBox*>(&dialog)->text().startsWith(
            QStringLiteral("ミケを一覧から外しますか？")));
        auto& box = *qobject_cast<QMessageBox*>(&dialog);
        // The click on Yes goes by position, so the first button is checked to be はい before the
        // answer is given.
        ASSERT_EQ(box.buttons().front()->text(), QStringLiteral("はい(&Y)"));
        c.answer(box);
      });
      auto* remove = window.findChild<QPushButton*>(QStringLiteral("Command3"));
      EXPECT_EQ(remove->shortcut(), QKeySequence(QStringLiteral("Alt+R")));
      remove->click();
      // The question opens without waiting; its answer comes from the event loop.
      EXPECT_TRUE(test::WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
      // The entry after it takes its place in the selection.
      EXPECT_EQ(entries.currentRow(), 1);
    });
    EXPECT_EQ(Read(QStringLiteral("namelist.dat")), c.after);
    EXPECT_EQ(choice.knowledgeFilePath, appDir + c.chosen);
    EXPECT_EQ(Read(QStringLiteral("mike.dat")), source);
  }
}

TEST_F(PartnerListEditTest, TheLastPartnerCannotBeRemoved) {
  // A window of its own is enough here, since the button follows the number of entries without a
  // desktop or a program behind it.
  PartnerWindow window;
  window.AddEntry({Sjis("ぺこ　　"), "peko.dat", "peko.dat"});
  window.SelectEntry(0);
  auto* remove = window.findChild<QPushButton*>(QStringLiteral("Command3"));
  EXPECT_EQ(remove->text(), QStringLiteral("相手を外す(&R)"));
  EXPECT_FALSE(remove->isEnabled());
  window.AddEntry({Sjis("ミケ　　"), "mike.dat", "mike.dat"});
  EXPECT_TRUE(remove->isEnabled());
  // With two entries the button is enabled; taking off row 1 leaves one, which disables it again
  // and keeps row 0 selected.
  window.RemoveEntry(1);
  EXPECT_FALSE(remove->isEnabled());
  EXPECT_EQ(window.SelectedIndex(), 0);
}

// What the conversation learnt, taken back through the window of the menu.
TEST_F(DesktopUiTest, AForgottenLineIsNotSavedNorIsTheCategoryMadeForIt) {
  const std::string original = Sjis("＠最初の挨拶\r\n　やあ\r\nラーメン\r\n　おいしい\r\n");
  // Writes the same starting file under the given name, learns into it, optionally forgets one
  // line through the window, saves, and returns the saved bytes. Two runs can then be compared
  // whole.
  auto run = [&](const std::string& name, bool learnCurry, bool forgetThroughWindow) {
    const std::string path = appDir + name;
    QFile out(QString::fromStdString(path));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(original));
    out.close();
    knowledge::KnowledgeBase partner;
    knowledge::KnowledgeFile file;
    program::LoadKnowledge(file, partner, path);
    partner.LearnResponse(Sjis("＠最初の挨拶"), Sjis("こんにちは"));
    // カレー is not in the starting file, so learning this line also makes its category, which must
    // go too when the line is forgotten.
    if (learnCurry) partner.LearnResponse(Sjis("カレー"), Sjis("カレーはからい"));
    partner.AddResponse(Sjis("＠受け流し"), Sjis("そうだったの"));
    partner.LearnResponse(Sjis("ラーメン"), Sjis("みそがいい"));
    // The program's answers, on this store.
    answer = [&partner](const program::Event& event) {
      program::Step step;
      if (const auto* forget = std::get_if<program::ForgetAsked>(&event))
        step.forgotten = conversation::ForgetLearnt(partner, forget->line);
      // Read after the forgetting above, so the list sent back to the window already lacks the
      // line.
      step.learnt = conversation::LearntSoFar(partner);
      return step;
    };
    if (forgetThroughWindow) {
      QTimer::singleShot(0, [this] {
        LearntWindow* window = desktop->Learnt();
        ASSERT_NE(window, nullptr);
        auto* lines = window->findChild<QTreeWidget*>(QStringLiteral("LearntList"));
        // Four lines were put into the store, but the one given through AddResponse does not count
        // as learnt.
        ASSERT_EQ(lines->topLevelItemCount(), 3);
        // Newest first; the tag's default is no learning.
        EXPECT_EQ(lines->topLevelItem(0)->text(0), QStringLiteral("ラーメン"));
        EXPECT_EQ(lines->topLevelItem(1)->text(1), QStringLiteral("カレーはからい"));
        // The tag in words, its spelling at hand.
        EXPECT_EQ(lines->topLevelItem(2)->text(0), QStringLiteral("はじめのあいさつ"));
        EXPECT_EQ(lines->topLevelItem(2)->toolTip(0), QStringLiteral("＠最初の挨拶"));
        // Down goes from the newest line, ラーメン, to カレー, and Delete asks to forget that one. こんにちは
        // then moves up from row 2 to row 1.
        QTest::keyClick(lines, Qt::Key_Down);
        QTest::keyClick(lines, Qt::Key_Delete);
        EXPECT_EQ(lines->topLevelItemCount(), 2);
        EXPECT_EQ(lines->topLevelItem(1)->text(1), QStringLiteral("こんにちは"));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
      });
      desktop->Main().findChild<QAction*>(QStringLiteral("menu_learnt"))->trigger();
      // The answering function refers to partner, a local of this run, so the window has to be
      // gone before the run ends.
      EXPECT_TRUE(test::WaitUntil([this] { return desktop->Learnt() == nullptr; }));
    }
    EXPECT_TRUE(program::SaveKnowledge(file, partner, path).keptAll);
    QFile saved(QString::fromStdString(path));
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
    return saved.readAll().toStdString();
  };
  desktop->ShowMainWindow();
  // Learning カレー and forgetting it must give the same bytes as never learning it; the other learnt
  // lines are alike in both runs.
  const std::string forgot = run("forgot.dat", true, true);
  EXPECT_EQ(forgot, run("never.dat", false, false));
  EXPECT_EQ(forgot.find(Sjis("カレー")), std::string::npos);
}

TEST_F(DesktopUiTest, AboutBoxFromTheMenuDisablesTheMainWindow) {
  desktop->ShowMainWindow();
  desktop->Main().findChild<QAction*>(QStringLiteral("menu_about"))->trigger();
  ASSERT_NE(desktop->About(), nullptr);
  EXPECT_TRUE(desktop->About()->isVisible());
  // The box blocks the main window by disabling it, so closing the box has to enable it again, or
  // the user could type nothing more.
  EXPECT_FALSE(desktop->Main().isEnabled());
  QTest::keyClick(desktop->About()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::Key_Return);
  EXPECT_FALSE(desktop->About()->isVisible());
  EXPECT_TRUE(desktop->Main().isEnabled());
}

TEST_F(DesktopUiTest, HelpQuitWithoutHelpOpensNothing) {
  // Quitting the help must not create a help window just to close it.
  desktop->ShowHelp(HelpQuit, appDir + "pecha01.hlp");
  EXPECT_EQ(desktop->Help(), nullptr);
  desktop->Main().findChild<QAction*>(QStringLiteral("help_idx"))->trigger();
  ASSERT_NE(desktop->Help(), nullptr);
  // The folder holds no help file, so the window opens with its message about the missing file
  // instead of a topic.
  EXPECT_TRUE(desktop->Help()->ShowsMissingFile());
  desktop->ShowHelp(HelpQuit, appDir + "pecha01.hlp");
  EXPECT_FALSE(desktop->Help()->isVisible());
}

TEST_F(DesktopUiTest, AScreenStaysItsTimeThenTheRunGoesOn) {
  desktop->ShowTitleScreen();
  ASSERT_NE(desktop->TitleScreen(), nullptr);
  EXPECT_TRUE(desktop->TitleScreen()->isVisible());
  QElapsedTimer timer;
  timer.start();
  program::Wait wait;
  wait.kind = program::Wait::Kind::Time;
  wait.seconds = 0.2;
  const std::optional<program::Event> over = Await(wait);
  EXPECT_TRUE(over && std::holds_alternative<program::Continued>(*over));
  // The wait asked for is 200 ms; the limit of 150 lets a timer that fires slightly early pass,
  // while a wait that is skipped still fails.
  EXPECT_GE(timer.elapsed(), 150);
  desktop->CloseTitleScreen();
  EXPECT_EQ(desktop->TitleScreen(), nullptr);
}

TEST_F(DesktopUiTest, ProgramDirectoryEndsWithTheSeparator) {
  const std::string directory = desktop->DataDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  // QTemporaryDir gives its path without a closing slash, so exactly one is added. Paths made as
  // appDir + name depend on it.
  EXPECT_EQ(QString::fromStdString(directory), folder.path() + QStringLiteral("/"));
}

}  // namespace
}  // namespace pecharin::ui
