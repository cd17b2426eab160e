// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/file_result.h"

#include <optional>
#include <string>

namespace pecharin::program {

// A bundled file that could not be copied into the user's folder, and why.
struct CopyFailure {
  std::string file;  // its name, the file system's own bytes
  knowledge::FileResult result;
};

// Where the program's files are. Paths are the file system's own bytes, without a
// trailing separator.
struct DataFolders {
  // The partner list and the knowledge files: what the user's conversations change.
  std::string user;
  // Pictures, sounds, help and icons: what only a new version of the program changes.
  std::string resources;
  // Set when an installed program has no folder of the user's own, to where it was
  // looked for ("" when neither XDG_DATA_HOME nor HOME names one); user is then empty,
  // since the installed partner list and knowledge files are never written.
  std::optional<std::string> missingUserFolder = std::nullopt;
  // The first bundled file that could not be copied into the user's folder; a copy
  // that failed leaves nothing behind, so the next start tries again.
  std::optional<CopyFailure> copyFailure = std::nullopt;
};

// For a build's runnable folder (the program's own folder holds the partner list
// and can be written) both are that folder. Otherwise, for an installed program,
// the user's files are in userFolder, where the partner list and the knowledge
// files (the bundled *.dat) that are missing there are copied first, and the rest
// is read where it was installed, so that an upgrade reaches every user; the
// bundled files come from bundledFolder, or from the program's folder when that
// holds them. When neither holds a partner list nothing is copied: the user's
// folder is used if an earlier start filled it, else the program's folder. An
// installed program whose user folder is "" or cannot be made or written has no
// folder to keep what is learnt in (missingUserFolder).
DataFolders ChooseDataFolders(const std::string& programFolder, const std::string& bundledFolder,
                              const std::string& userFolder);

// The same for a program in programFolder: bundled files in share/pecharin of its
// installation, the user's folder in the XDG data home.
DataFolders InstalledDataFolders(const std::string& programFolder);

}  // namespace pecharin::program
