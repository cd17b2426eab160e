// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::program {

// The one crossing between the engine's code page 932 text and the Unicode text of
// the screen and the keyboard, on ICU's windows-31j converter.
//
// Towards code page 932: characters that a Linux input method types and that the
// code page spells differently land where a Windows user's would (〜 on ～, − on
// －, ‖ on ∥, ¢ £ ¬ on their full-width forms); a combining sequence is composed
// when that gives a character of the code page; a character the code page cannot
// hold (an emoji with all its modifiers, 𠮷, an invalid UTF-8 sequence) becomes
// one 〓. Towards Unicode: a byte or pair that does not decode shows as 〓.
// Control characters pass both ways unchanged. The functions may be called from
// any thread.

std::string Utf8ToSjis(std::string_view utf8);
std::string SjisToUtf8(std::string_view sjis);

// The same, appended to out, so that a caller can reuse one buffer.
void AppendUtf8ToSjis(std::string_view utf8, std::string& out);
void AppendSjisToUtf8(std::string_view sjis, std::string& out);

// Appends the UTF-8 text when each of its code points maps on its own, which makes the
// text the sum of its characters; false, with out unchanged, otherwise.
bool AppendUtf8ToSjisDirectly(std::string_view utf8, std::string& out);

// UTF-8 text in code page 932 as Utf8ToSjis has it, with where each character of it
// was typed: the UTF-8 of character i is utf8[ends[i - 1], ends[i]) (from 0 for the
// first). A character a cluster gives beside another one may own no UTF-8 of its own.
struct AlignedText {
  std::string sjis;
  std::vector<std::size_t> ends;
};
AlignedText Utf8ToSjisAligned(std::string_view utf8);

// For front ends that hold text as UTF-16.
std::string Utf16ToSjis(std::u16string_view utf16);
std::u16string SjisToUtf16(std::string_view sjis);

// Why ICU's windows-31j converter could not be opened (ICU's name of the error), or
// "" when it is open. Without it every character beyond ASCII is 〓 both ways.
std::string ConverterFailure();
// The same for a converter of this name, opened and closed at once (for tests).
std::string ConverterFailureOf(const char* name);

}  // namespace pecharin::program
