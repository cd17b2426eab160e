// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pecharin::text {

// The byte structure of code page 932 text. Every length and position the engine
// uses counts characters through these functions. A lead byte at the end of a
// string, or one followed by a byte that cannot be a trail byte, is a
// single-byte character of its own, so every byte is consumed exactly once.

constexpr bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

constexpr bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Bytes taken by the character that starts at pos: 1 or 2, and 0 at or past the end.
constexpr std::size_t CharLength(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  if (pos + 1 < s.size() && IsLeadByte(static_cast<unsigned char>(s[pos])) &&
      IsTrailByte(static_cast<unsigned char>(s[pos + 1])))
    return 2;
  return 1;
}

// The character code at pos: the byte value, or lead byte × 256 + trail byte.
constexpr unsigned CharCode(std::string_view s, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (CharLength(s, pos) == 2) return lead * 256u + static_cast<unsigned char>(s[pos + 1]);
  return lead;
}

// The character at pos, for a walk along a string: its code, and its length in
// bytes (1 or 2, 0 at or past the end) in length. One look at the bytes gives both.
constexpr unsigned NextChar(std::string_view s, std::size_t pos, std::size_t& length) {
  length = CharLength(s, pos);
  if (length == 0) return 0;
  const auto lead = static_cast<unsigned char>(s[pos]);
  return length == 2 ? lead * 256u + static_cast<unsigned char>(s[pos + 1]) : lead;
}

struct SjisChar {
  std::string_view bytes;
  unsigned code;
};

// Reads a string one character at a time.
class CharReader {
 public:
  constexpr explicit CharReader(std::string_view s) : text_(s) {}

  // The next character, or false at the end.
  constexpr bool Next(SjisChar& out) {
    std::size_t length = 0;
    out.code = NextChar(text_, pos_, length);
    if (length == 0) return false;
    out.bytes = text_.substr(pos_, length);
    pos_ += length;
    return true;
  }

  constexpr std::size_t Position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

constexpr std::size_t CharCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += CharLength(s, pos)) ++count;
  return count;
}

// The number of characters of s when it is below limit, else limit. It counts no
// further than it must: a character takes at most two bytes.
constexpr std::size_t CharCountBelow(std::string_view s, std::size_t limit) {
  if (s.size() / 2 >= limit) return limit;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size() && count < limit; pos += CharLength(s, pos)) ++count;
  return count;
}

// The first n characters (the whole string when it is shorter).
constexpr std::string_view FirstChars(std::string_view s, std::size_t n) {
  std::size_t pos = 0;
  for (; n > 0 && pos < s.size(); --n) pos += CharLength(s, pos);
  return s.substr(0, pos);
}

// The characters from position n (counted from 0) to the end.
constexpr std::string_view CharsFrom(std::string_view s, std::size_t n) {
  return s.substr(FirstChars(s, n).size());
}

// True when s begins with prefix character for character: the bytes agree and the
// last character of prefix does not take a trail byte in s that it lacks itself.
constexpr bool StartsWithChars(std::string_view s, std::string_view prefix) {
  if (prefix.size() > s.size() || s.compare(0, prefix.size(), prefix) != 0) return false;
  if (prefix.empty() || prefix.size() == s.size()) return true;
  // Only a lone lead byte ending prefix can be split from its trail byte in s.
  const std::size_t last = prefix.size() - 1;
  if (!IsLeadByte(static_cast<unsigned char>(prefix[last]))) return true;
  std::size_t pos = 0;
  while (pos + CharLength(prefix, pos) < prefix.size()) pos += CharLength(prefix, pos);
  return pos != last || CharLength(s, last) == 1;
}

// True when the last character of s is a lone lead byte: followed by more text, it
// would take the first byte of that text as its trail byte.
constexpr bool EndsWithLoneLeadByte(std::string_view s) {
  if (s.empty() || !IsLeadByte(static_cast<unsigned char>(s.back()))) return false;
  std::size_t pos = 0;
  while (pos + CharLength(s, pos) < s.size()) pos += CharLength(s, pos);
  return pos == s.size() - 1;
}

// The byte offset of the first occurrence of needle in s at or after from that
// starts on a character boundary of s (from is one); npos when there is none.
std::size_t FindChars(std::string_view s, std::string_view needle, std::size_t from = 0);

// True when needle occurs in s starting at a character boundary of s.
bool ContainsChars(std::string_view s, std::string_view needle);

}  // namespace pecharin::text
