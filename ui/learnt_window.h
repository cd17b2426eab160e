// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/learnt_lines.h"

#include <functional>
#include <vector>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace pecharin::ui {

// What the conversation has learnt so far, newest first, each line under the
// keyword it was learnt for. A line forgotten here leaves the partner as if it had
// never learnt it, and the save at the end of the conversation writes the rest.
class LearntWindow : public QDialog {
 public:
  using Source = std::function<std::vector<conversation::LearntLine>()>;
  using Forget = std::function<bool(const conversation::LearntLine&)>;

  LearntWindow(QWidget* parent, Source source, Forget forget);

  // Forgets the selected line; the next one is selected then.
  void ForgetSelected();
  int LineCount() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refill(int select);

  Source source_;
  Forget forget_;
  std::vector<conversation::LearntLine> lines_;
  QLabel* caption_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QPushButton* forgetButton_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace pecharin::ui
