#include "term/line_editor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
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
  const std::string input = "one\r\ntwo\n\nthree\rfour\nlast";
  ASSERT_EQ(write(pipeEnds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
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
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  for (const Case& c : cases) std::fwrite(c.input.data(), 1, c.input.size(), file);
  std::fflush(file);
  ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);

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

}  // namespace
}  // namespace pecharin::term
