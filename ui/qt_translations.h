// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

namespace pecharin::ui {

// Installs Qt's own Japanese texts (the text boxes' menus, the standard buttons and
// dialogs) in the application; false when the translations are not installed, and
// Qt's texts then stay English.
bool InstallJapaneseQtTexts(QCoreApplication& application);

}  // namespace pecharin::ui
