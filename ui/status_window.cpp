// SPDX-License-Identifier: MIT
#include "ui/status_window.h"

#include "ui/accessibility.h"
#include "ui/placement.h"

namespace pecharin::ui {

namespace {

constexpr int ClientWidth = 3810;
constexpr int ClientHeight = 990;
constexpr int LabelTop = 360;

}  // namespace

StatusWindow::StatusWindow() : QWidget(nullptr, SecondaryWindowFlags(false)) {
  setObjectName(QStringLiteral("Form2"));
  RefuseMinimizing(*this);
  setWindowTitle(QStringLiteral("ステータス表示"));
  SetFixedClientSize(*this, ClientWidth, ClientHeight);
  setPalette(WithoutDisabledLook(palette()));
  setEnabled(false);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAccessibleDescription(QStringLiteral("ぺちゃりんがいましていることを示します"));

  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignCenter);
  label_->move(Px(1830), Px(LabelTop));
  // Read as the line it shows.
  label_->setAccessibleDescription(QStringLiteral("いましていること"));
}

void StatusWindow::ShowText(const QString& text) {
  if (!centred_) {
    CenterOnScreen(*this);
    centred_ = true;
  }
  show();
  raise();
  label_->setText(text);
  label_->adjustSize();
  // The line grows about the window's centre.
  label_->move((width() - label_->width()) / 2, Px(LabelTop));
  repaint();
}

void StatusWindow::closeEvent(QCloseEvent* event) {
  // The program only ever hides it; a close comes from the frame and is refused.
  event->ignore();
}

}  // namespace pecharin::ui
