#pragma once

#include <QString>

namespace pecharin::ui {

// The folder of the partner list, the knowledge files, pictures, sounds and help.
// It is the program's own folder when that holds the partner list and can be
// written (the runnable folder of a build). Otherwise, for an installed program,
// it is userFolder, where every bundled file that is missing there is copied first;
// the bundled files come from bundledFolder, or from the program's folder when
// that holds them. The result has no trailing separator.
QString ChooseDataFolder(const QString& programFolder, const QString& bundledFolder,
                         const QString& userFolder);

// The same for this program: bundled files in share/pecharin of its installation,
// the user's folder in the XDG data home.
QString DesktopDataFolder();

}  // namespace pecharin::ui
