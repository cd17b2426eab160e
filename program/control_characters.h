// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pecharin::program {

// C0 (U+0000–U+001F), DEL and C1 (U+0080–U+009F).
constexpr bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// UTF-8 text bound for a terminal or a log with each control character but the line
// end LF as 〓, so that the bytes of a file never move the cursor, retitle or clear
// the terminal. Bytes that are not well-formed UTF-8 pass as they are.
void MarkControlCharacters(std::string& utf8);
std::string Shown(std::string_view utf8);

// A line as typed without its control characters (LF among them): the conversation
// never takes one in, so never learns one.
void DropControlCharacters(std::string& utf8);

}  // namespace pecharin::program
