// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace pecharin::knowledge {

// How a knowledge file or namelist.dat is spelt.
enum class FileEncoding {
  ShiftJis,     // code page 932, as the engine holds text
  Utf8,         // UTF-8 without a byte-order mark
  Utf8WithBom,  // UTF-8 after the byte-order mark EF BB BF
};

inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The encoding of a file's bytes. UTF-8 when the file begins with the byte-order
// mark, or when it is valid UTF-8 as a whole and holds a character outside ASCII
// that is not a byte of half-width katakana; Shift-JIS otherwise. A real
// Shift-JIS text breaks UTF-8 at its first double-byte character (a response
// line's marker 81 40 alone does); ASCII reads the same either way; and Shift-JIS
// half-width katakana can pair up as valid UTF-8 (ﾃｽ is C3 BD), which a partner
// file in UTF-8, written in Japanese, never is alone.
FileEncoding RecognizeEncoding(std::string_view bytes);

// The line ends a file uses.
struct LineEndCounts {
  std::size_t crLf = 0;
  std::size_t lf = 0;         // a lone LF
  bool lastLineEnded = true;  // false when the last line has no line end
};
LineEndCounts CountLineEnds(std::string_view bytes);

// The line end of a file's first line: "\r\n", "\n", or "\r" where a lone CR ends a
// line too (as in namelist.dat; in a knowledge file it belongs to its line); "" when
// no line ends. A file is written with the line ends it was read with.
std::string_view FirstLineEnd(std::string_view bytes, bool loneCrEndsLines);

// The bytes after the byte-order mark, if any.
std::string_view WithoutBom(std::string_view bytes);

}  // namespace pecharin::knowledge
