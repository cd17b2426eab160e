// SPDX-License-Identifier: MIT
#include "ui/picture_screen.h"

#include "text/fixed_texts.h"
#include "ui/dense_pictures.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

#include <QPainter>

namespace pecharin::ui {

// Shows one picture in a disabled, fixed-size window that refuses to be closed. The constructor
// fixes the size before CenterOnScreen, which reads the window's frame, and loads the picture once
// for the screen's pixel ratio; paintEvent then draws that stored pixmap. The two Make functions
// supply the titles, sizes and picture paths.
PictureScreen::PictureScreen(const QString& objectName, const QString& caption, int widthTwips,
                             int heightTwips, bool dialogFrame, const QString& picturePath,
                             const QString& description)
    : QWidget(nullptr, SecondaryWindowFlags(dialogFrame)) {
  setObjectName(objectName);
  RefuseMinimizing(*this);
  setWindowTitle(caption);
  setAccessibleDescription(description);
  SetFixedClientSize(*this, widthTwips, heightTwips);
  setPalette(WithoutDisabledLook(palette()));
  // Keeps mouse and keyboard input out; the palette set just before stops the window from looking
  // greyed.
  setEnabled(false);
  setFocusPolicy(Qt::NoFocus);
  // A picture that is missing or unreadable leaves the screen empty.
  picture_ = LoadPictureFor(picturePath, devicePixelRatioF());
  CenterOnScreen(*this);
}

void PictureScreen::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

// A close() from code is refused too; deleting the object does not pass through here.
void PictureScreen::closeEvent(QCloseEvent* event) {
  // The program deletes the screen when its time is up; a close from the frame is refused.
  event->ignore();
}

// The screen has no parent, so the caller owns it.
PictureScreen* MakeTitleScreen(const QString& appDir) {
  return new PictureScreen(QStringLiteral("Form5"), ToQString(text::ProgramTitle.sjis), 2985, 2235, true,
                           appDir + QStringLiteral("opening.bmp"),
                           QStringLiteral("始まりの絵を表示しています。すぐに次へ進みます"));
}

PictureScreen* MakeEndingScreen(const QString& appDir) {
  return new PictureScreen(QStringLiteral("Form6"), ToQString(text::EndingTitle.sjis), 4470, 2250, false,
                           appDir + QStringLiteral("ending.bmp"),
                           QStringLiteral("お別れの絵を表示しています。すぐにぺちゃりんが終わります"));
}

}  // namespace pecharin::ui
