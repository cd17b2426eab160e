// SPDX-License-Identifier: MIT
#include "text/char_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sjis_convert.h"
#include "text/sjis.h"

namespace pecharin::text {
namespace {

using test::Sjis;

// The class of each character, and that exactly the matching predicate holds.
TEST(CharClass, RangesAndTheirEdges) {
  // One character to classify: ch holds its raw Shift-JIS bytes, and what names the row when a
  // check fails.
  struct Case {
    const char* what;
    std::string ch;
    int expected;
  };
  // Ranges are probed at their first and last characters and at neighbouring codes. For kanji,
  // 0x889F (亜) and 0xEA9E (龠) lie inside, 0x889E and 0xEA9F outside. Repeat marks such as 々 belong
  // to no range, even though they are written among kanji or kana.
  const std::vector<Case> cases = {
      {"亜, first kanji", Sjis("亜"), KanjiClass},
      {"0x889E, just before 亜", "\x88\x9E", OtherClass},
      {"龠, last kanji", Sjis("龠"), KanjiClass},
      {"0xEA9F, just after 龠", "\xEA\x9F", OtherClass},
      {"0xED40, first extension kanji", "\xED\x40", OtherClass},
      {"表, trail byte 0x5C", Sjis("表"), KanjiClass},
      {"ァ, first katakana", Sjis("ァ"), KatakanaClass},
      {"ヶ, last katakana", Sjis("ヶ"), KatakanaClass},
      {"ヴ", Sjis("ヴ"), KatakanaClass},
      {"0x8397, just after ヶ", "\x83\x97", OtherClass},
      {"ソ, trail byte 0x5C", Sjis("ソ"), KatakanaClass},
      {"ー, prolonged sound mark", Sjis("ー"), KatakanaClass},
      {"ぁ, first hiragana", Sjis("ぁ"), HiraganaClass},
      {"ん, last hiragana", Sjis("ん"), HiraganaClass},
      {"ゎ", Sjis("ゎ"), HiraganaClass},
      {"0x829E, just before ぁ", "\x82\x9E", OtherClass},
      {"0x82F2, just after ん", "\x82\xF2", OtherClass},
      {"Ａ, first Latin letter", Sjis("Ａ"), LatinClass},
      {"0x827A, unassigned between Ｚ and ａ", "\x82\x7A", LatinClass},
      {"ｚ, last Latin letter", Sjis("ｚ"), LatinClass},
      {"0x829B, just after ｚ", "\x82\x9B", OtherClass},
      {"０, first digit", Sjis("０"), DigitClass},
      {"９, last digit", Sjis("９"), DigitClass},
      {"0x824E, just before ０", "\x82\x4E", OtherClass},
      {"0x8259, just after ９", "\x82\x59", OtherClass},
      {"々", Sjis("々"), OtherClass},
      {"ゝ", Sjis("ゝ"), OtherClass},
      {"ヽ", Sjis("ヽ"), OtherClass},
      {"～", Sjis("～"), OtherClass},
      {"ideographic space", Sjis("　"), OtherClass},
      {"α", Sjis("α"), OtherClass},
      {"half-width A", "A", OtherClass},
      {"half-width ｱ", Sjis("ｱ"), OtherClass},
      // A lone lead byte is a single-byte character.
      {"lone lead byte", "\x88", OtherClass},
  };
  for (const Case& c : cases) {
    // The offset counts bytes, and 0 is where the row's only character starts. Two bytes join as
    // lead then trail, so "\x88\x9E" gives 0x889E, while the lone "\x88" gives just 0x88.
    const unsigned code = CharCode(c.ch, 0);
    EXPECT_EQ(CharClass(code), c.expected) << c.what;
    // Comparing with the expected class tests both answers: for 亜 this predicate must be true and
    // the other four false, and for an OtherClass row all five must be false. Two overlapping
    // ranges would fail here even if CharClass, returning a single class, hid the overlap.
    EXPECT_EQ(IsKanji(code), c.expected == KanjiClass) << c.what;
    EXPECT_EQ(IsKatakana(code), c.expected == KatakanaClass) << c.what;
    EXPECT_EQ(IsHiragana(code), c.expected == HiraganaClass) << c.what;
    EXPECT_EQ(IsLatinLetter(code), c.expected == LatinClass) << c.what;
    EXPECT_EQ(IsDigitChar(code), c.expected == DigitClass) << c.what;
  }
}

}  // namespace
}  // namespace pecharin::text
