// SPDX-License-Identifier: MIT
// Key presses in the main window's input box on the offscreen platform: the cost of
// a key in a line at the limit, against lines the box no longer takes.
#include "text/limits.h"
#include "ui/main_window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QApplication>
#include <QTest>

namespace {

using pecharin::ui::MainWindow;

// A line of length characters of kana and latin words in the input box, the caret at
// its end; put in directly, so that it may be longer than anyone can type there.
void PutLine(MainWindow& window, int length) {
  const QString unit = QStringLiteral("ラーメンがすきです abc、");
  QString line;
  while (line.size() < length) line += unit;
  line.truncate(length);
  window.Input().setPlainText(line);
  window.Input().moveCursor(QTextCursor::End);
  QCoreApplication::processEvents();
}

// One key typed and taken back, in a line the box takes.
void BM_KeyAndBackspace(benchmark::State& state) {
  MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("no window");
  PutLine(window, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QTest::keyClick(&window.Input(), Qt::Key_B);
    QTest::keyClick(&window.Input(), Qt::Key_Backspace);
    QCoreApplication::processEvents();
  }
  state.counters["chars"] = static_cast<double>(window.Input().toPlainText().size());
}
BENCHMARK(BM_KeyAndBackspace)
    ->Arg(100)
    ->Arg(static_cast<int>(pecharin::text::MaxLineChars) - 1)
    ->Unit(benchmark::kMillisecond);

// Two edits, a Backspace and its undo, in lines longer than the box takes: what each
// key cost before the limit, since the box lays its whole line out anew on every edit.
void BM_BackspaceAndUndo(benchmark::State& state) {
  MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("no window");
  PutLine(window, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QTest::keyClick(&window.Input(), Qt::Key_Backspace);
    QTest::keyClick(&window.Input(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
  }
  state.counters["chars"] = static_cast<double>(window.Input().toPlainText().size());
}
BENCHMARK(BM_BackspaceAndUndo)
    ->Arg(static_cast<int>(pecharin::text::MaxLineChars))
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

// A key refused at the limit, with the notice already up.
void BM_KeyRefusedAtTheLimit(benchmark::State& state) {
  MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("no window");
  window.Input().setPlainText(QString(static_cast<int>(pecharin::text::MaxLineChars), QChar(0x3042)));
  window.Input().moveCursor(QTextCursor::End);
  QTest::keyClick(&window.Input(), Qt::Key_B);
  for (auto _ : state) {
    QTest::keyClick(&window.Input(), Qt::Key_B);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_KeyRefusedAtTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
