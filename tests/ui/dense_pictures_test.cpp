// SPDX-License-Identifier: MIT
#include "ui/dense_pictures.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace pecharin::ui {
namespace {

TEST(DensePicturesTest, DoubleSizeFileSitsBesideThePicture) {
  struct Case {
    const char* path;
    const char* doubled;
  };
  const Case cases[] = {
      {"/data/opening.bmp", "/data/opening@2x.bmp"},
      {"icon.png", "icon@2x.png"},
      {"/a.folder/plain", "/a.folder/plain@2x"},
      {"/data/pic.old.bmp", "/data/pic.old@2x.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DoubleSizePath(QString::fromUtf8(c.path)), QString::fromUtf8(c.doubled));
  }
}

// A small scene drawn at any scale, as the asset script draws its pictures.
QImage Scene(int scale, QColor disc) {
  QImage image(40 * scale, 30 * scale, QImage::Format_RGB32);
  image.fill(QColor(250, 240, 200));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawing coordinates stay in units of the 40 by 30 picture. At scale 2 the image has 80 by 60
  // pixels and the 20 unit disc covers 40 of them, in the same relative place.
  painter.scale(scale, scale);
  painter.setBrush(disc);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRectF(5, 5, 20, 20));
  return image;
}

class DensePictureFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  QTemporaryDir folder;
};

TEST_F(DensePictureFolder, TheSharperCopyIsTakenOnlyWhereItShowsTheSamePicture) {
  struct Case {
    const char* name;
    // Writes the files of one case; the second path is the one the loader looks for beside the
    // first.
    std::function<void(const QString& picture, const QString& doubled)> lay;
    qreal ratio;
    // Whether the doubled file is expected to be the one loaded.
    bool sharp;
  };
  const Case cases[] = {
      {"both, on a dense screen",
       [](const QString& one, const QString& two) {
         Scene(1, Qt::red).save(one, "BMP");
         Scene(2, Qt::red).save(two, "BMP");
       },
       2, true},
      {"both, at one and a half",
       [](const QString& one, const QString& two) {
         Scene(1, Qt::red).save(one, "BMP");
         Scene(2, Qt::red).save(two, "BMP");
       },
       1.5, true},
      {"both, on an ordinary screen",
       [](const QString& one, const QString& two) {
         Scene(1, Qt::red).save(one, "BMP");
         Scene(2, Qt::red).save(two, "BMP");
       },
       1, false},
      {"no sharper copy", [](const QString& one, const QString&) { Scene(1, Qt::red).save(one, "BMP"); }, 2,
       false},
      // The user drew a picture of their own over the bundled one; the old copy must not hide it.
      {"a picture of the user's own",
       [](const QString& one, const QString& two) {
         // Same size as the scene, so only the content can tell that the doubled file shows
         // something else.
         QImage own(40, 30, QImage::Format_RGB32);
         own.fill(QColor(20, 40, 160));
         own.save(one, "BMP");
         Scene(2, Qt::red).save(two, "BMP");
       },
       2, false},
      {"a copy of another size",
       [](const QString& one, const QString& two) {
         Scene(1, Qt::red).save(one, "BMP");
         // 120 by 90 pixels, where twice 40 by 30 would be 80 by 60.
         Scene(3, Qt::red).save(two, "BMP");
       },
       2, false},
      {"an unreadable copy",
       [](const QString& one, const QString& two) {
         Scene(1, Qt::red).save(one, "BMP");
         // The file exists but no image format can decode it, which must fall back to the plain
         // picture rather than give a null one.
         QFile file(two);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("not a picture");
       },
       2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both names are reused by each case; a doubled file left from the one before would spoil "no
    // sharper copy".
    QFile::remove(Path("pic.bmp"));
    QFile::remove(Path("pic@2x.bmp"));
    c.lay(Path("pic.bmp"), Path("pic@2x.bmp"));
    const QPixmap shown = LoadPictureFor(Path("pic.bmp"), c.ratio);
    ASSERT_FALSE(shown.isNull());
    // Whichever file it is, the picture takes the same room in the window.
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(40, 30));
    // The ratio belongs to the file taken, not to the screen: at 1.5 the doubled file still
    // carries 2.0, and its 80 by 60 pixels come to 40 by 30.
    EXPECT_EQ(shown.devicePixelRatio(), c.sharp ? 2.0 : 1.0);
  }
  EXPECT_TRUE(LoadPictureFor(Path("missing.bmp"), 2).isNull());
}

TEST(DensePicturesTest, TheBundledSharperCopiesShowTheBundledPictures) {
  // PECHARIN_SOURCE_DIR is a string literal joined to "/data" at compile time, so the pictures
  // come from the source tree.
  const QDir data(QStringLiteral(PECHARIN_SOURCE_DIR "/data"));
  for (const char* name : {"opening.bmp", "ending.bmp", "icon.png"}) {
    SCOPED_TRACE(name);
    const QString path = data.filePath(QString::fromLatin1(name));
    const QImage picture(path);
    const QImage doubled(DoubleSizePath(path));
    ASSERT_FALSE(picture.isNull());
    ASSERT_FALSE(doubled.isNull());
    EXPECT_TRUE(ShowsSamePictureDoubled(picture, doubled));
    // And none of them passes for another.
    for (const char* other : {"opening.bmp", "ending.bmp", "icon.png"}) {
      // Compared as text, since equal literals need not share one address.
      if (QString::fromLatin1(other) == QString::fromLatin1(name)) continue;
      const QImage otherDoubled(DoubleSizePath(data.filePath(QString::fromLatin1(other))));
      // Scaled to exactly twice the picture's size, so that a refusal can only come from what the
      // image shows and not from its dimensions.
      EXPECT_FALSE(ShowsSamePictureDoubled(picture, otherDoubled.scaled(picture.size() * 2))) << other;
    }
  }
}

}  // namespace
}  // namespace pecharin::ui
