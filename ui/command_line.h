// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace pecharin::ui {

// The statuses the desktop program ends with; --help and the manual page list them.
inline constexpr int NormalEndStatus = 0;
// Set by the sequence: the partner list cannot be used, or a knowledge file was not saved in full;
// also when there is no display to open the windows on.
inline constexpr int UnusableFilesStatus = 1;
inline constexpr int UnusableArgumentsStatus = 2;
// Standard output failed while --help or --version answered (a closed pipe).
inline constexpr int LostOutputStatus = 3;

// Reads the command line before there is any window, so that it needs no display:
// --help and --version are answered on standard output, an argument that cannot be
// used is reported on standard error. Qt's own options (-platform, -style, ...)
// pass, for QApplication to take. The status to end with, or nothing when the
// program is to start.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace pecharin::ui
