// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/file_result.h"

#include <string>
#include <string_view>

namespace pecharin::program {

// Why a file could not be written, as the user reads it (code page 932): one line
// in plain Japanese, with the name of the error where no plainer cause fits.
std::string CauseText(const knowledge::FileResult& result);

// The notice of a failed save: the program's own text, and the cause on a line below.
std::string SaveFailedNotice(const knowledge::FileResult& result);

// The notice of a bundled file that could not be copied into folder (both the file
// system's own bytes), with the cause on a line below.
std::string CopyFailedNotice(std::string_view file, std::string_view folder,
                             const knowledge::FileResult& result);

// What a front end shows, in UTF-8, when the code page 932 converter could not be
// opened for failure (ICU's name of the error, see ConverterFailure); "" for none.
std::string ConverterFailedNotice(std::string_view failure);

}  // namespace pecharin::program
