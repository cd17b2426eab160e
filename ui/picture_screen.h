// SPDX-License-Identifier: MIT
#pragma once

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace pecharin::ui {

// The title screen (`Form5`) and the ending screen (`Form6`): a picture for the two
// seconds of a screen wait. They take no input; the program shows and closes them.
class PictureScreen : public QWidget {
 public:
  // dialogFrame asks for the double-line frame of a dialog; description tells a screen
  // reader what the picture shows.
  PictureScreen(const QString& objectName, const QString& caption, int widthTwips, int heightTwips,
                bool dialogFrame, const QString& picturePath, const QString& description);

  bool HasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPixmap picture_;
};

// The screens with their pictures from the program's folder (a path ending in "/").
PictureScreen* MakeTitleScreen(const QString& appDir);
PictureScreen* MakeEndingScreen(const QString& appDir);

}  // namespace pecharin::ui
