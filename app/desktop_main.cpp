// SPDX-License-Identifier: MIT
// The desktop program: the windows, driven by Qt's event loop, around the run.
#include "program/bridge.h"
#include "program/data_folder.h"
#include "program/exit_status.h"
#include "program/failure_text.h"
#include "program/sequence.h"
#include "text/fixed_texts.h"
#include "ui/command_line.h"
#include "ui/desktop_ui.h"
#include "ui/ending_signals_watcher.h"
#include "ui/qt_translations.h"
#include "ui/services.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

namespace {

QtMessageHandler QtOwnHandler = nullptr;

// Qt ends a program that finds no display to open windows on with abort() after its
// message; this one adds what to do and ends with status 1 instead.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (QtOwnHandler != nullptr) QtOwnHandler(type, context, message);
  if (type != QtFatalMsg) return;
  std::fputs(
      "pecharin: no display to open the windows on (see DISPLAY or WAYLAND_DISPLAY);\n"
      "pecharin-term holds the same conversation in a terminal\n",
      stderr);
  std::fflush(stderr);
  std::_Exit(pecharin::program::NoDisplayStatus);
}

// Without the code page 932 converter every Japanese character shows as 〓: said
// once, in the notice's own UTF-8 spelling, which needs no converter. It waits for
// nobody; the run goes on beside it.
void TellConverterFailure() {
  const std::string notice = pecharin::program::ConverterFailedNotice(pecharin::program::ConverterFailure());
  if (notice.empty()) return;
  const std::string_view title = pecharin::text::ConverterFailedTitle.readable;
  auto* box = new QMessageBox(
      QMessageBox::Warning, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
      QString::fromUtf8(notice.data(), static_cast<qsizetype>(notice.size())), QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer before any window, and without a display.
  if (const std::optional<int> status = pecharin::ui::AnswerCommandLine(argc, argv)) return *status;

  pecharin::ui::QuietenMissingSoundServer();

  QtOwnHandler = qInstallMessageHandler(EndWithoutDisplay);
  QApplication app(argc, argv);
  qInstallMessageHandler(QtOwnHandler);
  QApplication::setApplicationName(QStringLiteral("pecharin"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pecharin"));
  // Before the first window, whose text boxes and dialogs take their texts from it.
  pecharin::ui::InstallJapaneseQtTexts(app);
  // Screens come and go between conversations; only the run's last step ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  // Qt's own dialogs (the file dialog of adding a partner) in Japanese, where Qt's
  // translations are installed; the program's own texts are Japanese anyway.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  const std::string programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  const pecharin::program::DataFolders folders = pecharin::program::InstalledDataFolders(programFolder);
  pecharin::ui::DesktopUi desktop(QFile::decodeName(folders.user.c_str()),
                                  QFile::decodeName(folders.resources.c_str()));
  const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  pecharin::program::Program program(
      {seed, folders.user, folders.resources, folders.missingUserFolder, folders.copyFailure}, desktop);

  // SIGTERM (logout, shutdown), SIGHUP, SIGINT: as closing the main window, which
  // saves what the user chose to keep.
  const pecharin::ui::EndingSignalsWatcher endingSignals(
      [&desktop] { desktop.Send(pecharin::program::WindowClosed{}); });

  // Loading the main window starts the run, once the event loop is going.
  QTimer::singleShot(0, [&desktop, &program] {
    TellConverterFailure();
    desktop.Run(program);
  });
  return QApplication::exec();
}
