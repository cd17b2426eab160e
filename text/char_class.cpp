/*
 * Sorts two-byte character codes into classes by fixed numeric ranges: each predicate tests for
 * one script, and CharClass asks them in turn, returning the class of the first that holds and
 * OtherClass for a code outside all ranges.
 */
#include "text/char_class.h"

namespace pecharin::text {

bool IsKanji(unsigned code) { return code >= 0x889F && code <= 0xEA9E; }

bool IsKatakana(unsigned code) { return (code >= 0x8340 && code <= 0x8396) || code == 0x815B; }

bool IsHiragana(unsigned code) { return code >= 0x829F && code <= 0x82F1; }

// Also covers the unassigned codes between Ｚ and ａ.
bool IsLatinLetter(unsigned code) { return code >= 0x8260 && code <= 0x829A; }

bool IsDigitChar(unsigned code) { return code >= 0x824F && code <= 0x8258; }

int CharClass(unsigned code) {
  if (IsKanji(code)) return KanjiClass;
  if (IsKatakana(code)) return KatakanaClass;
  if (IsHiragana(code)) return HiraganaClass;
  if (IsLatinLetter(code)) return LatinClass;
  if (IsDigitChar(code)) return DigitClass;
  return OtherClass;
}

}  // namespace pecharin::text
