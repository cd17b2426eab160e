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

bool IsKanji(unsigned code);
bool IsKatakana(unsigned code);
bool IsHiragana(unsigned code);
bool IsLatinLetter(unsigned code);
bool IsDigitChar(unsigned code);

// The class number 1–6 of a character code.
int CharClass(unsigned code);

}  // namespace pecharin::text
