// SPDX-License-Identifier: MIT
#include "ui/dense_pictures.h"

#include <cstdlib>

#include <QColor>
#include <QFileInfo>

namespace pecharin::ui {

namespace {

// Mean difference per colour channel, out of 255, above which two drawings are of
// different pictures; the bundled pairs differ by about 5, a picture put in place of
// another by 50 and more.
constexpr double MostMeanDifference = 16;

}  // namespace

QString DoubleSizePath(const QString& path) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString doubled =
      dot <= 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
  return path.left(path.size() - name.size()) + doubled;
}

bool ShowsSamePictureDoubled(const QImage& picture, const QImage& doubled) {
  if (picture.isNull() || doubled.size() != picture.size() * 2) return false;
  const QImage small = doubled.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
  const QImage original = picture.convertToFormat(QImage::Format_ARGB32);
  double difference = 0;
  for (int y = 0; y < original.height(); ++y) {
    for (int x = 0; x < original.width(); ++x) {
      const QRgb a = original.pixel(x, y);
      const QRgb b = small.pixel(x, y);
      difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
    }
  }
  const double channels = 4.0 * original.width() * original.height();
  return difference / channels <= MostMeanDifference;
}

QPixmap LoadPictureFor(const QString& path, qreal devicePixelRatio) {
  const QImage picture(path);
  if (devicePixelRatio > 1) {
    // A picture the user put in place of the bundled one wins over the sharper copy
    // of the one it replaced.
    QImage doubled(DoubleSizePath(path));
    if (ShowsSamePictureDoubled(picture, doubled)) {
      doubled.setDevicePixelRatio(2);
      return QPixmap::fromImage(doubled);
    }
  }
  return QPixmap::fromImage(picture);
}

}  // namespace pecharin::ui
