// SPDX-License-Identifier: MIT
#pragma once

#include "program/flow.h"

#include <functional>
#include <string>

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace pecharin::ui {

// The partner window (`Form4`). Its button, a double click and Enter in the list end
// the engine's wait for a choice, each only while an entry is selected. Below them,
// two buttons add a partner and take the selected one off the list.
class PartnerWindow : public QWidget {
 public:
  PartnerWindow();

  // Entries are code page 932; the window keeps the bytes it was given, so that a
  // byte the screen cannot show never changes the file name taken from the entry.
  void AddEntry(const program::PartnerEntry& partner);
  void SelectEntry(int index);
  int SelectedIndex() const;  // -1 when none is selected
  std::string EntryText(int index) const;
  int EntryCount() const;
  void RemoveEntry(int index);

  // Runs when a choice, or the window's dismissal, ends the wait.
  std::function<void()> onWaitOver;
  // Run by the buttons below the list: adding a partner, and taking the entry at the
  // index off the list.
  std::function<void()> onAddPartner;
  std::function<void(int index)> onRemovePartner;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConfirmChoice();
  void RemoveSelected();
  // The last partner stays: without one the program could not start again.
  void UpdateRemoveButton();

  QListWidget* list_ = nullptr;
  QPushButton* choose_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
};

}  // namespace pecharin::ui
