// SPDX-License-Identifier: MIT
#include "ui/qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pecharin::ui {

bool InstallJapaneseQtTexts(QCoreApplication& application) {
  // Japanese under every locale: every word of the program is Japanese, so Qt's
  // menus and buttons in the user's own language would mix two languages in one window.
  auto* translator = new QTranslator(&application);
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace pecharin::ui
