// SPDX-License-Identifier: MIT
// The dialogs of the menu commands and of the partner window's buttons, Qt's own:
// they open without waiting, and the run ends cleanly when the main window is
// closed, or an ending signal comes, while one of them is open.
#include "program/flow.h"
#include "program/sequence.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/qt_application.h"
#include "ui/desktop_ui.h"
#include "ui/ending_signals_watcher.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace pecharin::ui {
namespace {

using test::Sjis;

class FixedClock : public conversation::Clock {
 public:
  conversation::LocalTime LocalNow() override { return {2026, 12, 20, 15, 4}; }
};

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The modal dialog of that class and object name when it is the one open, else nullptr.
template <typename Dialog>
Dialog* Open(const char* objectName = nullptr) {
  auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible()) return nullptr;
  if (objectName != nullptr && dialog->objectName() != QLatin1String(objectName)) return nullptr;
  return dialog;
}

QMessageBox* OpenMessageBox(const QString& title) {
  QMessageBox* box = Open<QMessageBox>();
  return box != nullptr && box->windowTitle() == title ? box : nullptr;
}

class CommandDialogsTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(outside.isValid());
    WriteFile(folder.filePath(QStringLiteral("namelist.dat")),
              QByteArray::fromStdString(Sjis("みき,miki.dat\r\nぺこ,peko.dat\r\n")));
    WriteFile(folder.filePath(QStringLiteral("miki.dat")), original);
    WriteFile(outside.filePath(QStringLiteral("pochi.dat")),
              QByteArray::fromStdString(Sjis("＠最初の挨拶\r\n　わん\r\n")));
    status.reset();
    desktop = std::make_unique<DesktopUi>(folder.path());
    desktop->onEnd = [this](int ended) { status = ended; };
    const std::string appDir = desktop->DataDirectory();
    program = std::make_unique<program::Program>(program::Setup{1, appDir, appDir}, clock, picks);
    desktop->Run(*program);
  }

  void TearDown() override {
    desktop.reset();
    program.reset();
  }

  // The name given, up to the partner window.
  void ToThePartnerWindow() {
    ASSERT_TRUE(test::WaitUntil([] { return Open<QInputDialog>("NameDialog") != nullptr; }, 5000));
    QTest::keyClick(Open<QInputDialog>(), Qt::Key_Return);
    ASSERT_TRUE(
        test::WaitUntil([this] { return desktop->Partner() != nullptr && desktop->Partner()->isVisible(); }));
  }

  // The first partner chosen, Yes to the save question, and a line said.
  void IntoTheConversation() {
    ToThePartnerWindow();
    desktop->Partner()->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_TRUE(test::WaitUntil([] { return OpenMessageBox(QStringLiteral("会話学習する")) != nullptr; }));
    QTest::keyClick(Open<QMessageBox>(), Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([this] { return desktop->Main().LogLines().size() == 1; }));
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromStdString(said));
    QCoreApplication::sendEvent(&desktop->Main().Input(), &typed);
    QTest::keyClick(&desktop->Main().Input(), Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([this] { return desktop->Main().LogLines().size() == 3; }));
  }

  // The partner window's add button, up to the file dialog.
  QFileDialog* OpenTheKnowledgeFileDialog() {
    desktop->Partner()->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    // The button's handler is over: the dialog does not wait in a loop of its own.
    QFileDialog* dialog = Open<QFileDialog>("KnowledgeFileDialog");
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }

  // The file chosen in it, up to the name dialog.
  QInputDialog* ChooseThenName(const QString& path) {
    QFileDialog* files = OpenTheKnowledgeFileDialog();
    if (files == nullptr) return nullptr;
    files->selectFile(path);
    static_cast<QDialog*>(files)->accept();
    EXPECT_TRUE(test::WaitUntil([] { return Open<QInputDialog>("PartnerNameDialog") != nullptr; }));
    return Open<QInputDialog>("PartnerNameDialog");
  }

  QTemporaryDir folder;
  QTemporaryDir outside;
  const QByteArray original = QByteArray::fromStdString(
      Sjis("＠最初の挨拶\r\n　こんにちは、みきです\r\n＠最後の挨拶\r\n　またね\r\n"));
  const std::string said = "ねこがすき";
  FixedClock clock;
  test::ScriptedPicks picks{0.0};
  std::unique_ptr<DesktopUi> desktop;
  std::unique_ptr<program::Program> program;
  std::optional<int> status;
};

TEST_F(CommandDialogsTest, APartnerAddedThroughQtsOwnDialogsIsListedAndAFailureIsTold) {
  ToThePartnerWindow();
  QInputDialog* name = ChooseThenName(outside.filePath(QStringLiteral("pochi.dat")));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(name->textValue(), QStringLiteral("pochi"));
  name->setTextValue(QStringLiteral("ぽち"));
  name->accept();
  auto* entries = desktop->Partner()->findChild<QListWidget*>(QStringLiteral("List1"));
  ASSERT_TRUE(test::WaitUntil([entries] { return entries->count() == 3; }));
  EXPECT_EQ(entries->item(2)->text(), QStringLiteral("ぽち　　　　pochi.dat"));
  EXPECT_EQ(entries->currentRow(), 2);

  // A file that is gone by the time the name is given is told, over the partner window.
  WriteFile(outside.filePath(QStringLiteral("gone.dat")), original);
  name = ChooseThenName(outside.filePath(QStringLiteral("gone.dat")));
  ASSERT_NE(name, nullptr);
  QFile::remove(outside.filePath(QStringLiteral("gone.dat")));
  name->accept();
  ASSERT_TRUE(test::WaitUntil([] { return OpenMessageBox(QStringLiteral("相手の追加")) != nullptr; }));
  QMessageBox* notice = Open<QMessageBox>();
  EXPECT_EQ(notice->text(), QStringLiteral("選んだファイルが読めません"));
  EXPECT_EQ(notice->icon(), QMessageBox::Warning);
  EXPECT_EQ(notice->parentWidget(), desktop->Partner());
  QTest::keyClick(notice, Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(entries->count(), 3);
}

// Each dialog left open while the run ends, by the main window closed or by an
// ending signal: the run ends with status 0, no window stays, the knowledge is
// saved exactly when the save question was answered Yes, and the dialog's own
// command does nothing more.
TEST_F(CommandDialogsTest, TheRunEndsCleanlyWhileADialogOfACommandIsOpen) {
  struct Case {
    const char* name;
    bool inConversation;  // else in the partner window
    std::function<QWidget*(CommandDialogsTest&)> open;
  };
  const Case cases[] = {
      {"the knowledge file dialog", false,
       [](CommandDialogsTest& t) { return t.OpenTheKnowledgeFileDialog(); }},
      {"the partner name dialog", false,
       [](CommandDialogsTest& t) {
         return t.ChooseThenName(t.outside.filePath(QStringLiteral("pochi.dat")));
       }},
      {"the notice of a partner not added", false,
       [](CommandDialogsTest& t) -> QWidget* {
         QInputDialog* name = t.ChooseThenName(t.outside.filePath(QStringLiteral("pochi.dat")));
         if (name == nullptr) return nullptr;
         QFile::remove(t.outside.filePath(QStringLiteral("pochi.dat")));
         name->accept();
         test::WaitUntil([] { return OpenMessageBox(QStringLiteral("相手の追加")) != nullptr; });
         return OpenMessageBox(QStringLiteral("相手の追加"));
       }},
      {"the question of removing a partner", false,
       [](CommandDialogsTest& t) -> QWidget* {
         t.desktop->Partner()->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
         return OpenMessageBox(QStringLiteral("相手を外す"));
       }},
      {"the file dialog of saving the conversation", true,
       [](CommandDialogsTest& t) -> QWidget* {
         t.desktop->Main().findChild<QAction*>(QStringLiteral("menu_save"))->trigger();
         return Open<QFileDialog>("SaveDialog");
       }},
      {"the notice of a conversation not saved", true,
       [](CommandDialogsTest& t) -> QWidget* {
         t.desktop->Main().findChild<QAction*>(QStringLiteral("menu_save"))->trigger();
         QFileDialog* files = Open<QFileDialog>("SaveDialog");
         if (files == nullptr) return nullptr;
         files->selectFile(t.outside.filePath(QStringLiteral("no such folder/みき.txt")));
         static_cast<QDialog*>(files)->accept();
         test::WaitUntil([] { return OpenMessageBox(QStringLiteral("会話の保存")) != nullptr; });
         return OpenMessageBox(QStringLiteral("会話の保存"));
       }},
  };
  for (const Case& c : cases) {
    for (const bool bySignal : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bySignal ? ", ending signal" : ", main window closed"));
      TearDown();
      SetUp();
      if (c.inConversation) {
        IntoTheConversation();
      } else {
        ToThePartnerWindow();
      }
      QPointer<QWidget> dialog = c.open(*this);
      ASSERT_FALSE(dialog.isNull());
      EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);

      std::unique_ptr<EndingSignalsWatcher> watcher;
      if (bySignal) {
        watcher = std::make_unique<EndingSignalsWatcher>([this] { desktop->Send(program::WindowClosed{}); });
        // Once caught, the signal stays told for the rest of the process: later
        // watchers see it at once, as this one does.
        std::raise(SIGTERM);
      } else {
        desktop->Main().close();
      }
      ASSERT_TRUE(test::WaitUntil([this] { return status.has_value(); }, 10000));
      EXPECT_EQ(*status, 0);
      QCoreApplication::processEvents();
      EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
      for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible())
            << window->metaObject()->className() << " " << window->objectName().toStdString();
      const QByteArray after = ReadFile(folder.filePath(QStringLiteral("miki.dat")));
      EXPECT_EQ(after.contains(QByteArray::fromStdString(Sjis(said))), c.inConversation);
      if (!c.inConversation) {
        EXPECT_EQ(after, original);
      }
      // Nothing was added, removed or written by the dialog's command.
      EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("namelist.dat"))),
                QByteArray::fromStdString(Sjis("みき,miki.dat\r\nぺこ,peko.dat\r\n")));
      EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("pochi*")}), QStringList{});
      watcher.reset();
    }
  }
}

}  // namespace
}  // namespace pecharin::ui
