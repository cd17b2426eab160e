// SPDX-License-Identifier: MIT
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <unicode/utf8.h>

#include <string>
#include <vector>

namespace pecharin::text {
namespace {

TEST(Utf8, DecodesWellFormedAndBrokenSequences) {
  struct Case {
    const char* what;
    std::string bytes;
    bool wellFormed;
    // Bytes the decoder takes, for a broken sequence too: the longest beginning that could still
    // have become a character, and at least 1. E3 81 with nothing after it gives 2, but E0 80
    // gives 1, since after E0 a second byte below A0 is already overlong.
    std::size_t length;
    char32_t codePoint;  // when well-formed
  };
  const std::vector<Case> cases = {
      {"ASCII", "a", true, 1, U'a'},
      {"NUL", std::string(1, '\0'), true, 1, 0},
      {"two bytes, the first of them", "\xC2\x80", true, 2, 0x80},
      {"two bytes, the last of them", "\xDF\xBF", true, 2, 0x7FF},
      {"three bytes: あ", "あ", true, 3, 0x3042},
      {"three bytes after the overlong range", "\xE0\xA0\x80", true, 3, 0x800},
      {"the last before the surrogates", "\xED\x9F\xBF", true, 3, 0xD7FF},
      {"full-width Ｙ", "Ｙ", true, 3, 0xFF39},
      {"four bytes: 𠮷", "𠮷", true, 4, 0x20BB7},
      {"the last code point", "\xF4\x8F\xBF\xBF", true, 4, 0x10FFFF},
      {"a lone continuation byte", "\x80", false, 1, 0},
      {"an overlong lead C0", "\xC0\xAF", false, 1, 0},
      {"an overlong lead C1", "\xC1\xBF", false, 1, 0},
      {"F5 leads nothing", "\xF5\x80\x80\x80", false, 1, 0},
      {"FF", "\xFF", false, 1, 0},
      {"two-byte lead at the end", "\xC3", false, 1, 0},
      {"three bytes cut after two", "\xE3\x81", false, 2, 0},
      {"three bytes broken by ASCII",
       "\xE3\x81"
       "a",
       false, 2, 0},
      {"an overlong three-byte form", "\xE0\x80\x80", false, 1, 0},
      {"a surrogate", "\xED\xA0\x80", false, 1, 0},
      {"four bytes cut after three", "\xF0\x9F\x98", false, 3, 0},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", false, 1, 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, 1, 0},
      {"a lead followed by another lead", "\xE3\xE3\x81\x82", false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Utf8Char decoded = DecodeUtf8(c.bytes, 0);
    EXPECT_EQ(decoded.wellFormed, c.wellFormed);
    EXPECT_EQ(decoded.length, c.length);
    if (c.wellFormed) {
      EXPECT_EQ(static_cast<unsigned>(decoded.codePoint), static_cast<unsigned>(c.codePoint));
    }
    // The two functions differ on broken input: for a cut E3 81 this one reports 0, while
    // DecodeUtf8 reports the 2 bytes to step over.
    EXPECT_EQ(Utf8SequenceLength(c.bytes, 0), c.wellFormed ? c.length : 0);
  }
  // At the end of the text the length is 0, so a loop that steps by it must check for the end
  // itself or it would stand still.
  EXPECT_EQ(DecodeUtf8("ab", 2).length, 0u);
}

// The terminal's editor once read with ICU: each broken stretch must still be one
// character, as long as ICU makes it.
TEST(Utf8, TakesAsManyBytesAsIcuDoes) {
  // The range allowed for the second byte depends on the lead, so both run through all 256 values.
  // Third and fourth bytes need only the edges of the continuation range, 7F/80 and BF/C0, and a
  // few others, which keeps the test to 65536 * 144 sequences.
  const std::vector<unsigned char> tails = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90,
                                            0x9F, 0xA0, 0xBF, 0xC0, 0xE3, 0xFF};
  std::string bytes(4, '\0');
  for (unsigned lead = 0; lead < 0x100; ++lead) {
    for (unsigned second = 0; second < 0x100; ++second) {
      for (const unsigned char third : tails) {
        for (const unsigned char fourth : tails) {
          bytes = {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                   static_cast<char>(fourth)};
          const auto* units = reinterpret_cast<const uint8_t*>(bytes.data());
          int32_t i = 0;
          UChar32 c = 0;
          // U8_NEXT moves i past the character or the broken stretch and leaves c negative when
          // the stretch is broken.
          U8_NEXT(units, i, 4, c);
          const Utf8Char decoded = DecodeUtf8(bytes, 0);
          ASSERT_EQ(decoded.length, static_cast<std::size_t>(i)) << std::hex << lead << " " << second;
          ASSERT_EQ(decoded.wellFormed, c >= 0) << std::hex << lead << " " << second;
          if (c >= 0) {
            ASSERT_EQ(static_cast<UChar32>(decoded.codePoint), c);
          }
        }
      }
    }
  }
}

TEST(Utf8, FindsTheFirstBrokenByte) {
  EXPECT_EQ(FirstInvalidUtf8(""), std::string_view::npos);
  EXPECT_EQ(FirstInvalidUtf8("犬𠮷a"), std::string_view::npos);
  // The result is the byte offset where the broken sequence starts: 犬 takes three bytes, so the
  // cut E3 81 is found at 3.
  EXPECT_EQ(FirstInvalidUtf8("犬\xE3\x81"), 3u);
  EXPECT_EQ(FirstInvalidUtf8("ab\x80"), 2u);
}

TEST(Utf8, EncodesEveryScalarValueAsItDecodes) {
  std::string out;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates have no UTF-8 form; they would come back as U+FFFD and fail the comparison.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    // The length is compared with the whole string, so no bytes of the previous value may remain.
    out.clear();
    AppendUtf8(c, out);
    const Utf8Char decoded = DecodeUtf8(out, 0);
    ASSERT_TRUE(decoded.wellFormed) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(decoded.length, out.size()) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(static_cast<unsigned>(decoded.codePoint), static_cast<unsigned>(c));
  }
  // The round trip would also pass if encoder and decoder shared a mistake; these spelled-out
  // bytes, one entry for each length from 1 to 4, rule that out.
  const struct {
    char32_t codePoint;
    std::string bytes;
  } fixed[] = {{U'a', "a"},
               {0x7FF, "\xDF\xBF"},
               {0x3042, "あ"},
               {0x20BB7, "𠮷"},
               // No text holds these: written as the replacement character.
               {0xD800, "\xEF\xBF\xBD"},
               {0x110000, "\xEF\xBF\xBD"}};
  for (const auto& f : fixed) {
    out.clear();
    AppendUtf8(f.codePoint, out);
    EXPECT_EQ(out, f.bytes) << std::hex << static_cast<unsigned>(f.codePoint);
  }
}

}  // namespace
}  // namespace pecharin::text
