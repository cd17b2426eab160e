// SPDX-License-Identifier: MIT
#include "program/control_characters.h"

#include "text/utf8.h"

#include <cstdint>
#include <cstring>


namespace pecharin::program {

namespace {

constexpr std::string_view GetaMark = "〓";

// The bytes of the control character at pos (2 for C1 in UTF-8), or 0.
std::size_t ControlAt(std::string_view utf8, std::size_t pos) {
  const auto b = static_cast<unsigned char>(utf8[pos]);
  if (b < 0x80) return IsControlCharacter(b) ? 1 : 0;
  // Only C2 begins a C1 control: look no further at the other bytes of a line.
  if (b != 0xC2) return 0;
  const text::Utf8Char c = text::DecodeUtf8(utf8, pos);
  return c.wellFormed && IsControlCharacter(c.codePoint) ? c.length : 0;
}

// Rewrites the text from its first control character on, each one replaced.
void Rewrite(std::string& utf8, std::size_t first, std::string_view replacement, bool keepLineEnds) {
  std::string rewritten(utf8, 0, first);
  for (std::size_t pos = first; pos < utf8.size();) {
    const std::size_t length = ControlAt(utf8, pos);
    if (length == 0 || (keepLineEnds && utf8[pos] == '\n')) {
      rewritten.push_back(utf8[pos++]);
      continue;
    }
    rewritten.append(replacement);
    pos += length;
  }
  utf8 = std::move(rewritten);
}

// Sixteen bytes compared at once: the compiler's vectors are the machine's own
// (SSE2, NEON), one code path for every target.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// True when one of the sixteen bytes at group may begin a control character: below
// 0x20, 0x7F or 0xC2 (the lead byte of C1 in UTF-8).
bool MayHoldControl(const char* group) {
  Bytes16 bytes;
  std::memcpy(&bytes, group, sizeof bytes);
  const auto hits = (bytes < 0x20) | (bytes == 0x7F) | (bytes == 0xC2);
  std::uint64_t halves[2];
  static_assert(sizeof hits == sizeof halves);
  std::memcpy(halves, &hits, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

std::size_t FirstControl(std::string_view utf8, bool keepLineEnds) {
  // Every line the program writes passes here and nearly none holds one: sixteen
  // bytes at a time are passed over until a group may hold one, nothing copied.
  std::size_t pos = 0;
  for (; pos + sizeof(Bytes16) <= utf8.size(); pos += sizeof(Bytes16)) {
    if (MayHoldControl(utf8.data() + pos)) break;
  }
  for (; pos < utf8.size(); ++pos) {
    if (ControlAt(utf8, pos) != 0 && !(keepLineEnds && utf8[pos] == '\n')) return pos;
  }
  return std::string_view::npos;
}

}  // namespace

void MarkControlCharacters(std::string& utf8) {
  // Most texts are one line with its line end, which stays: only the rest is looked at.
  const std::size_t scanned = !utf8.empty() && utf8.back() == '\n' ? utf8.size() - 1 : utf8.size();
  const std::size_t first = FirstControl(std::string_view(utf8).substr(0, scanned), true);
  if (first != std::string_view::npos) Rewrite(utf8, first, GetaMark, true);
}

std::string Shown(std::string_view utf8) {
  std::string shown(utf8);
  MarkControlCharacters(shown);
  return shown;
}

void DropControlCharacters(std::string& utf8) {
  const std::size_t first = FirstControl(utf8, false);
  if (first != std::string_view::npos) Rewrite(utf8, first, std::string_view(), false);
}

}  // namespace pecharin::program
