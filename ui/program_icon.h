// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QString>

namespace pecharin::ui {

// The program's icon in every size the installed icon theme holds, as the menu entry
// shows it; where the theme has none (a program run from its build folder), the
// pictures of folder at the sizes there are: icon.png, its double-size file and
// icon256.png.
QIcon ProgramIcon(const QString& folder);

}  // namespace pecharin::ui
