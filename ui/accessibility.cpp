// SPDX-License-Identifier: MIT
#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace pecharin::ui {

void SetAccessibleTexts(QWidget& widget, const QString& name, const QString& description) {
  widget.setAccessibleName(name);
  widget.setAccessibleDescription(description);
}

void NameScrollBars(QAbstractScrollArea& area, const QString& what) {
  SetAccessibleTexts(*area.verticalScrollBar(), QStringLiteral("縦のスクロールバー"),
                     QStringLiteral("%1を上下に動かします").arg(what));
  SetAccessibleTexts(*area.horizontalScrollBar(), QStringLiteral("横のスクロールバー"),
                     QStringLiteral("%1を左右に動かします").arg(what));
}

namespace {

QString IconName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Question:
      return QStringLiteral("質問");
    case QMessageBox::Warning:
      return QStringLiteral("注意");
    case QMessageBox::Critical:
      return QStringLiteral("エラー");
    default:
      return QStringLiteral("お知らせ");
  }
}

// A button's name is its caption; the description says what pressing it answers.
void DescribeButtons(const QList<QAbstractButton*>& buttons) {
  for (QAbstractButton* button : buttons) {
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    button->setAccessibleDescription(QStringLiteral("「%1」と答えます").arg(caption));
  }
}

}  // namespace

void DescribeMessageBox(QMessageBox& box) {
  // The box is announced by its title and this description when it opens.
  box.setAccessibleDescription(box.text());
  // Qt's own parts of the box have no other handle than their object names.
  if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
    SetAccessibleTexts(*icon, IconName(box.icon()), QStringLiteral("メッセージの種類を示す絵"));
  }
  if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    text->setAccessibleDescription(QStringLiteral("メッセージの本文"));
  }
  DescribeButtons(box.buttons());
}

void DescribeNameDialog(QInputDialog& dialog) {
  const QString prompt = dialog.labelText();
  dialog.setAccessibleDescription(prompt);
  if (auto* field = dialog.findChild<QLineEdit*>()) {
    SetAccessibleTexts(*field, prompt, QStringLiteral("ここに入力して OK を押します"));
  }
  if (auto* label = dialog.findChild<QLabel*>())
    label->setAccessibleDescription(QStringLiteral("入力欄の説明"));
  DescribeButtons(dialog.findChildren<QAbstractButton*>());
}

}  // namespace pecharin::ui
