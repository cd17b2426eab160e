// SPDX-License-Identifier: MIT
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sjis_convert.h"

namespace pecharin::text {
namespace {

using test::Sjis;

std::vector<std::string> Chars(std::string_view s) {
  std::vector<std::string> out;
  CharReader reader(s);
  for (SjisChar c; reader.Next(c);) out.emplace_back(c.bytes);
  return out;
}

TEST(Sjis, CountsAndCodesOfWellFormedText) {
  const std::string s = Sjis("aｱあ漢ソ");
  EXPECT_EQ(CharCount(s), 5u);
  EXPECT_EQ(CharCode(s, 0), 0x61u);
  EXPECT_EQ(CharCode(s, 1), 0xB1u);
  EXPECT_EQ(CharCode(s, 2), 0x82A0u);
  // ソ has the trail byte 0x5C, which is not a backslash here.
  EXPECT_EQ(CharCode(s, 6), 0x835Cu);
  EXPECT_EQ(Chars(s).size(), 5u);
}

TEST(Sjis, MalformedBytesAreSingleCharactersEachConsumedOnce) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> chars;
  };
  const std::vector<Case> cases = {
      {"lead byte at the end", std::string("a\x82", 2), {"a", "\x82"}},
      {"lead byte before an invalid trail byte", std::string("\x82\x20x", 3), {"\x82", " ", "x"}},
      {"lead byte before a control byte", std::string("\xE0\x0A", 2), {"\xE0", "\x0A"}},
      {"two lead bytes", std::string("\x82\x82\xA0", 3), {"\x82\x82", "\xA0"}},
      {"0x5C trail byte", std::string("\x95\x5C\x5C", 3), {"\x95\x5C", "\x5C"}},
      {"unassigned single bytes",
       std::string("\x80\xA0\xFD\xFE\xFF", 5),
       {"\x80", "\xA0", "\xFD", "\xFE", "\xFF"}},
      {"NUL inside", std::string("\x82\x00", 2), {"\x82", std::string(1, '\0')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Chars(c.bytes), c.chars) << c.what;
    EXPECT_EQ(CharCount(c.bytes), c.chars.size()) << c.what;
  }
}

TEST(Sjis, FirstCharsAndCharsFromCountCharacters) {
  const std::string s = Sjis("あいうえお");
  EXPECT_EQ(FirstChars(s, 4), Sjis("あいうえ"));
  EXPECT_EQ(FirstChars(s, 9), s);
  EXPECT_EQ(FirstChars(s, 0), "");
  EXPECT_EQ(CharsFrom(s, 3), Sjis("えお"));
  EXPECT_EQ(FirstChars(std::string("\x82", 1), 1), std::string("\x82", 1));
}

TEST(Sjis, CharCountBelowStopsAtTheLimit) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::size_t expected;
  };
  const std::vector<Case> cases = {
      {Sjis("あいう"), 8, 3},
      {Sjis("あいうえおかきく"), 8, 8},
      {Sjis("あいうえおかきくけ"), 8, 8},
      {"abcdefg", 8, 7},
      {"abcdefghijk", 8, 8},
      {std::string("\x82", 1), 8, 1},
      {"", 1, 0},
      {Sjis("あ"), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharCountBelow(c.text, c.limit), c.expected) << test::Utf8(c.text) << " below " << c.limit;
  }
}

TEST(Sjis, EndsWithLoneLeadByteLooksAtTheLastCharacterOnly) {
  EXPECT_TRUE(EndsWithLoneLeadByte(Sjis("ぞう") + "\x9c"));
  // 日 is 0x93 0xFA: its trail byte lies in the lead-byte range, yet ends a whole character.
  EXPECT_FALSE(EndsWithLoneLeadByte(Sjis("ぞう日")));
  EXPECT_FALSE(EndsWithLoneLeadByte(Sjis("日")));
  EXPECT_FALSE(EndsWithLoneLeadByte(""));
  EXPECT_FALSE(EndsWithLoneLeadByte("a"));
  EXPECT_TRUE(EndsWithLoneLeadByte(std::string("\x82\x82\x82", 3)));
}

TEST(Sjis, PrefixAndContainmentHoldOnlyOnCharacterBoundaries) {
  // 表 is 0x95 0x5C; "\x95" alone is a lone lead byte, not a prefix of 表.
  EXPECT_TRUE(StartsWithChars(Sjis("カレーライス"), Sjis("カレー")));
  EXPECT_FALSE(StartsWithChars(Sjis("ビーフカレー"), Sjis("カレー")));
  EXPECT_FALSE(StartsWithChars(Sjis("表"), std::string("\x95", 1)));
  EXPECT_TRUE(StartsWithChars(std::string("\x95", 1), std::string("\x95", 1)));
  EXPECT_TRUE(StartsWithChars(Sjis("ねこ"), ""));
  // ア is 0x83 0x41: "A" is a trail byte there, not a letter of the text.
  EXPECT_FALSE(ContainsChars(Sjis("ア"), "A"));
  EXPECT_TRUE(ContainsChars(Sjis("またね、さようなら"), Sjis("さようなら")));
  // 0x82 0xCE 0x82 ... shifted by one byte must not match.
  EXPECT_FALSE(ContainsChars(std::string("\x81\x82\xCE", 3), std::string("\x82\xCE", 2)));
}

}  // namespace
}  // namespace pecharin::text
