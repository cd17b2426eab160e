// SPDX-License-Identifier: MIT
#include "text/words.h"

#include "text/char_class.h"
#include "text/sjis.h"

#include <cstddef>

namespace pecharin::text {

namespace {

constexpr unsigned WaveDash = 0x8160;            // ～
constexpr unsigned ProlongedSoundMark = 0x815B;  // ー

// The class of a word is the class of its first character.
int WordClass(std::string_view word) { return word.empty() ? OtherClass : CharClass(CharCode(word, 0)); }

}  // namespace

Keywords OnlyKeyword(std::string_view word) {
  Keywords keywords;
  keywords.list.emplace_back(word);
  return keywords;
}

Words SplitWords(std::string_view sentence) {
  Words words;
  if (sentence.empty()) return words;
  std::size_t wordStart = 0;
  std::size_t length = 0;
  int previous = CharClass(NextChar(sentence, 0, length));
  for (std::size_t pos = length; pos < sentence.size(); pos += length) {
    const unsigned code = NextChar(sentence, pos, length);
    // From the second character on, these marks continue the current word whatever its class.
    const int k = (code == WaveDash || code == ProlongedSoundMark) ? previous : CharClass(code);
    if (k == previous) continue;
    words.list[words.count++] = sentence.substr(wordStart, pos - wordStart);
    // The rest of a sentence that has more words than the list holds is left out.
    if (words.count == MaxWords) return words;
    wordStart = pos;
    previous = k;
  }
  words.list[words.count++] = sentence.substr(wordStart);
  return words;
}

Keywords SelectKeywords(std::string_view sentence, const Words& words) {
  const bool shortSentence = CharsFrom(sentence, 5).empty();
  if (words.count <= 1 || shortSentence) return OnlyKeyword(words.count < 1 ? sentence : words.list[0]);
  Keywords keywords;
  std::size_t bestLength = 0;
  int bestClass = OtherClass;
  for (std::size_t i = 0; i < words.count; ++i) {
    const std::string_view word = words.list[i];
    const int wordClass = WordClass(word);
    if (wordClass != KanjiClass && wordClass != KatakanaClass && wordClass != LatinClass) continue;
    keywords.list.emplace_back(word);
    const std::size_t length = CharCount(word);
    if (keywords.list.size() == 1 || length > bestLength || (length == bestLength && wordClass < bestClass)) {
      keywords.main = keywords.list.size() - 1;
      bestLength = length;
      bestClass = wordClass;
    }
  }
  if (keywords.list.empty()) return OnlyKeyword(words.list[0]);
  return keywords;
}

}  // namespace pecharin::text
