#pragma once

#include <string>

namespace pecharin::program {

// The folder of the partner list, the knowledge files, pictures, sounds and help.
// It is the program's own folder when that holds the partner list and can be
// written (the runnable folder of a build). Otherwise, for an installed program,
// it is userFolder, where every bundled data file (partner list, knowledge files,
// pictures, sounds, help, icons; never the programs) that is missing there is
// copied first; the bundled files come from bundledFolder, or from the program's
// folder when that holds them. When neither holds a partner list nothing is copied:
// the user's folder is used if an earlier start filled it, else the program's
// folder. Paths are the file system's own bytes; the result has no trailing
// separator.
std::string ChooseDataFolder(const std::string& programFolder, const std::string& bundledFolder,
                             const std::string& userFolder);

// The same for a program in programFolder: bundled files in share/pecharin of its
// installation, the user's folder in the XDG data home.
std::string InstalledDataFolder(const std::string& programFolder);

}  // namespace pecharin::program
