// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace pecharin::ui {

// Reads the command line before there is any window, so that it needs no display:
// --help and --version are answered on standard output, an argument that cannot be
// used is reported on standard error. Qt's own options (-platform, -style, ...)
// pass, for QApplication to take. The status to end with, or nothing when the
// program is to start.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace pecharin::ui
