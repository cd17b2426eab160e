// SPDX-License-Identifier: MIT
#include "ui/program_icon.h"

#include "ui/dense_pictures.h"

#include <QDir>
#include <QFileInfo>

namespace pecharin::ui {

// Gathers whichever of the three picture files exist into one fallback icon for the theme lookup;
// when none exists, the fallback is a null icon.
QIcon ProgramIcon(const QString& folder) {
  QIcon pictures;
  const QString small = QDir(folder).filePath(QStringLiteral("icon.png"));
  for (const QString& path : {small, DoubleSizePath(small), QDir(folder).filePath(QStringLiteral("icon256.png"))}) {
    if (QFileInfo(path).isFile()) pictures.addFile(path);
  }
  return QIcon::fromTheme(QStringLiteral("pecharin"), pictures);
}

}  // namespace pecharin::ui
