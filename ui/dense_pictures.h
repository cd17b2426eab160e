// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace pecharin::ui {

// The name of a picture drawn at twice the size: "opening.bmp" → "opening@2x.bmp".
QString DoubleSizePath(const QString& path);

// True when doubled is twice the size of picture and shows the same picture, as far as
// two separate drawings of it can agree.
bool ShowsSamePictureDoubled(const QImage& picture, const QImage& doubled);

// The picture at path for a screen of this device pixel ratio: above 1, its double-size
// file, shown at the same size in the window but without blur, when that file shows
// the same picture; else the file itself. Null when that does not load.
QPixmap LoadPictureFor(const QString& path, qreal devicePixelRatio);

}  // namespace pecharin::ui
