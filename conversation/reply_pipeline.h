// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pecharin::conversation {

// True when the sentence holds a farewell word on a character boundary.
bool IsFarewell(std::string_view sentence);

// The entered line with half-width spaces removed at both ends.
std::string_view TrimEnteredLine(std::string_view line);

// Cuts the line to text::MaxLineChars characters; true when something was cut.
// Whatever a front end lets through, a line is never longer: it is what is learnt,
// up to fifty times over.
bool CutToLineLimit(std::string& line);

// The text without its last line break (CR LF, or a lone LF or CR), wherever it is.
void RemoveEnterBreak(std::string& text);

}  // namespace pecharin::conversation
