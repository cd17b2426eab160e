#include "term/line_editor.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace pecharin::term
