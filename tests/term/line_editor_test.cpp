// SPDX-License-Identifier: MIT
#include "term/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace pecharin::term {
namespace {

TEST(LineEditor, WidthsCountTerminalColumns) {
  struct Case {
    std::string text;
    int width;
  };
  const Case cases[] = {
      {"abc", 3},     {"あいう", 6}, {"ｱｲｳ", 3},  // half-width katakana
      {"Ａ　", 4},                                // full-width letter and ideographic space
      {"e\u0301", 1},                             // a combining accent takes no column
      {"😀", 2},       {"a\xff", 2},               // a stray byte shows as one "?"
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

TEST(LineEditor, BackspaceTakesTheWholeLastCharacter) {
  struct Case {
    std::string line;
    std::size_t length;
  };
  // The expected lengths are bytes to drop from the end. In "aあ" the last character is three
  // bytes, so 3; in "あ\xe3\x81" the tail never became a character, so it goes one byte per call
  // and the あ before it is untouched.
  const Case cases[] = {
      {"", 0},           {"ab", 1},    {"aあ", 3},
      {"a😀", 4},         {"a\x81", 1},  // a stray continuation byte goes alone
      {"あ\xe3\x81", 1},                // so does each byte of a cut-off sequence
  };
  for (const Case& c : cases) EXPECT_EQ(LastCharacterLength(c.line), c.length) << c.line;
}

TEST(LineEditor, PipedLinesEndWithLfOrCrLfAndTheLastNeedsNoEnd) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // The CR before an LF belongs to the line end and is dropped, while the one inside "three\rfour"
  // is text and stays. "\n\n" gives an empty line, which must not be taken for the end of input.
  const std::string input = "one\r\ntwo\n\nthree\rfour\nlast";
  ASSERT_EQ(write(pipeEnds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // The write end must be closed before reading: "last" has no LF, so only end of file can finish
  // it, and with the end still open the read would wait forever.
  close(pipeEnds[1]);

  LineInput lines(pipeEnds[0]);
  EXPECT_FALSE(lines.IsTerminal());
  std::string line;
  for (const char* expected : {"one", "two", "", "three\rfour", "last"}) {
    ASSERT_TRUE(lines.ReadLine("> ", line));
    EXPECT_EQ(line, expected);
  }
  EXPECT_FALSE(lines.ReadLine("> ", line));
  EXPECT_FALSE(lines.ReadLine("> ", line)) << "the end of input stays";
  close(pipeEnds[0]);
}

TEST(LineEditor, FirstCharsLengthNeverSplitsACharacter) {
  struct Case {
    std::string text;
    std::size_t count;
    std::size_t length;
  };
  // The count is in characters and the result in bytes: two characters of "a😀b" are 1 + 4 = 5
  // bytes. A count beyond the text gives the length of the whole text, as with "ab" and 5.
  const Case cases[] = {
      {"abc", 2, 2},
      {"あいう", 2, 6},
      {"a😀b", 2, 5},
      {"ab", 5, 2},
      {"", 3, 0},
      // A stray byte is one character, and so is a cut-off sequence: each becomes one 〓.
      {"a\xffz", 2, 2},
      {"\xe3\x81z", 1, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstCharsLength(c.text, c.count), c.length) << c.text;
}

TEST(LineEditor, PipedLinesLongerThanTheLimitAreCutAtACharacter) {
  struct Case {
    const char* name;
    std::string input;  // one line and its end
    std::string line;
    bool cut;
  };
  // The inputs are joined into one stream and read back in turn, so their order matters. The line
  // after the 300,000-byte one proves that the cut-off rest was skipped and the cut flag reset,
  // and the input without a line end has to come last.
  const Case cases[] = {
      {"at the limit", "あいう\n", "あいう", false},
      {"at the limit, with CR LF", "あいう\r\n", "あいう", false},
      {"a character more", "あいうえ\n", "あいう", true},
      {"a four-byte character is one", "a😀bc\n", "a😀b", true},
      {"a stray byte is one character", "a\xffzy\n", "a\xffz", true},
      {"an empty line", "\n", "", false},
      {"longer than the read buffer", std::string(300'000, 'x') + "\n", "xxx", true},
      {"the line after it is whole", "ねこ\n", "ねこ", false},
      {"a CR kept by the cut is a character", "ab\rcd\r\n", "ab\r", true},
      {"the last line without its end", "xyzw", "xyz", true},
  };
  // A file rather than a pipe: nothing reads while the test writes, and 300,000 bytes could fill a
  // pipe and block the writer.
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  for (const Case& c : cases) std::fwrite(c.input.data(), 1, c.input.size(), file);
  // LineInput reads the descriptor, not the FILE, so buffered bytes must be flushed first. The
  // offset then stands at the end of what was written and has to be set back to 0.
  std::fflush(file);
  ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);

  // The limit of 3 counts characters and not bytes: "あいう" is nine bytes and still fits.
  LineInput lines(fileno(file), 3);
  std::string line;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(lines.ReadLine("> ", line));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(lines.LastLineCut(), c.cut);
  }
  EXPECT_FALSE(lines.ReadLine("> ", line));
  std::fclose(file);
}

// Keys as an xterm sends them.
const std::string Left = "\033[D";
const std::string Right = "\033[C";
const std::string Up = "\033[A";
const std::string Down = "\033[B";
const std::string Home = "\033[H";
const std::string End = "\033[F";
const std::string Del = "\033[3~";
const std::string Backspace = "\x7f";

// Feeds the keys to the editor, one byte at a time as a terminal sends them, and
// gives back what it wrote.
std::string Press(LineEditor& editor, std::string_view keys) {
  std::string out;
  for (const char byte : keys) {
    // Every byte must leave the line open, so keys that end it or hand it over, such as Enter or
    // Ctrl-C, cannot go through this helper; tests send those to Key directly.
    EXPECT_EQ(editor.Key(static_cast<unsigned char>(byte)), LineEditor::Result::Editing);
    out += editor.TakeOutput();
  }
  return out;
}

TEST(LineEditor, KeysEditTheLineAtTheCaretByWholeCharacters) {
  struct Case {
    const char* name;
    std::string keys;
    std::string line;
    std::size_t caret;  // bytes before it
  };
  // Carets are byte offsets. For "typing in the middle", three characters put the caret at 9, two
  // Lefts take it to 3, and the x lands there and moves it to 4. The sequences that edit nothing
  // must be swallowed to their last byte, or their tails would show up as typed text.
  const Case cases[] = {
      {"typing puts the caret at the end", "abcあ", "abcあ", 6},
      {"Left steps over a whole Japanese character", "あいう" + Left, "あいう", 6},
      {"typing in the middle", "あいう" + Left + Left + "x", "あxいう", 4},
      {"Japanese typed between Japanese", "あう" + Left + "い", "あいう", 6},
      {"Right steps back over it", "あいう" + Home + Right, "あいう", 3},
      {"Left stops at the start", "あ" + Left + Left + Left, "あ", 0},
      {"Right stops at the end", "あ" + Right + Right, "あ", 3},
      {"a four-byte character is one step", "a😀b" + Left + Left, "a😀b", 1},
      {"an accent is stepped over with its letter", "e\u0301x" + Left + Left, "e\u0301x", 0},
      {"Backspace takes the character before the caret", "あいう" + Left + Backspace, "あう", 3},
      {"Backspace at the start does nothing", "あい" + Home + Backspace, "あい", 0},
      {"Delete takes the character at the caret", "あいう" + Home + Del, "いう", 0},
      {"Delete takes a letter with its accent", "e\u0301x" + Home + Del, "x", 0},
      {"Delete at the end does nothing", "あい" + Del, "あい", 6},
      {"Home and End", "あい" + Home + "x" + End + "y", "xあいy", 8},
      {"Ctrl-A and Ctrl-E", "あい\x01x\x05y", "xあいy", 8},
      {"Home and End as ESC O", "あい\033OHx\033OFy", "xあいy", 8},
      {"Home and End as ESC [1~ and [4~", "あい\033[1~x\033[4~y", "xあいy", 8},
      {"Home and End as ESC [7~ and [8~", "あい\033[7~x\033[8~y", "xあいy", 8},
      {"arrows as ESC O", "あいう\033OD\033OD\033OC", "あいう", 6},
      {"an arrow with Ctrl held down", "あいう\033[1;5D", "あいう", 6},
      {"Delete with Shift held down", "あい" + Home + "\033[3;2~", "い", 0},
      {"Ctrl-U clears the line", "あい" + Left + "\x15", "", 0},
      {"other sequences put nothing in",
       "ab\033[2~\033[5~\033[Z\033OP\033[15~\033[200~\033[?1;2c\033x\033(B\033[1111111111111111111111C", "ab",
       2},
      {"a control key cuts a sequence short and does its own work", "ab\033[" + Backspace, "a", 1},
      {"other control keys do nothing", "a\x02\x06\x0b\tb", "ab", 2},
      {"Backspace takes a character still being typed", "a\xe3\x81" + Backspace, "a", 1},
      {"a character cut short by a key stays as it came", "a\xe3\x81" + Left, "a\xe3\x81", 1},
      {"a stray byte is a character", "a\xff" + Left + "b", "ab\xff", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new editor for each case, so that no half-read sequence or caret carries over; the limit
    // of 1000 is far beyond these lines, so no key is refused.
    LineEditor editor("> ", 1000);
    Press(editor, c.keys);
    EXPECT_EQ(editor.Line(), c.line);
    EXPECT_EQ(editor.Caret(), c.caret);
  }
}

TEST(LineEditor, UpAndDownWalkEarlierLinesAndBringBackTheTypedOne) {
  LineHistory history;
  for (const char* line : {"一つ目", "二つ目"}) history.Add(line);
  struct Case {
    const char* name;
    std::string keys;
    std::string line;
    std::size_t caret;
  };
  // Coming back to a line puts the caret at its end, not where it was left: "いま" + Left stands at
  // 3, and after the walk up and down it is 6. In the "二の目" case the caret goes 9, 6 after Left, 3
  // once つ is gone, and 6 after の.
  const Case cases[] = {
      {"Up recalls the newest, the caret at its end", Up, "二つ目", 9},
      {"Up again the one before", Up + Up, "一つ目", 9},
      {"Up stops at the oldest", Up + Up + Up, "一つ目", 9},
      {"Down past the newest brings back what was typed", "いま" + Left + Up + Up + Down + Down, "いま", 6},
      {"Down at the typed line does nothing", "いま" + Left + Down, "いま", 3},
      {"a recalled line is edited as any other", Up + Left + Backspace + "の", "二の目", 6},
      {"an edit stays while walking", Up + "！" + Up + Down, "二つ目！", 12},
      {"and so does the typed line", "いま" + Up + "！" + Down, "いま", 6},
      {"both, walking on", "いま" + Up + "！" + Down + Up, "二つ目！", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one history through this pointer. They stay independent only because edits
    // to recalled lines live in the editor, which the checks after the loop confirm.
    LineEditor editor("> ", 1000, &history);
    Press(editor, c.keys);
    EXPECT_EQ(editor.Line(), c.line);
    EXPECT_EQ(editor.Caret(), c.caret);
  }
  EXPECT_EQ(history.Size(), 2u);
  EXPECT_EQ(history.At(1), "二つ目") << "an edit changed the history";

  LineEditor withoutHistory("> ", 1000);
  Press(withoutHistory, "y" + Up);
  EXPECT_EQ(withoutHistory.Line(), "y") << "a line without a history";
}

TEST(LineEditor, TheHistoryKeepsTheLastLinesButNoEmptyLinesOrRepeats) {
  LineHistory history(3);
  // Only a repeat of the newest line is dropped. The empty line and the second "b" are skipped,
  // "d" pushes "a" out of the three places, and the last "b" follows "d", so it is added and
  // pushes out the older "b": c, d, b remain.
  for (const char* line : {"a", "", "b", "b", "c", "d", "b"}) history.Add(line);
  ASSERT_EQ(history.Size(), 3u);
  EXPECT_EQ(history.At(0), "c");
  EXPECT_EQ(history.At(1), "d");
  EXPECT_EQ(history.At(2), "b") << "a repeat of an older line is kept again";
}

TEST(LineEditor, AFullLineRefusesKeysWhereverTheCaretIsAndRingsOnce) {
  LineHistory history;
  history.Add("abc");
  struct Case {
    const char* name;
    std::string keys;
    std::string line;
  };
  // With room for three characters, え and お after Home are both refused but ring once. Right and
  // Backspace then remove あ, and か fits in its place: "かいう". In the last case Up swaps "x" for the
  // three characters of "abc", which leaves no room for "y".
  const Case cases[] = {
      {"at the end", "あいうえお", "あいう"},
      {"in the middle", "あいう" + Home + "えお", "あいう"},
      {"room again after Backspace", "あいう" + Home + "えお" + Right + Backspace + "か", "かいう"},
      {"room again after Delete", "あいう" + Home + "え" + Del + "か", "かいう"},
      {"a recalled line counts", "x" + Up + "y", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor("> ", 3, &history);
    const std::string out = Press(editor, c.keys);
    EXPECT_EQ(editor.Line(), c.line);
    // The refusal is remembered for the whole line: it still reads true in the cases where room
    // was made afterwards and a later key went in.
    EXPECT_TRUE(editor.Refused());
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1);
  }
}

// A terminal row as the editor's output leaves it: what each column shows, and the
// cursor. Writing into the last column fails the test: the terminal would wrap.
class Row {
 public:
  explicit Row(int columns) : cells_(static_cast<std::size_t>(columns), " ") {}

  // Replays the output piece by piece: a carriage return, a bell, an escape sequence with at most
  // one number, or one character. Anything else fails the test, so a new kind of sequence in the
  // editor's output has to be taught here first. A fatal failure only leaves this function; the
  // caller goes on unless it checks.
  void Apply(std::string_view out) {
    for (std::size_t i = 0; i < out.size();) {
      if (out[i] == '\r') {
        cursor_ = 0;
        ++i;
      } else if (out[i] == '\a') {
        ++i;
      } else if (out[i] == '\033') {
        ASSERT_EQ(out.substr(i, 2), "\033[");
        std::size_t end = i + 2;
        while (end < out.size() && out[end] >= '0' && out[end] <= '9') ++end;
        ASSERT_LT(end, out.size());
        // A sequence without a number counts as 1: "\033[D" moves one column left, "\033[12D"
        // twelve.
        const int count = end > i + 2 ? std::stoi(std::string(out.substr(i + 2, end - i - 2))) : 1;
        switch (out[end]) {
          case 'J':
          case 'K':
            // With a single row, clearing to the end of the screen and to the end of the line are
            // the same. The cursor stays where it is.
            std::fill(cells_.begin() + cursor_, cells_.end(), " ");
            break;
          case 'C':
            // Moves stop at the edges instead of wrapping, so the cursor always points at a cell.
            cursor_ = std::min(cursor_ + count, static_cast<int>(cells_.size()) - 1);
            break;
          case 'D':
            cursor_ = std::max(cursor_ - count, 0);
            break;
          default:
            FAIL() << "unexpected sequence " << out.substr(i, end + 1 - i);
        }
        i = end + 1;
      } else {
        // Takes one whole character, so the three bytes of あ go to Put together and land in one
        // cell.
        const std::size_t length = FirstCharsLength(out.substr(i), 1);
        Put(std::string(out.substr(i, length)));
        i += length;
      }
    }
  }

  int Cursor() const { return cursor_; }
  // What the row shows before and from the cursor, without the blanks at the end.
  std::string Before() const { return Join(0, cursor_); }
  std::string From() const {
    std::string text = Join(cursor_, static_cast<int>(cells_.size()));
    // On an all-blank tail find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // the empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

 private:
  void Put(const std::string& character) {
    const int width = DisplayWidth(character);
    // A combining character takes no column and joins the cell left of the cursor. After a wide
    // character that cell is its empty right half, so the step goes one further, to the cell that
    // holds the character.
    if (width == 0) {
      ASSERT_GT(cursor_, 0);
      int at = cursor_ - 1;
      if (cells_[static_cast<std::size_t>(at)].empty()) --at;  // the right half of a wide character
      cells_[static_cast<std::size_t>(at)] += character;
      return;
    }
    // Strictly less, so that the last column stays free: in 12 columns a wide character may start
    // at column 9 (9 + 2 = 11) but not at 10.
    ASSERT_LT(cursor_ + width, static_cast<int>(cells_.size())) << "written into the last column";
    cells_[static_cast<std::size_t>(cursor_)] = character;
    if (width == 2) cells_[static_cast<std::size_t>(cursor_ + 1)].clear();
    cursor_ += width;
  }

  std::string Join(int from, int to) const {
    std::string text;
    // The right half of a wide character is an empty string and adds nothing, so the joined text
    // matches the line's own bytes.
    for (int i = from; i < to; ++i) text += cells_[static_cast<std::size_t>(i)];
    return text;
  }

  // One string per column: a space for a blank, the character with its accents in its first
  // column, and an empty string for the second column of a wide one.
  std::vector<std::string> cells_;
  int cursor_ = 0;
};

TEST(LineEditor, TheRowShowsThePromptTheLineAndTheCaretAtItsCharacter) {
  struct Case {
    const char* name;
    int columns;
    std::string prompt;
    std::string keys;
    std::string before;  // what the row shows before the cursor
    std::string from;    // and from it
  };
  // Of 12 columns the prompt takes two and the last stays free. "aあいうえ" is 1 + 8 = 9 and just
  // fits; "あいうえお" needs 10, so the row scrolls and shows only "えお" before the caret. The last
  // prompt is 14 columns wide against a terminal of 6, so the text gets the row to itself.
  const Case cases[] = {
      {"the caret between Japanese characters", 40, "> ", "あいう" + Left, "> あい", "う"},
      {"the caret after a character typed in the middle", 40, "> ", "あう" + Left + "い", "> あい", "う"},
      {"after Delete", 40, "> ", "あいう" + Home + Right + Del, "> あ", "う"},
      {"a wide prompt", 40, "［ゆうこ　］　", "ねこ" + Left, "［ゆうこ　］　ね", "こ"},
      // Nine columns for the text: the tenth would wrap.
      {"a line that fits exactly", 12, "> ", "aあいうえ", "> aあいうえ", ""},
      {"a wider line scrolls, the caret in the middle", 12, "> ", "あいうえお", "> えお", ""},
      {"typing on after the scroll", 12, "> ", "あいうえおかき", "> えおかき", ""},
      {"Home shows the start", 12, "> ", "あいうえおかき" + Home, "> ", "あいうえ"},
      {"Left past the left edge scrolls back", 12, "> ", "あいうえおかき" + Left + Left + Left + Left + Left,
       "> あい", "うえ"},
      {"the character at the caret is in sight", 12, "> ",
       "あいうえおかき" + Home + Right + Right + Right + Right, "> うえ", "おか"},
      {"Ctrl-U on a scrolled line", 12, "> ", "あいうえおかき\x15x", "> x", ""},
      {"a prompt wider than the terminal is left out", 6, "［ゆうこ　］　", "ab" + Left, "a", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor(c.prompt, 1000);
    // The editor and the row must be given the same width, or the row's last-column check would
    // test against the wrong edge.
    editor.SetColumns(c.columns);
    Row row(c.columns);
    editor.Draw();
    row.Apply(editor.TakeOutput());
    for (const char byte : c.keys) {
      editor.Key(static_cast<unsigned char>(byte));
      row.Apply(editor.TakeOutput());
    }
    EXPECT_EQ(row.Before(), c.before);
    EXPECT_EQ(row.From(), c.from);
  }
}

TEST(LineEditor, AfterEveryKeyTheRowShowsTheTextAroundTheCaret) {
  // Keys picked by a fixed generator: the line grows past every width, with wide,
  // narrow, four-byte and combining characters, and the caret goes everywhere.
  const std::string keys[] = {"a",  "あ",  "あ", "😀", "e\u0301", "ｱ",      Left,
                              Left, Right, Home, End, Del,       Backspace};
  // Less the prompt and the free last column, 8 and 9 leave five and six columns for the text, so
  // wide characters meet both an odd and an even space.
  for (const int columns : {8, 9, 13, 40}) {
    SCOPED_TRACE("columns " + std::to_string(columns));
    LineEditor editor("> ", 1000);
    editor.SetColumns(columns);
    Row row(columns);
    editor.Draw();
    row.Apply(editor.TakeOutput());
    std::uint32_t state = 7;
    for (int step = 0; step < 600; ++step) {
      // Unsigned arithmetic wraps, so every run presses the same keys. The upper bits choose
      // because the low bits of such a generator repeat quickly. From 7 the first state is
      // 3429651764; shifted it is 52332, and 52332 % 13 = 7 picks Left.
      state = state * 1103515245u + 12345u;
      const std::string& key = keys[(state >> 16) % std::size(keys)];
      for (const char byte : key) editor.Key(static_cast<unsigned char>(byte));
      row.Apply(editor.TakeOutput());
      // The assertions in Apply end only Apply, so the test has to stop here itself before
      // comparing a row that was left half updated.
      ASSERT_FALSE(HasFatalFailure());
      const std::string& line = editor.Line();
      const std::string before = line.substr(0, editor.Caret());
      const std::string from = line.substr(editor.Caret());
      SCOPED_TRACE("step " + std::to_string(step) + ": " + before + "|" + from);
      ASSERT_EQ(row.Before().rfind("> ", 0), 0u) << row.Before();
      const std::string shownBefore = row.Before().substr(2);
      // What is shown before the cursor must be the end of the text before the caret, since the
      // start may have scrolled out: for "あいうえお" showing "えお", the last six bytes are compared.
      // The min keeps the subtraction from wrapping when the row shows more than there is.
      EXPECT_EQ(before.substr(before.size() - std::min(before.size(), shownBefore.size())), shownBefore);
      // From the cursor on it is the other way round: the row must show the beginning of the
      // remaining text, which may be cut at the right edge.
      EXPECT_EQ(from.substr(0, row.From().size()), row.From());
      if (!from.empty()) {
        EXPECT_FALSE(row.From().empty()) << "the character at the caret is out of sight";
      }
    }
  }
}

TEST(LineEditor, EnterLeavesTheWholeLineShownOrWipesIt) {
  struct Case {
    const char* name;
    std::string keys;
    bool erase;
    std::string ending;  // of what is written after Enter
  };
  // Nine columns are free for text. "あいう" is six wide and already in sight, so only the newline is
  // written; "あいうえおかき" is 14 wide, so the row is cleared and the line written out in full, past
  // the terminal's width.
  const Case cases[] = {
      {"a line in sight moves on", "あいう" + Left, false, "\n"},
      {"a scrolled line is shown whole", "あいうえおかき" + Home, false, "\r\033[J> あいうえおかき\n"},
      {"a line to show anew is wiped", "あいうえおかき", true, "\r\033[J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor("> ", 1000);
    editor.SetColumns(12);
    editor.Draw();
    Press(editor, c.keys);
    EXPECT_EQ(editor.Key('\r'), LineEditor::Result::Entered);
    // Throws away what the Enter key itself wrote, so that the comparison below sees the output of
    // Finish alone.
    editor.TakeOutput();
    editor.Finish(c.erase);
    EXPECT_EQ(editor.TakeOutput(), c.ending);
  }
}

TEST(LineEditor, ControlKeysEndTheLineOrHandItToTheCaller) {
  struct Case {
    const char* name;
    std::string keys;
    LineEditor::Result result;
  };
  const Case cases[] = {
      {"Enter", "あ\r", LineEditor::Result::Entered},
      {"LF as Enter", "\n", LineEditor::Result::Entered},
      {"Enter cuts a sequence short", "\033[\r", LineEditor::Result::Entered},
      {"Ctrl-D on an empty line", "\x04", LineEditor::Result::EndOfInput},
      {"Ctrl-D after a line cleared", "あ\x15\x04", LineEditor::Result::EndOfInput},
      {"Ctrl-C", "あ\x03", LineEditor::Result::Interrupt},
      {"Ctrl-Z", "あ\x1a", LineEditor::Result::Suspend},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor("> ", 1000);
    LineEditor::Result result = LineEditor::Result::Editing;
    // Each byte overwrites the result, so only the last key's is checked. In "\033[\r" the CR must
    // break off the unfinished sequence and still count as Enter.
    for (const char byte : c.keys) result = editor.Key(static_cast<unsigned char>(byte));
    EXPECT_EQ(result, c.result);
  }
  LineEditor editor("> ", 1000);
  EXPECT_EQ(editor.Key('a'), LineEditor::Result::Editing);
  EXPECT_EQ(editor.Key(0x04), LineEditor::Result::Editing) << "Ctrl-D on a line with text";
}

TEST(ControlCharacters, TheLineEditorTakesNoC1ControlAndShowsNoneOfThePrompt) {
  LineEditor editor("\x1b[2J> ", 1000);
  std::string out;
  // The literal is in two pieces because a hex escape takes every hex digit that follows: "\x9bb"
  // would be read as one number. The bytes are U+009B, which a terminal may take as ESC [, and
  // U+0085, a next-line control.
  for (const char byte : std::string("a\xc2\x9b" "b\xc2\x85")) {
    EXPECT_EQ(editor.Key(static_cast<unsigned char>(byte)), LineEditor::Result::Editing);
    out += editor.TakeOutput();
  }
  editor.Draw();
  out += editor.TakeOutput();
  EXPECT_EQ(editor.Line(), "ab");
  EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << out;
  EXPECT_EQ(out.find("\xc2\x85"), std::string::npos) << out;
  // Only the ESC of the prompt is replaced by 〓. The "[2J" after it stays as plain text, because
  // without the ESC it no longer clears the screen.
  EXPECT_NE(out.find("〓[2J> ab"), std::string::npos) << out;
}

}  // namespace
}  // namespace pecharin::term
