// SPDX-License-Identifier: MIT
#include "program/control_characters.h"

#include "text/utf8.h"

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

std::size_t FirstControl(std::string_view utf8, bool keepLineEnds) {
  // Nearly every text holds none: one pass over the bytes, nothing copied.
  for (std::size_t pos = 0; pos < utf8.size(); ++pos) {
    if (ControlAt(utf8, pos) != 0 && !(keepLineEnds && utf8[pos] == '\n')) return pos;
  }
  return std::string_view::npos;
}

}  // namespace

void MarkControlCharacters(std::string& utf8) {
  const std::size_t first = FirstControl(utf8, true);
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
