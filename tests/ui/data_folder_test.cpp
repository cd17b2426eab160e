/*
 * Checks which of three folders ChooseDataFolder picks for the data files, and what it copies on
 * the way. Each test lays out a program, a bundled and a user folder under a fresh temporary root,
 * makes the call, then compares the returned path and the files on disk. The fixture creates the
 * first two folders but leaves the user's one absent, so a test can tell whether the call made it.
 * Returned paths are compared as text, so the expected ones go through QDir::cleanPath.
 */
#include "ui/data_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace pecharin::ui {
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    program = root.filePath(QStringLiteral("bin"));
    bundled = root.filePath(QStringLiteral("share/pecharin"));
    user = root.filePath(QStringLiteral("home/.local/share/pecharin"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(bundled));
  }

  static void Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  static QByteArray Read(const QString& path) {
    QFile file(path);
    // The marker keeps a file that was never copied apart from one that was copied empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }

  QTemporaryDir root;
  QString program;
  QString bundled;
  QString user;
};

TEST_F(DataFolderTest, RunnableFolderOfABuildIsUsedAsItIs) {
  Write(program + QStringLiteral("/namelist.dat"), "taro,taro.dat\r\n");
  EXPECT_EQ(ChooseDataFolder(program, bundled, user), QDir::cleanPath(program));
  EXPECT_FALSE(QFileInfo::exists(user));
}

TEST_F(DataFolderTest, InstalledProgramFillsTheUsersFolderOnlyWithWhatIsMissing) {
  Write(bundled + QStringLiteral("/namelist.dat"), "taro,taro.dat\r\n");
  Write(bundled + QStringLiteral("/taro.dat"), "bundled\r\n");
  Write(bundled + QStringLiteral("/pecha01.hlp"), "<html></html>");
  // The copy has to come out writable even though its source has no write bit at all.
  QFile::setPermissions(bundled + QStringLiteral("/taro.dat"),
                        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  ASSERT_TRUE(QDir().mkpath(user));
  // Differs from the bundled file of the same name, so an overwrite would show.
  Write(user + QStringLiteral("/pecha01.hlp"), "learnt");

  EXPECT_EQ(ChooseDataFolder(program, bundled, user), QDir::cleanPath(user));
  EXPECT_EQ(Read(user + QStringLiteral("/namelist.dat")), QByteArray("taro,taro.dat\r\n"));
  EXPECT_EQ(Read(user + QStringLiteral("/taro.dat")), QByteArray("bundled\r\n"));
  EXPECT_EQ(Read(user + QStringLiteral("/pecha01.hlp")), QByteArray("learnt"));
  // A read-only bundled file becomes the user's own, which saving replaces.
  EXPECT_TRUE(QFileInfo(user + QStringLiteral("/taro.dat")).isWritable());

  // The second start keeps what a partner learnt.
  Write(user + QStringLiteral("/taro.dat"), "learnt\r\n");
  EXPECT_EQ(ChooseDataFolder(program, bundled, user), QDir::cleanPath(user));
  EXPECT_EQ(Read(user + QStringLiteral("/taro.dat")), QByteArray("learnt\r\n"));
}

TEST_F(DataFolderTest, ProgramFolderThatCannotBeWrittenIsCopiedToTheUsersFolder) {
  Write(program + QStringLiteral("/namelist.dat"), "taro,taro.dat\r\n");
  QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
  // Root passes permission checks whatever the mode bits say, so the folder would still count as
  // writable.
  if (QFileInfo(program).isWritable()) GTEST_SKIP() << "running as a user who may write anywhere";
  EXPECT_EQ(ChooseDataFolder(program, bundled, user), QDir::cleanPath(user));
  EXPECT_EQ(Read(user + QStringLiteral("/namelist.dat")), QByteArray("taro,taro.dat\r\n"));
  // Write permission comes back so that the temporary root can delete the files inside.
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DataFolderTest, WithoutAFolderOfTheirOwnTheBundledFilesAreUsed) {
  Write(bundled + QStringLiteral("/namelist.dat"), "taro,taro.dat\r\n");
  // A plain file named home makes it impossible to create home/.local/share/pecharin below it.
  Write(root.filePath(QStringLiteral("home")), "a file where the folder should be");
  EXPECT_EQ(ChooseDataFolder(program, bundled, user), QDir::cleanPath(bundled));
  EXPECT_EQ(ChooseDataFolder(program, bundled, QString()), QDir::cleanPath(bundled));
}

}  // namespace
}  // namespace pecharin::ui
