// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace pecharin::ui {

// The six lines of the about text: two of rights, an empty one, three of contact.
QString AboutText();

// The about box (`Form3`). While it is open the main window takes no input, but the
// program does not wait for it; its OK button closes it.
class AboutBox : public QWidget {
 public:
  // onPictureClicked plays the click sound.
  AboutBox(QWidget& mainWindow, const QPixmap& icon, std::function<void()> onPictureClicked);

  // Disables the main window, centres the box, sets its text and shows it.
  void Open();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget& mainWindow_;
  QLabel* title_ = nullptr;
  QLabel* notice_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace pecharin::ui
