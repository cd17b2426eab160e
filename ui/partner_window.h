#pragma once

#include <string>

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace pecharin::ui {

// The partner window (`Form4`). Its button, a double click and Enter in the list end
// the engine's wait for a choice, each only while an entry is selected.
class PartnerWindow : public QWidget {
 public:
  PartnerWindow();

  // Entries are code page 932; the window keeps the bytes it was given, so that a
  // byte the screen cannot show never changes the file name taken from the entry.
  void AddEntry(const std::string& entry);
  void SelectEntry(int index);
  int SelectedIndex() const;  // -1 when none is selected
  std::string EntryText(int index) const;

  // Runs when a choice, or the window's dismissal, ends the wait.
  std::function<void()> onWaitOver;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConfirmChoice();

  QListWidget* list_ = nullptr;
  QPushButton* choose_ = nullptr;
};

}  // namespace pecharin::ui
