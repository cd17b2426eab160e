// SPDX-License-Identifier: MIT
#include "text/normalize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sjis_convert.h"
#include "text/sjis.h"

namespace pecharin::text {
namespace {

using test::Sjis;
using test::Utf8;

TEST(Normalize, TablesAreTheCodePage932SpellingOfTheirReadableText) {
  const std::string ascii = Sjis(
      "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
      "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
      "　ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～");
  const std::string kana = Sjis(
      "。「」、・をぁぃぅぇぉゃゅょっー"
      "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん゛゜");
  EXPECT_EQ(FullWidthAsciiTable, ascii) << Utf8(FullWidthAsciiTable);
  EXPECT_EQ(FullWidthKanaTable, kana) << Utf8(FullWidthKanaTable);
}

// Independent of the readable spelling: the rule for digits and letters, and
// the four entries that are not the nearest full-width form.
TEST(Normalize, AsciiTableFollowsTheCodeRules) {
  ASSERT_EQ(CharCount(FullWidthAsciiTable), 95u);
  auto codeFor = [](unsigned single) {
    const std::string out = NormalizeText(std::string(1, static_cast<char>(single)));
    return CharLength(out, 0) == 2 && out.size() == 2 ? CharCode(out, 0) : 0u;
  };
  for (unsigned c = '0'; c <= '9'; ++c) EXPECT_EQ(codeFor(c), c + 0x821F) << c;
  for (unsigned c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(codeFor(c), c + 0x821F) << c;
  for (unsigned c = 'a'; c <= 'z'; ++c) EXPECT_EQ(codeFor(c), c + 0x8220) << c;
  EXPECT_EQ(codeFor('`'), 0x8140u);
  EXPECT_EQ(codeFor(0x5C), 0x818Fu);
  EXPECT_EQ(codeFor('"'), 0x8168u);
  EXPECT_EQ(codeFor('\''), 0x8166u);
}

struct Case {
  const char* what;
  std::string input;
  std::string expected;
};

std::vector<Case> Cases() {
  return {
      {"empty", "", ""},
      {"half-width line", "Hello, World 12!", Sjis("Ｈｅｌｌｏ，　Ｗｏｒｌｄ　１２！")},
      {"every other symbol", "\"#$%&'()*+-./:;<=>?@[\\]^_{|}~",
       Sjis("”＃＄％＆’（）＊＋－．／：；＜＝＞？＠［￥］＾＿｛｜｝～")},
      {"grave accent and space", "` `", Sjis("　　　")},
      {"half-width katakana become hiragana", Sjis("ｺｰﾋｰ"), Sjis("こーひー")},
      {"sound marks stay separate", Sjis("ｶﾞﾊﾟ"), Sjis("か゛は゜")},
      {"half-width punctuation", Sjis("｡｢ｦｧｯ｣､･"), Sjis("。「をぁっ」、・")},
      {"tab and line break removed", "a\tb\r\n", Sjis("ａｂ")},
      {"double-byte text unchanged", Sjis("漢字カナ、ひらがな！ＡＢ１～ー　α"),
       Sjis("漢字カナ、ひらがな！ＡＢ１～ー　α")},
      // ソ (0x83 0x5C) and 表 (0x95 0x5C) keep their trail byte; the last 0x5C is a yen sign.
      {"0x5C trail bytes", Sjis("ソ表") + "\\", Sjis("ソ表￥")},
      // 0x1F, 0x7F, 0x80, 0xA0, 0xFD and 0xFE are dropped; 0x20, 0x7E, 0xA1 (｡) and 0xDF (ﾟ) end the ranges.
      {"range edges", "\x1F\x20\x7E\x7F\x80\xA0\xA1\xDF\xFD\xFE", Sjis("　～。゜")},
      {"control characters", "\x01x\x1B\x08", Sjis("ｘ")},
      {"NUL and 0xFF pass", std::string("a\0\xFF", 3), Sjis("ａ") + std::string("\0\xFF", 2)},
      // A lead byte at the end is a character of its own and is dropped.
      {"lead byte at the end", Sjis("あ") + "\x82", Sjis("あ")},
      // 0x82 cannot pair with a space, so both are single-byte characters.
      {"lead byte before an invalid trail byte", "\x82 x\xE0\x0A", Sjis("　ｘ")},
      // 0x82 0x82 is ｂ; the 0xA0 after it is unassigned.
      {"two lead bytes in a row", "\x82\x82\xA0", Sjis("ｂ")},
  };
}

TEST(Normalize, ConvertsEveryCharacterOnItsOwn) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(NormalizeText(c.input), c.expected) << c.what << ": " << Utf8(NormalizeText(c.input));
  }
}

TEST(Normalize, IsIdempotentAndNeverAddsCharacters) {
  for (const Case& c : Cases()) {
    const std::string once = NormalizeText(c.input);
    EXPECT_EQ(NormalizeText(once), once) << c.what;
    EXPECT_LE(CharCount(once), CharCount(c.input)) << c.what;
  }
}

}  // namespace
}  // namespace pecharin::text
