// SPDX-License-Identifier: MIT
// One QApplication for all window tests, made before the first test and destroyed
// after the last.
#include "tests/ui/qt_application.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

namespace pecharin::test {

namespace {

// Keeps one QApplication alive for the whole run through a googletest global environment, and
// gives the tests helpers for waiting and double-clicking. The environment is registered during
// static initialization, before the tests run. The helpers work only between its SetUp and
// TearDown.
class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    // QApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "pecharin_ui_test";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace

bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    // One last check, in case the condition came true during the final wait.
    if (timer.elapsed() > milliseconds) return done();
    QTest::qWait(10);
  }
  return true;
}

void DoubleClick(QWidget* widget, QPoint position) {
  QTest::mousePress(widget, Qt::LeftButton, {}, position);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
  QTest::mousePress(widget, Qt::LeftButton, {}, position);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
}

}  // namespace pecharin::test
