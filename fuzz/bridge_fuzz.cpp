// SPDX-License-Identifier: MIT
// The code page 932 ⇄ Unicode bridge on arbitrary bytes, taken once as UTF-8 and
// once as code page 932. Towards code page 932 every character is kept or becomes
// one 〓, and ASCII passes in order; towards UTF-8 every character shows as exactly
// one code point; a second round trip changes nothing that the first one kept.

#include "fuzz/fuzz_support.h"
#include "program/bridge.h"
#include "text/sjis.h"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace pecharin;

// The code points of well-formed UTF-8; false when it is not well-formed.
bool DecodeUtf8(std::string_view utf8, std::u32string& codePoints) {
  codePoints.clear();
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[pos]);
    const std::size_t length = b < 0x80                 ? 1
                               : b >= 0xC2 && b <= 0xDF ? 2
                               : b >= 0xE0 && b <= 0xEF ? 3
                               : b >= 0xF0 && b <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || pos + length > utf8.size()) return false;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[pos + i]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    codePoints.push_back(c);
    pos += length;
  }
  return true;
}

// The number of code points of well-formed UTF-8, or -1 when it is not.
long CountCodePoints(std::string_view utf8) {
  std::u32string codePoints;
  return DecodeUtf8(utf8, codePoints) ? static_cast<long>(codePoints.size()) : -1;
}

// True for well-formed UTF-8 of variation selectors alone.
bool OnlyVariationSelectors(std::string_view utf8) {
  std::u32string codePoints;
  if (!DecodeUtf8(utf8, codePoints) || codePoints.empty()) return false;
  for (const char32_t c : codePoints) {
    if (!((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180D))) {
      return false;
    }
  }
  return true;
}

bool IsControl(unsigned code) { return code < 0x20 || code == 0x7F; }

// ASCII as both sides spell it: 0x5C and 0x7E are also where ¥ and ‾ land.
bool IsPlainAscii(unsigned code, bool controlsOnly) {
  return code < 0x80 && code != 0x5C && code != 0x7E && (!controlsOnly || IsControl(code));
}

// The ASCII characters of UTF-8 text, or only its control characters.
std::string AsciiOfUtf8(std::string_view utf8, bool controlsOnly) {
  std::string ascii;
  for (const char c : utf8) {
    if (IsPlainAscii(static_cast<unsigned char>(c), controlsOnly)) ascii.push_back(c);
  }
  return ascii;
}

std::string AsciiOfSjis(std::string_view sjis, bool controlsOnly) {
  std::string ascii;
  text::CharReader reader(sjis);
  for (text::SjisChar c; reader.Next(c);) {
    if (IsPlainAscii(c.code, controlsOnly)) ascii.push_back(static_cast<char>(c.code));
  }
  return ascii;
}

// The text in composed form (NFC), as the bridge may compose a character.
std::string Composed(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  std::u16string units(utf8.size() + 1, u'\0');
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()), &length,
                       utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  const UNormalizer2* composer = unorm2_getNFCInstance(&status);
  std::u16string composed(static_cast<std::size_t>(length) * 3 + 1, u'\0');
  const int32_t composedLength = unorm2_normalize(composer, reinterpret_cast<const UChar*>(units.data()),
                                                  length, reinterpret_cast<UChar*>(composed.data()),
                                                  static_cast<int32_t>(composed.size()), &status);
  std::string out(static_cast<std::size_t>(composedLength) * 3 + 1, '\0');
  int32_t outLength = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLength,
              reinterpret_cast<const UChar*>(composed.data()), composedLength, &status);
  PECHARIN_FUZZ_CHECK(U_SUCCESS(status), "ICU cannot compose the text");
  out.resize(static_cast<std::size_t>(outLength));
  return out;
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
  std::size_t next = 0;
  for (const char c : whole) {
    if (next < part.size() && part[next] == c) ++next;
  }
  return next == part.size();
}

void CheckTowardsSjis(std::string_view utf8) {
  const std::string sjis = program::Utf8ToSjis(utf8);
  const long codePoints = CountCodePoints(utf8);
  const std::size_t chars = text::CharCount(sjis);
  // Only variation selectors, which choose a glyph of the character before them, may
  // vanish: alone they show nothing.
  PECHARIN_FUZZ_CHECK(sjis.empty() == (utf8.empty() || OnlyVariationSelectors(utf8)), "text lost or made up");
  // A character (perhaps several code points) becomes one character or one 〓.
  PECHARIN_FUZZ_CHECK(codePoints < 0 || chars <= static_cast<std::size_t>(codePoints),
                      "more characters than code points");
  PECHARIN_FUZZ_CHECK(chars <= utf8.size(), "more characters than bytes");
  // A letter with a combining mark that the code page lacks goes into its 〓 whole, and
  // a character may become its composed form (U+037E is ";");
  // a control character is a character of its own and always passes.
  PECHARIN_FUZZ_CHECK(IsSubsequence(AsciiOfSjis(sjis, false), AsciiOfUtf8(Composed(utf8), false)),
                      "ASCII added or moved");
  PECHARIN_FUZZ_CHECK(AsciiOfSjis(sjis, true) == AsciiOfUtf8(utf8, true), "a control character lost");

  const std::string shown = program::SjisToUtf8(sjis);
  PECHARIN_FUZZ_CHECK(CountCodePoints(shown) == static_cast<long>(chars),
                      "a character shown as other than one code point");
  PECHARIN_FUZZ_CHECK(program::Utf8ToSjis(shown) == sjis, "a second round trip changes the text");
  PECHARIN_FUZZ_CHECK(program::Utf16ToSjis(program::SjisToUtf16(sjis)) == program::Utf8ToSjis(shown),
                      "UTF-16 and UTF-8 disagree");
}

void CheckTowardsUtf8(std::string_view sjis) {
  const std::string shown = program::SjisToUtf8(sjis);
  PECHARIN_FUZZ_CHECK(CountCodePoints(shown) == static_cast<long>(text::CharCount(sjis)),
                      "a character shown as other than one code point");
  PECHARIN_FUZZ_CHECK(program::SjisToUtf16(sjis).size() == text::CharCount(sjis), "UTF-16 lost a character");
  // What is shown, typed back, shows the same again.
  PECHARIN_FUZZ_CHECK(program::SjisToUtf8(program::Utf8ToSjis(shown)) == shown,
                      "typing back what is shown changes it");
}

}  // namespace

// The line with where each character was typed: for well-formed UTF-8 the same line
// as the bridge makes, with one end per character, in order, within the text.
void CheckAligned(std::string_view utf8) {
  const program::AlignedText aligned = program::Utf8ToSjisAligned(utf8);
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < aligned.sjis.size(); pos += text::CharLength(aligned.sjis, pos)) ++chars;
  PECHARIN_FUZZ_CHECK(aligned.ends.size() == chars, "not one end for each character");
  for (std::size_t i = 0; i < chars; ++i) {
    PECHARIN_FUZZ_CHECK(aligned.ends[i] <= utf8.size() && (i == 0 || aligned.ends[i] >= aligned.ends[i - 1]),
                        "an end out of order or past the text");
  }
  PECHARIN_FUZZ_CHECK(CountCodePoints(utf8) < 0 || aligned.sjis == program::Utf8ToSjis(utf8),
                      "the aligned line is not the bridge's");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckTowardsSjis(bytes);
  CheckTowardsUtf8(bytes);
  CheckAligned(bytes);
  return 0;
}
