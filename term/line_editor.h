#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/limits.h"

namespace pecharin::term {

// Columns a code point takes on a terminal: 0 for combining marks and format
// characters, 2 for wide and full-width characters, 1 otherwise.
int DisplayWidth(char32_t codePoint);

// The display width of UTF-8 text; a byte that is not part of a well-formed
// sequence counts as one column.
int DisplayWidth(std::string_view utf8);

// What the last character of a line buffer takes: the bytes of its last code point.
std::size_t LastCharacterLength(std::string_view utf8);

// The bytes of the first `count` characters of UTF-8 text; an ill-formed sequence
// counts as one character, as the conversion to code page 932 counts it (one 〓).
std::size_t FirstCharsLength(std::string_view utf8, std::size_t count);

// Writes all the bytes to fd, going on after interrupted writes; gives up on an error.
void WriteAll(int fd, std::string_view bytes);

// Lines of UTF-8 from a file descriptor, one at a time. From a terminal a line is
// typed with editing: Backspace deletes a whole character, Ctrl-U clears the line,
// Ctrl-D on an empty line ends the input, Enter ends the line; echo and the prompt
// go to standard error, and the terminal's settings are back as they were whenever
// the call returns or the program ends on a signal. From anything else lines end
// with LF or CR LF, and the prompt is not shown.
//
// A line keeps at most maxChars characters: the terminal takes no more keys (and
// rings once), piped input past that is read and dropped up to the line end, so a
// line of any length needs no more memory than one of maxChars characters.
class LineInput {
 public:
  explicit LineInput(int fd, std::size_t maxChars = text::MaxLineChars);
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  bool IsTerminal() const { return terminal_; }

  // The next line without its end; false at the end of input, and ever after.
  // With eraseLine, the typed line is wiped from the terminal after Enter, for a
  // caller that shows it anew in another form.
  bool ReadLine(std::string_view prompt, std::string& line, bool eraseLine = false);

  // Whether the line ReadLine gave last was longer than MaxChars and lost its end.
  bool LastLineCut() const { return lastLineCut_; }
  std::size_t MaxChars() const { return maxChars_; }

 private:
  bool ReadPlain(std::string& line);
  bool ReadEdited(std::string_view prompt, std::string& line, bool eraseLine);

  int fd_;
  bool terminal_;
  std::size_t maxChars_;
  bool ended_ = false;
  bool lastLineCut_ = false;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace pecharin::term
