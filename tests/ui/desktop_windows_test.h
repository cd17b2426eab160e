// SPDX-License-Identifier: MIT
// The desktop's windows as the program's steps open them, for the window tests: a
// test sets up its folder and makes the DesktopUi; these answer its dialogs.
#pragma once

#include <gtest/gtest.h>

#include "program/flow.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/qt_application.h"
#include "ui/desktop_ui.h"

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace pecharin::ui {

class DesktopWindowsTest : public ::testing::Test {
 protected:
  void TearDown() override { desktop.reset(); }

  // The desktop's dialogs, opened as a step opens them, and events processed until
  // the dialog is answered.
  void AnswerDialog(const std::function<void()>& open) {
    open();
    EXPECT_TRUE(test::WaitUntil([this] { return desktop->Dialog() == nullptr; }, 5000));
  }
  void AskYesNo(const std::string& text, const std::string& title) {
    AnswerDialog([&] { desktop->OpenQuestion(program::Question::Quit, text, title); });
  }
  void ShowNotice(const std::string& text, const std::string& title) {
    AnswerDialog([&] { desktop->OpenNotice(text, title); });
  }
  void AskText(const std::string& prompt, const std::string& title, const std::string& preset) {
    AnswerDialog([&] { desktop->OpenNameDialog(prompt, title, preset); });
  }
  // The partner window of two partners.
  void ShowTwoPartners() {
    desktop->ShowPartnerWindow(
        {{test::Sjis("ぺこ　　"), "peko.dat", "peko.dat"}, {test::Sjis("ふー　　"), "hoo.dat", "hoo.dat"}});
  }

  // Runs look on the dialog that the next modal call opens, then closes it.
  static void OnNextDialog(std::function<void(QDialog&)> look) {
    QTimer::singleShot(0, [look] {
      QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_FALSE(dialog.isNull());
      look(*dialog);
      dialog->reject();
    });
  }

  QTemporaryDir folder;
  std::unique_ptr<DesktopUi> desktop;
};

}  // namespace pecharin::ui
