// SPDX-License-Identifier: MIT
#include "ui/services.h"

#include <gtest/gtest.h>

#include "conversation/random.h"
#include "knowledge/store.h"
#include "program/sequence.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/qt_application.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace pecharin::ui {
namespace {

using test::Sjis;

// The player's two outputs are replaced by functions that write to played, so the tests read what
// would have sounded, in order, and make no sound.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The path ends in a slash, so the tests can append a bare file name to it.
    appDir = QFile::encodeName(folder.path() + QStringLiteral("/")).toStdString();
    player.playFile = [this](const QString& path) { played << QFileInfo(path).fileName(); };
    player.beep = [this] { played << QStringLiteral("beep"); };
  }

  // The source is set by a free function and would outlast the test; the empty one takes away what
  // the test put there.
  void TearDown() override { SetAudioOutputCountSource({}); }

  // The file stays empty: with the output replaced, it only has to exist to be played.
  void AddFile(const char* name) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  QTemporaryDir folder;
  std::string appDir;
  SoundPlayer player;
  QStringList played;
};

TEST_F(ServicesTest, KernelVersionIsMajorAndHundredthsOfMinor) {
  // The kernel's version, e.g. 6.1 as 6.01 and 5.15 as 5.15.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]{2}$")).match(KernelVersion()).hasMatch())
      << KernelVersion().toStdString();
  EXPECT_GT(KernelVersion().toDouble(), 3.0);
}

TEST_F(ServicesTest, NoAudioOutputPlaysNothingAndDrawsNothing) {
  SetAudioOutputCountSource([] { return 0; });
  AddFile("opening.wav");
  EXPECT_FALSE(SoundAvailable());
  player.PlayWave(appDir + "opening.wav");
  // With no output even a missing file must stay silent; with one it would give the beep that the
  // next test expects.
  player.PlayWave(appDir + "missing.wav");
  EXPECT_TRUE(played.isEmpty());
}

TEST_F(ServicesTest, PlayWaveTakesTheFileAtItsPath) {
  SetAudioOutputCountSource([] { return 2; });
  AddFile("opening.wav");
  player.PlayWave(appDir + "opening.wav");
  player.PlayWave(appDir + "ending.wav");
  // The file that exists is played under its own name, and the one that does not is replaced by
  // the beep.
  EXPECT_EQ(played, (QStringList{"opening.wav", "beep"}));
}

TEST_F(ServicesTest, ClipboardGetsEveryLineWithCrLfWhileTheStatusSaysSo) {
  struct Case {
    QStringList lines;
    QString text;
  };
  const Case cases[] = {
      {{QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A\r\nB\r\n")},
      {{QStringLiteral("［ぺちゃ］　こんにちは")}, QStringLiteral("［ぺちゃ］　こんにちは\r\n")},
      {{}, QString()},
  };
  for (const Case& c : cases) {
    // A new window for each case, so the text found in it comes from this copy. It is hidden again
    // by the time the call returns, but keeps its line.
    StatusWindow status;
    CopyLogToClipboard(c.lines, status);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text);
    EXPECT_EQ(status.Text(), QStringLiteral("クリップボードに会話履歴をコピー中です"));
    EXPECT_FALSE(status.isVisible());
  }
}

TEST_F(ServicesTest, HelpViewerShowsTheFileItsOwnHelpAndReportsAMissingFile) {
  const QString helpFile = folder.filePath(QStringLiteral("pecha01.hlp"));
  {
    // The inner block closes the file, so that its contents are written out before the viewer
    // reads it.
    QFile file(helpFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<html><body><h1>目次</h1><p>ぺちゃりんの遊び方</p></body></html>").toUtf8());
  }
  // One viewer serves all the steps, so each must also clear what the one before left, such as the
  // mark of a missing file.
  HelpViewer viewer;
  ShowHelp(viewer, HelpIndex, helpFile);
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_FALSE(viewer.ShowsMissingFile());
  EXPECT_TRUE(viewer.Browser().toPlainText().contains(QStringLiteral("ぺちゃりんの遊び方")));

  ShowHelp(viewer, HelpOnHelp, helpFile);
  // This text does not occur in the file written above, so it must come from the viewer's own
  // help.
  EXPECT_TRUE(viewer.Browser().toPlainText().contains(QStringLiteral("ヘルプの使い方")));

  ShowHelp(viewer, HelpQuit, helpFile);
  EXPECT_FALSE(viewer.isVisible());
  // Quitting again, with nothing open, does nothing.
  ShowHelp(viewer, HelpQuit, helpFile);
  EXPECT_FALSE(viewer.isVisible());

  // The tags in the name must come out as written. The message gives the name without its folder.
  const QString missing = folder.filePath(QStringLiteral("<b>none.hlp"));
  ShowHelp(viewer, HelpIndex, missing);
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_TRUE(viewer.ShowsMissingFile());
  EXPECT_EQ(viewer.Browser().toPlainText(), QStringLiteral("ヘルプファイル <b>none.hlp が見つかりません。"));

  // A file that is there but cannot be read (a folder here, for any user, root too).
  const QString unreadable = folder.filePath(QStringLiteral("pecha02.hlp"));
  ASSERT_TRUE(QDir().mkpath(unreadable));
  ShowHelp(viewer, HelpIndex, unreadable);
  // An unreadable file sets the same mark as a missing one; only the message tells them apart.
  EXPECT_TRUE(viewer.ShowsMissingFile());
  EXPECT_EQ(viewer.Browser().toPlainText(), QStringLiteral("ヘルプファイル pecha02.hlp が読めません。"));
  viewer.close();
}

}  // namespace
}  // namespace pecharin::ui
