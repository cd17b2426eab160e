// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::text {

// Full-width replacements of the single-byte codes 0x20–0x7E, in code order.
extern const std::string_view FullWidthAsciiTable;
// Full-width (hiragana) replacements of the half-width katakana 0xA1–0xDF, in code order.
extern const std::string_view FullWidthKanaTable;

// Half-width ASCII becomes full-width, half-width katakana becomes hiragana,
// double-byte characters pass unchanged, other single bytes are dropped
// (except 0x00 and 0xFF, which pass).
std::string NormalizeText(std::string_view text);

// What normalizing does to a character: each one of the result is one of the text.
enum class CharFate : std::uint8_t { Kept, Replaced, Dropped };

// The same, with the fate of each character of the text appended to fates, in order.
std::string NormalizeText(std::string_view text, std::vector<CharFate>& fates);

}  // namespace pecharin::text
