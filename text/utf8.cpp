// SPDX-License-Identifier: MIT
#include "text/utf8.h"

namespace pecharin::text {

std::size_t FirstInvalidUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const Utf8Char c = DecodeUtf8(s, pos);
    // A sequence cut short by the end of s also stops here, at its lead byte.
    if (!c.wellFormed) return pos;
    pos += c.length;
  }
  return std::string_view::npos;
}

void AppendUtf8(char32_t codePoint, std::string& out) {
  const auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
  // Replaced before the length is chosen, so U+FFFD goes out through the three-byte branch as EF
  // BF BD.
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    byte(0xC0 | codePoint >> 6);
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    byte(0xE0 | codePoint >> 12);
    byte(0x80 | (codePoint >> 6 & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    // The check against U+10FFFF keeps this lead byte at F4 or below; U+1F600 gives F0 9F 98 80.
    byte(0xF0 | codePoint >> 18);
    byte(0x80 | (codePoint >> 12 & 0x3F));
    byte(0x80 | (codePoint >> 6 & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace pecharin::text
