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

}  // namespace
}  // namespace pecharin::program
