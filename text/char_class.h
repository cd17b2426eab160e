// SPDX-License-Identifier: MIT
#pragma once

namespace pecharin::text {

// Character classes; the numbers matter, the keyword tie-break prefers the smaller.
enum CharClassNumber : int {
  KanjiClass = 1,
  KatakanaClass = 2,
  HiraganaClass = 3,
  LatinClass = 4,
  DigitClass = 5,
  OtherClass = 6,
};

// Inline, since cutting a line into words asks for every character.
constexpr bool IsKanji(unsigned code) { return code >= 0x889F && code <= 0xEA9E; }
constexpr bool IsKatakana(unsigned code) { return (code >= 0x8340 && code <= 0x8396) || code == 0x815B; }
constexpr bool IsHiragana(unsigned code) { return code >= 0x829F && code <= 0x82F1; }
// Also covers the unassigned codes between Ｚ and ａ.
constexpr bool IsLatinLetter(unsigned code) { return code >= 0x8260 && code <= 0x829A; }
constexpr bool IsDigitChar(unsigned code) { return code >= 0x824F && code <= 0x8258; }

// The class number 1–6 of a character code.
constexpr int CharClass(unsigned code) {
  if (IsKanji(code)) return KanjiClass;
  if (IsKatakana(code)) return KatakanaClass;
  if (IsHiragana(code)) return HiraganaClass;
  if (IsLatinLetter(code)) return LatinClass;
  if (IsDigitChar(code)) return DigitClass;
  return OtherClass;
}

}  // namespace pecharin::text
