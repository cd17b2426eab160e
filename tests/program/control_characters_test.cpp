// SPDX-License-Identifier: MIT
#include "program/control_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace pecharin::program {
namespace {

TEST(ControlCharacters, ShownAsGetaMarksAndDroppedFromTypedLines) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
    std::string typed;  // the same text as a typed line
  };
  const Case cases[] = {
      {"plain text", "ねこ abc\n", "ねこ abc\n", "ねこ abc"},
      {"a terminal title and a clear", "a\x1b]0;t\x07\x1b[2Jb", "a〓]0;t〓〓[2Jb", "a]0;t[2Jb"},
      {"NUL, tab, CR and DEL", std::string("a\0b\tc\rd\x7f", 8), "a〓b〓c〓d〓", "abcd"},
      {"C1 controls", "a\xc2\x80\xc2\x9b" "b\xc2\x9f", "a〓〓b〓", "ab"},
      {"the characters beside C1", "\xc2\xa0\xc2\xbf", "\xc2\xa0\xc2\xbf", "\xc2\xa0\xc2\xbf"},
      {"stray bytes are no controls", "a\x9b\xc2", "a\x9b\xc2", "a\x9b\xc2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(c.text), c.shown);
    std::string typed = c.text;
    if (!typed.empty() && typed.back() == '\n') typed.pop_back();
    DropControlCharacters(typed);
    EXPECT_EQ(typed, c.typed);
  }
}

// Long texts are passed over many bytes at a time: a control character is found at
// every place, a C1 one across the edge of such a group too, and a line end kept.
TEST(ControlCharacters, FoundAtEveryPlaceOfALongText) {
  const std::string plain = "ねこがこたつで丸くなる、abcdefghij。";
  for (const std::string control : {"\x1b", "\x7f", "\xc2\x9b"}) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      SCOPED_TRACE("at " + std::to_string(at) + ", control of " + std::to_string(control.size()) + " bytes");
      const std::string text = plain.substr(0, at) + control + plain.substr(at);
      EXPECT_EQ(Shown(text + "\n"), plain.substr(0, at) + "〓" + plain.substr(at) + "\n");
      std::string typed = text + "\n";
      DropControlCharacters(typed);
      EXPECT_EQ(typed, plain);
    }
  }
  const std::string longPlain = plain + plain + plain;
  EXPECT_EQ(Shown(longPlain + "\n"), longPlain + "\n");
  EXPECT_EQ(Shown(longPlain + "\n" + longPlain), longPlain + "\n" + longPlain);
}

}  // namespace
}  // namespace pecharin::program
