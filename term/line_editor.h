// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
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

// Lines entered earlier in this run, oldest first, at most `capacity` of them.
class LineHistory {
 public:
  explicit LineHistory(std::size_t capacity = 1000) : capacity_(capacity) {}

  // Keeps a line; an empty line and a repeat of the newest add nothing.
  void Add(std::string_view line);
  std::size_t Size() const { return lines_.size(); }
  const std::string& At(std::size_t index) const { return lines_[index]; }

 private:
  std::size_t capacity_;
  std::deque<std::string> lines_;
};

// The line being typed on a terminal, fed one byte at a time as the terminal sends
// them: the line, the caret, and what to write so that the terminal shows both.
// Left and Right step over whole characters (a character and the marks that combine
// with it), Home and End (Ctrl-A, Ctrl-E) go to either end, Delete takes the
// character at the caret and Backspace the one before it, Ctrl-U clears the line,
// Up and Down walk the history. Other escape sequences do nothing. The line takes
// at most maxChars characters and rings once for the keys it refuses.
//
// The prompt and the line stay on one row: a line wider than the terminal scrolls
// sideways so that the caret is always in sight.
class LineEditor {
 public:
  enum class Result { Editing, Entered, EndOfInput, Interrupt, Suspend };

  // Without a history, Up and Down do nothing.
  LineEditor(std::string_view prompt, std::size_t maxChars, const LineHistory* history = nullptr);

  // The terminal's width, for the next thing drawn.
  void SetColumns(int columns) { columns_ = columns; }
  // Takes a byte of a key: Entered on Enter, EndOfInput on Ctrl-D on an empty line,
  // Interrupt on Ctrl-C, Suspend on Ctrl-Z.
  Result Key(unsigned char byte);
  // Shows the prompt and the line anew on the cursor's row.
  void Draw();
  // After Enter: wipes the prompt and the line, or leaves them shown whole and
  // moves to the next row.
  void Finish(bool erase);

  // The line; a character still being typed is not in it yet.
  const std::string& Line() const { return line_; }
  // The bytes before the caret.
  std::size_t Caret() const { return caret_; }
  // Whether a key was not taken because the line was full.
  bool Refused() const { return refused_; }
  // What is to be written to the terminal; the editor forgets it.
  std::string TakeOutput() { return std::exchange(out_, std::string()); }

 private:
  enum class Escaping { No, Started, Intermediate, Sequence };

  void Type(unsigned char byte);
  void Insert(std::string_view bytes);
  void FlushPending();
  void Backspace();
  void DeleteAtCaret();
  void MoveTo(std::size_t caret);
  void MoveLeft();
  void MoveRight();
  void WalkHistory(int step);
  void ReplaceLine(std::string text);
  void EscapeByte(unsigned char byte);
  void EscapeSequenceEnded(unsigned char final);
  void Recount();

  std::string prompt_;
  std::size_t maxChars_;
  const LineHistory* history_;
  int columns_ = 80;
  std::string line_;
  std::string pending_;  // the bytes of a character that is not finished yet
  std::size_t caret_ = 0;
  std::size_t chars_ = 0;
  bool refused_ = false;
  // The history entry shown (Size() for the line being typed), that line itself,
  // and entries edited since they were recalled.
  std::size_t walked_ = 0;
  std::string typed_;
  std::map<std::size_t, std::string> editedEntries_;
  Escaping escaping_ = Escaping::No;
  char introducer_ = 0;
  std::string parameters_;
  bool unknownSequence_ = false;
  // What the row shows: the line from this byte on, in so many columns of the room
  // there is for it, and whether the cursor is at the end of the line.
  std::size_t firstShown_ = 0;
  int shownWidth_ = 0;
  int room_ = 0;
  int drawnColumns_ = 0;
  bool cursorAtLineEnd_ = false;
  bool wholeLineShown_ = false;
  std::string out_;
};

// How ReadLine reads a line from a terminal.
struct LineOptions {
  // Wipe the typed line after Enter, for a caller that shows it anew in another form.
  bool eraseLine = false;
  // Up and Down walk the earlier lines read with this option, and this line joins them.
  bool history = false;
};

// Lines of UTF-8 from a file descriptor, one at a time. From a terminal a line is
// typed with a LineEditor: Ctrl-D on an empty line and Ctrl-C end the input, Enter
// ends the line; echo and the prompt go to standard error, and the terminal's settings are
// back as they were whenever the call returns or the program ends on a signal. From
// anything else lines end with LF or CR LF, and the prompt is not shown.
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

  // Reading ends as at the end of input once fd is readable (the pipe of the
  // program's ending signals), also in the middle of a wait for a key.
  void EndWhenReadable(int fd) { endingFd_ = fd; }
  int EndingFd() const { return endingFd_; }

  // The next line without its end; false at the end of input, and ever after.
  bool ReadLine(std::string_view prompt, std::string& line, LineOptions options = {});

  // Whether the line ReadLine gave last was longer than MaxChars and lost its end.
  bool LastLineCut() const { return lastLineCut_; }
  std::size_t MaxChars() const { return maxChars_; }

 private:
  bool ReadPlain(std::string& line);
  bool ReadEdited(std::string_view prompt, std::string& line, LineOptions options);

  int fd_;
  int endingFd_ = -1;
  bool terminal_;
  std::size_t maxChars_;
  bool ended_ = false;
  bool lastLineCut_ = false;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  LineHistory history_;
};

}  // namespace pecharin::term
