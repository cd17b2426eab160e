// SPDX-License-Identifier: MIT
#include "ui/ending_signals_watcher.h"

#include "program/ending_signals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

namespace pecharin::ui {

EndingSignalsWatcher::EndingSignalsWatcher(std::function<void()> close, QObject* parent)
    : QObject(parent), close_(std::move(close)) {
  const int fd = program::CatchEndingSignals();
  if (fd < 0) return;
  notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    // The pipe stays readable: once is all it says.
    notifier_->setEnabled(false);
    CloseWhenNoDialogWaits();
  });
}

void EndingSignalsWatcher::CloseWhenNoDialogWaits() {
  if (QWidget* dialog = QApplication::activeModalWidget()) {
    connect(dialog, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &EndingSignalsWatcher::CloseWhenNoDialogWaits); });
    // Dismissed as by Escape or its frame's close button.
    dialog->close();
    return;
  }
  close_();
}

}  // namespace pecharin::ui
