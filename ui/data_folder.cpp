#include "ui/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef PECHARIN_BUNDLED_DATA_FROM_BIN
#define PECHARIN_BUNDLED_DATA_FROM_BIN "../share/pecharin"
#endif

namespace pecharin::ui {

namespace {

const QString PartnerList = QStringLiteral("namelist.dat");

bool HoldsPartnerList(const QString& folder) {
  return QFileInfo(QDir(folder).filePath(PartnerList)).isFile();
}

bool IsWritableFolder(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

// Copies each file of from that to lacks; what a partner learnt is never overwritten.
void CopyMissingFiles(const QString& from, const QString& to) {
  const QDir source(from);
  const QDir target(to);
  for (const QFileInfo& file : source.entryInfoList(QDir::Files | QDir::Readable)) {
    const QString destination = target.filePath(file.fileName());
    if (QFileInfo::exists(destination)) continue;
    if (QFile::copy(file.absoluteFilePath(), destination)) {
      // Installed files may be read-only; the user's copies are theirs to rewrite.
      QFile::setPermissions(destination,
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
  }
}

}  // namespace

QString ChooseDataFolder(const QString& programFolder, const QString& bundledFolder,
                         const QString& userFolder) {
  if (HoldsPartnerList(programFolder) && IsWritableFolder(programFolder))
    return QDir::cleanPath(programFolder);
  const QString bundled = HoldsPartnerList(bundledFolder) ? bundledFolder : programFolder;
  if (userFolder.isEmpty() || !QDir().mkpath(userFolder) || !IsWritableFolder(userFolder)) {
    // Without a folder of their own the user can still talk; saving then reports its failure.
    return QDir::cleanPath(bundled);
  }
  CopyMissingFiles(bundled, userFolder);
  return QDir::cleanPath(userFolder);
}

QString DesktopDataFolder() {
  const QString program = QCoreApplication::applicationDirPath();
  const QString bundled = QDir(program).filePath(QStringLiteral(PECHARIN_BUNDLED_DATA_FROM_BIN));
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString user = dataHome.isEmpty() ? QString() : QDir(dataHome).filePath(QStringLiteral("pecharin"));
  return ChooseDataFolder(program, bundled, user);
}

}  // namespace pecharin::ui
