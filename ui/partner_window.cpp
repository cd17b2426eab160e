// SPDX-License-Identifier: MIT
#include "ui/partner_window.h"

#include "text/fixed_texts.h"
#include "ui/accessibility.h"
#include "ui/fonts.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

#include <algorithm>

#include <QByteArray>
#include <QKeyEvent>

namespace pecharin::ui {

namespace {

// Lengths here are twips, which Px turns into pixels at 15 to one, rounded to the nearest: 2850
// gives 190 and the height of 3645 gives 243.
constexpr int ClientWidth = 2850;
// The list and its button, then the buttons that change the list, one under the
// other in the button's column: side by side their captions would not fit.
constexpr int ClientHeight = 3645;
// Centres the buttons: 315 + 2220 = 2535, which leaves 315 of the 2850 on the right as well.
constexpr int ButtonLeft = 315;
constexpr int ButtonWidth = 2220;
// The add button ends at 2760 + 375 = 3135, one pixel above the remove button, which ends at 3525
// and leaves 120 below it, the same margin as around the list.
constexpr int AddTop = 2760;
constexpr int RemoveTop = 3150;
constexpr int EditButtonHeight = 375;
// Item data slot for the entry's original bytes. EntryText reads them from here, since the
// displayed text has been through a conversion.
constexpr int EntryBytesRole = Qt::UserRole;

}  // namespace

PartnerWindow::PartnerWindow() : QWidget(nullptr, SecondaryWindowFlags(false)) {
  setObjectName(QStringLiteral("Form4"));
  RefuseMinimizing(*this);
  setWindowTitle(ToQString(text::PartnerWindowTitle.sjis));
  SetFixedClientSize(*this, ClientWidth, ClientHeight);
  setAccessibleDescription(QStringLiteral("会話の相手を一覧から選びます"));

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  list_->setFont(MinchoFont(9.75));
  // Rows keep the order of the AddEntry calls, so an index handed to the callbacks stays in step
  // with that order.
  list_->setSortingEnabled(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setGeometry(Px(120), Px(120), Px(2640), Px(1980));
  // The filter sees the list's keys before the list does, which lets eventFilter take Enter and
  // Delete.
  list_->installEventFilter(this);
  SetAccessibleTexts(*list_, QStringLiteral("会話の相手"),
                     QStringLiteral("上下の矢印キーで相手を選び、Enter で決めます"));
  NameScrollBars(*list_, QStringLiteral("会話の相手の一覧"));

  choose_ = new QPushButton(QStringLiteral("この人に決めた(&O)"), this);
  choose_->setObjectName(QStringLiteral("Command1"));
  choose_->setFont(MinchoFont(9));
  choose_->setGeometry(Px(ButtonLeft), Px(2205), Px(ButtonWidth), Px(435));
  // Enter on the focused button presses it.
  choose_->setAutoDefault(true);
  NameByCaption(*choose_);
  choose_->setAccessibleDescription(QStringLiteral("一覧で選んだ相手と会話を始めます"));

  add_ = new QPushButton(QStringLiteral("相手を追加…(&A)"), this);
  add_->setObjectName(QStringLiteral("Command2"));
  add_->setFont(MinchoFont(9));
  add_->setGeometry(Px(ButtonLeft), Px(AddTop), Px(ButtonWidth), Px(EditButtonHeight));
  add_->setAutoDefault(true);
  NameByCaption(*add_);
  add_->setAccessibleDescription(QStringLiteral("知識ファイルを選んで、新しい相手を一覧に加えます"));

  remove_ = new QPushButton(QStringLiteral("相手を外す(&R)"), this);
  remove_->setObjectName(QStringLiteral("Command3"));
  remove_->setFont(MinchoFont(9));
  remove_->setGeometry(Px(ButtonLeft), Px(RemoveTop), Px(ButtonWidth), Px(EditButtonHeight));
  remove_->setAutoDefault(true);
  NameByCaption(*remove_);
  remove_->setAccessibleDescription(QStringLiteral("選んだ相手を一覧から外します。知識ファイルは残ります"));

  setTabOrder(list_, choose_);
  setTabOrder(choose_, add_);
  setTabOrder(add_, remove_);
  connect(choose_, &QPushButton::clicked, this, [this] { ConfirmChoice(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { ConfirmChoice(); });
  connect(add_, &QPushButton::clicked, this, [this] {
    if (onAddPartner) onAddPartner();
    // The click moved the focus to the button; giving it back lets the arrow keys choose at once.
    list_->setFocus(Qt::OtherFocusReason);
  });
  connect(remove_, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { UpdateRemoveButton(); });
  // No selection signal has come yet, so the empty list's disabled state is set by hand.
  UpdateRemoveButton();
  list_->setFocus(Qt::OtherFocusReason);
}

void PartnerWindow::AddEntry(const program::PartnerEntry& partner) {
  const std::string entry = program::EntryText(partner);
  // Constructing the item with the list as parent appends it and gives the list ownership.
  auto* item = new QListWidgetItem(ToQString(entry), list_);
  item->setData(EntryBytesRole, QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
  // Read as the partner, without the spaces that line the file names up; the file apart.
  item->setData(Qt::AccessibleTextRole, ToQString(partner.name).trimmed());
  item->setData(Qt::AccessibleDescriptionRole,
                QStringLiteral("知識ファイル %1").arg(ToQString(partner.fileName)));
  // Adding a row need not change the selection, yet going from one entry to two with one selected
  // must enable the button.
  UpdateRemoveButton();
}

int PartnerWindow::EntryCount() const { return list_->count(); }

// takeItem passes ownership to the caller, hence the delete. With three entries, removing index 2
// selects min(2, 1) = 1, while removing index 0 selects the new 0. Removing the sole entry gives
// -1, which selects nothing.
void PartnerWindow::RemoveEntry(int index) {
  delete list_->takeItem(index);
  // The entry that took its place, or the one before it at the end.
  SelectEntry(std::min(index, list_->count() - 1));
  UpdateRemoveButton();
}

// Only asks for the removal through onRemovePartner; the row itself goes in RemoveEntry. The
// conditions of UpdateRemoveButton are tested again because the Delete key arrives here without
// passing the button.
void PartnerWindow::RemoveSelected() {
  const int index = SelectedIndex();
  if (index >= 0 && list_->count() > 1 && onRemovePartner) onRemovePartner(index);
  list_->setFocus(Qt::OtherFocusReason);
}

void PartnerWindow::UpdateRemoveButton() { remove_->setEnabled(SelectedIndex() >= 0 && list_->count() > 1); }

// The current row and the selection are separate states in Qt, so both are set. For an index
// outside the list, item returns null and nothing is selected.
void PartnerWindow::SelectEntry(int index) {
  list_->setCurrentRow(index);
  if (QListWidgetItem* item = list_->item(index)) item->setSelected(true);
}

// Goes by the selection, not the current row, which can exist without being selected. Single
// selection mode makes the first item the only one.
int PartnerWindow::SelectedIndex() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return -1;
  return list_->row(selected.front());
}

std::string PartnerWindow::EntryText(int index) const {
  const QListWidgetItem* item = list_->item(index);
  if (item == nullptr) return std::string();
  return item->data(EntryBytesRole).toByteArray().toStdString();
}

// The selection is left in place, so SelectedIndex still gives the choice when onWaitOver runs.
void PartnerWindow::ConfirmChoice() {
  if (SelectedIndex() >= 0 && onWaitOver) onWaitOver();
}

bool PartnerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ConfirmChoice();
      // True keeps the key from the list's own handling.
      return true;
    }
    // Delete with a modifier held goes on to the list.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      RemoveSelected();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PartnerWindow::closeEvent(QCloseEvent* event) {
  // Dismissed from its frame: the wait ends with nothing chosen.
  list_->clearSelection();
  list_->setCurrentRow(-1);
  // Must follow the clearing above, or SelectedIndex would report the old selection as a choice.
  if (onWaitOver) onWaitOver();
  event->accept();
}

}  // namespace pecharin::ui
