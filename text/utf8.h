// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pecharin::text {

// The byte structure of UTF-8, for the files, the keyboard and the screen at the
// edges: every part of the program that reads or writes UTF-8 bytes itself goes
// through these. Well-formed means as Unicode defines it: no overlong form, no
// surrogate, nothing past U+10FFFF.

constexpr bool IsUtf8Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The bytes of the sequence that a lead byte starts (2 to 4); 0 for a byte that
// starts none: ASCII, a continuation byte, C0, C1, F5 and above.
constexpr std::size_t Utf8LengthOfLead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// One character of UTF-8 text as read at a position.
struct Utf8Char {
  char32_t codePoint = 0;  // when wellFormed
  // The bytes taken: the sequence's, or for an ill-formed one the bytes that stand
  // for one broken character (its maximal subpart: a lead byte and the continuation
  // bytes it may take, at least one byte), as ICU counts them; 0 at or past the end.
  std::size_t length = 0;
  bool wellFormed = false;
};

// The character that starts at pos.
constexpr Utf8Char DecodeUtf8(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return {};
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) return {b, 1, true};
  const std::size_t length = Utf8LengthOfLead(b);
  if (length == 0) return {0, 1, false};
  // The second byte's range rules out overlong forms, surrogates and what lies past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b == 0xE0) low = 0xA0;
  if (b == 0xED) high = 0x9F;
  if (b == 0xF0) low = 0x90;
  if (b == 0xF4) high = 0x8F;
  char32_t codePoint = b & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= s.size()) return {0, i, false};
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {0, i, false};
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return {codePoint, length, true};
}

// The bytes of the well-formed sequence at pos (1 to 4); 0 when the bytes there are not one.
constexpr std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos) {
  const Utf8Char c = DecodeUtf8(s, pos);
  return c.wellFormed ? c.length : 0;
}

// The position of the first byte that is not part of a well-formed sequence; npos
// when there is none.
std::size_t FirstInvalidUtf8(std::string_view s);

// Appends the code point in UTF-8; a surrogate or a value past U+10FFFF, which no
// well-formed text holds, as U+FFFD.
void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace pecharin::text
