// SPDX-License-Identifier: MIT
#include "program/bridge.h"

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <string>

namespace pecharin::program {
namespace {

// Readable spellings are converted by the test helper: what is expected is what the
// code page 932 spelling of `expected` is.
struct TypedCase {
  std::string typed;
  std::string expected;
  const char* why;
};

TEST(Bridge, TypedTextLandsOnTheCharactersAWindowsUserGets) {
  const TypedCase cases[] = {
      {"こんにちは、漢字とカタカナ", "こんにちは、漢字とカタカナ", "ordinary Japanese"},
      {"abc 123", "abc 123", "ASCII passes"},
      {"ｶﾞｰﾙ", "ｶﾞｰﾙ", "half-width katakana stay half-width"},
      {"①㈱ⅰ", "①㈱ⅰ", "the code page's own extensions"},
      {"〜", "～", "wave dash U+301C on 0x8160"},
      {"−", "－", "minus sign U+2212 on 0x817C"},
      {"‖", "∥", "double vertical line U+2016 on 0x8161"},
      {"¢£¬", "￠￡￢", "cent, pound and not on their full-width forms"},
      {"か\u3099は\u309A", "がぱ", "combining sound marks are composed"},
      {"葛\U000E0100", "葛", "a variation selector only picks a glyph"},
      {"a😀b", "a〓b", "an emoji is one geta mark"},
      {"𠮷野家", "〓野家", "a character beyond the basic plane is one geta mark"},
      {"👍🏽", "〓", "an emoji with its skin tone is one character"},
      {"👨‍👩‍👧", "〓", "a joined emoji sequence is one character"},
      {"🇯🇵", "〓", "a flag is one character"},
      {"❤️", "〓", "an emoji with its presentation selector is one character"},
      {"e\u0301x", "〓x", "a combining sequence the code page lacks is one geta mark"},
      {"한국", "〓〓", "each Hangul syllable is one geta mark"},
  };
  for (const TypedCase& c : cases) {
    EXPECT_EQ(Utf8ToSjis(c.typed), test::Sjis(c.expected)) << c.why;
  }
}

TEST(Bridge, IllFormedUtf8BecomesGetaMarksAndKeepsTheRest) {
  const TypedCase cases[] = {
      // A byte that can never start a sequence.
      {"a\xff b", "a〓 b", "stray byte"},
      // The first two bytes of the three of あ, at the end.
      {"あ\xe3\x81", "あ〓", "truncated sequence"},
      // あ without its last byte, before more text.
      {"\xe3\x81い", "〓い", "truncated sequence mid-line"},
  };
  for (const TypedCase& c : cases) {
    EXPECT_EQ(Utf8ToSjis(c.typed), test::Sjis(c.expected)) << c.why;
  }
}

TEST(Bridge, ControlCharactersPassBothWaysUnchanged) {
  // ICU's table swaps 0x1A, 0x1C and 0x7F; the program's text must not.
  for (int code = 0; code < 0x80; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToSjis(byte), byte) << code;
    EXPECT_EQ(SjisToUtf8(byte), byte) << code;
  }
}

struct ShownCase {
  std::string sjis;
  std::string shown;
  const char* why;
};

TEST(Bridge, EngineTextShowsAsUnicodeAndBrokenBytesAsGetaMarks) {
  const ShownCase cases[] = {
      {test::Sjis("［たろう　］　こんにちは"), "［たろう　］　こんにちは", "a log line"},
      {test::Sjis("～"), "～", "0x8160 shows as the full-width tilde U+FF5E"},
      {test::Sjis("ｱ"), "ｱ", "half-width katakana"},
      {"\\", "\\", "0x5C is the backslash"},
      // A lead byte with nothing after it.
      {test::Sjis("あ") + "\x82", "あ〓", "lead byte at the end"},
      // A lead byte before a space, which cannot be a trail byte: the space stays.
      {"\x82 x", "〓 x", "lead byte before a byte that cannot trail"},
      // A lead and a trail byte that the code page leaves unassigned.
      {"\x85\x40", "〓", "unassigned pair is one mark"},
      // Single bytes the code page does not assign.
      {"\x80\xa0\xfd\xfe\xff", "〓〓〓〓〓", "unassigned single bytes"},
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(SjisToUtf8(c.sjis), c.shown) << c.why;
  }
}

TEST(Bridge, AppendingKeepsWhatTheBufferHeld) {
  std::string out = "x";
  AppendUtf8ToSjis("〜😀", out);
  EXPECT_EQ(out, "x" + test::Sjis("～〓"));
  out = "y";
  AppendSjisToUtf8(test::Sjis("あ"), out);
  EXPECT_EQ(out, "yあ");
}

TEST(Bridge, Utf16FollowsTheSameRules) {
  EXPECT_EQ(Utf16ToSjis(u"〜−\u00a2😀が"), test::Sjis("～－￠〓が"));
  // A lone surrogate is no character of the code page.
  const char16_t lone[] = {u'a', 0xD800, u'b'};
  EXPECT_EQ(Utf16ToSjis(std::u16string_view(lone, 3)), test::Sjis("a〓b"));
  EXPECT_EQ(SjisToUtf16(test::Sjis("あ～") + "\x82"), u"あ～〓");
}

}  // namespace
}  // namespace pecharin::program
