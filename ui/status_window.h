// SPDX-License-Identifier: MIT
#pragma once

#include <QCloseEvent>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace pecharin::ui {

// The status window (`Form2`): one centred line while a file operation runs. It takes
// no input; the program shows and hides it.
class StatusWindow : public QWidget {
 public:
  StatusWindow();

  // Shows the window, then sets its line, and paints it at once: the operation that
  // follows processes no events.
  void ShowText(const QString& text);
  QString Text() const { return label_->text(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* label_ = nullptr;
  bool centred_ = false;
};

}  // namespace pecharin::ui
