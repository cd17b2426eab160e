// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QObject>

class QSocketNotifier;

namespace pecharin::ui {

// Ends the desktop program on SIGINT, SIGHUP and SIGTERM the way closing its main
// window does: close is called once, from the event loop, after any dialog waiting
// for an answer has been dismissed and is gone (it is a window the end takes down,
// and its own loop is still on the stack). Signals after the first change nothing.
class EndingSignalsWatcher : public QObject {
 public:
  explicit EndingSignalsWatcher(std::function<void()> close, QObject* parent = nullptr);

 private:
  void CloseWhenNoDialogWaits();

  std::function<void()> close_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pecharin::ui
