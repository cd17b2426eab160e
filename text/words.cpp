#include "text/words.h"

#include "conversation/state.h"
#include "text/char_class.h"
#include "text/sjis.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pecharin::text {

namespace {

using conversation::KeywordCount;
using conversation::KeywordList;
using conversation::MainKeyword;
using conversation::MaxWords;
using conversation::WordCount;
using conversation::WordList;

constexpr unsigned WaveDash = 0x8160;            // ～
constexpr unsigned ProlongedSoundMark = 0x815B;  // ー

// The class of a word is the class of its first character.
int WordClass(std::string_view word) { return word.empty() ? OtherClass : CharClass(CharCode(word, 0)); }

void SetOnlyKeyword(std::string_view word) {
  KeywordList[1] = word;
  KeywordCount = 1;
  MainKeyword = 1;
}

}  // namespace

void SplitWords(std::string_view sentence) {
  if (sentence.empty()) {
    WordCount = -1;
    return;
  }
  int count = 0;
  std::size_t wordStart = 0;
  int previous = CharClass(CharCode(sentence, 0));
  for (std::size_t pos = CharLength(sentence, 0); pos < sentence.size(); pos += CharLength(sentence, pos)) {
    const unsigned code = CharCode(sentence, pos);
    // From the second character on, these marks continue the current word whatever its class.
    const int k = (code == WaveDash || code == ProlongedSoundMark) ? previous : CharClass(code);
    if (k == previous) continue;
    WordList[++count].assign(sentence.data() + wordStart, pos - wordStart);
    // The rest of a sentence that has more words than the list holds is left out.
    if (count == MaxWords) {
      WordCount = static_cast<std::int16_t>(count);
      return;
    }
    wordStart = pos;
    previous = k;
  }
  WordList[++count].assign(sentence.data() + wordStart, sentence.size() - wordStart);
  WordCount = static_cast<std::int16_t>(count);
}

void SelectKeywords() {
  KeywordCount = 0;
  MainKeyword = 0;
  const bool shortSentence = CharsFrom(conversation::InputSentence, 5).empty();
  if (WordCount <= 1 || shortSentence) {
    SetOnlyKeyword(WordCount < 1 ? std::string_view(conversation::InputSentence) : WordList[1]);
    return;
  }
  const int words = std::min<int>(WordCount, MaxWords);
  std::size_t bestLength = 0;
  int bestClass = OtherClass;
  for (int i = 1; i <= words; ++i) {
    const std::string& word = WordList[i];
    const int wordClass = WordClass(word);
    if (wordClass != KanjiClass && wordClass != KatakanaClass && wordClass != LatinClass) continue;
    KeywordList[++KeywordCount] = word;
    const std::size_t length = CharCount(word);
    if (MainKeyword == 0 || length > bestLength || (length == bestLength && wordClass < bestClass)) {
      MainKeyword = KeywordCount;
      bestLength = length;
      bestClass = wordClass;
    }
  }
  if (KeywordCount == 0) SetOnlyKeyword(WordList[1]);
}

}  // namespace pecharin::text
