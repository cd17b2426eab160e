// The desktop program: the windows, then the whole run of the sequence.
#include "conversation/user_interface.h"
#include "ui/data_folder.h"
#include "ui/desktop_ui.h"
#include "ui/qt_translations.h"
#include "ui/sequence.h"

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QFile>
#include <QTimer>

int main(int argc, char** argv) {
  // The program ends in EndProgram, deep inside a wait, never by returning here, so
  // the application lives on the heap and is destroyed there.
  auto* app = new QApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pecharin"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pecharin"));
  // Before the first window, whose text boxes and dialogs take their texts from it.
  pecharin::ui::InstallJapaneseQtTexts(*app);
  // Screens come and go between conversations; only the sequence ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  // Never destroyed either: EndProgram takes its windows down before the application.
  const std::string programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  pecharin::ui::DesktopUi desktop(QFile::decodeName(pecharin::ui::InstalledDataFolder(programFolder).c_str()));
  desktop.onEnd = [app](int status) {
    delete app;
    std::exit(status);
  };
  pecharin::conversation::InstallUserInterface(desktop);
  pecharin::ui::InstallShell(desktop);

  // Loading the main window starts the run, once the event loop is going.
  QTimer::singleShot(0, [] { pecharin::ui::StartApplication(); });
  return QApplication::exec();
}
