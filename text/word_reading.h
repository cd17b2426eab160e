// SPDX-License-Identifier: MIT
#pragma once

// What a line says, read from the words a dictionary found in it: its stance, its
// content words and how much each word tells. Pure functions over code page 932.

#include "text/analysed_word.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"
#include "text/stance.h"
#include "text/words.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace pecharin::text {

// The word lists a reading uses: the program's own, with the news words a partner adds.
class WordLists {
 public:
  WordLists();

  void AddGoodNews(std::string_view word) { goodNews_.emplace(word); }
  void AddBadNews(std::string_view word) { badNews_.emplace(word); }

  bool IsGoodNews(std::string_view word) const { return goodNews_.count(std::string(word)) != 0; }
  bool IsBadNews(std::string_view word) const { return badNews_.count(std::string(word)) != 0; }
  bool IsLightVerb(std::string_view base) const { return Has(lightVerbs_, base); }
  bool IsPlainAdjective(std::string_view base) const { return Has(plainAdjectives_, base); }
  bool IsTimeWord(std::string_view word) const { return Has(timeWords_, word); }
  // The greeting word the line holds at byte offset, or "".
  std::string_view GreetingAt(std::string_view line, std::size_t offset) const;

 private:
  static bool Has(const std::unordered_set<std::string_view>& set, std::string_view word) {
    return set.count(word) != 0;
  }

  std::unordered_set<std::string> goodNews_;
  std::unordered_set<std::string> badNews_;
  std::unordered_set<std::string_view> lightVerbs_;
  std::unordered_set<std::string_view> plainAdjectives_;
  std::unordered_set<std::string_view> timeWords_;
  std::vector<std::string_view> greetings_;
};

// Calls visit with each word of a list whose words are separated by 、.
template <typename Visit>
void EachListedWord(std::string_view list, Visit visit) {
  for (std::size_t from = 0; from <= list.size();) {
    const std::size_t comma = FindChars(list, WordSeparator.sjis, from);
    const std::size_t end = comma == std::string_view::npos ? list.size() : comma;
    if (end > from) visit(list.substr(from, end - from));
    if (comma == std::string_view::npos) break;
    from = comma + WordSeparator.sjis.size();
  }
}

// True when the text is empty or begins with a mark: a symbol, ー or ～ (a trailing
// ー or ～ is a word of its own to the dictionary).
bool IsSymbolText(std::string_view text);

// True for the words that inflect: verbs and adjectives, and their dependent forms.
bool IsInflecting(PartOfSpeech pos);

// How much a word tells of what a line says, the most first.
enum class WordWeight : std::uint8_t {
  NewsOrFeeling,  // a word of the news lists, a passive of harm, an adjective, 好き or 心配
  Topic,          // a noun, or a verb that is not light
  Light,          // a time word, an opener, a light verb, and the small words
};

// The words [first, last] as one key: those before the last as written, the last in
// its base form (飼い → 飼う, うまく + いっ → うまくいく).
std::string BaseKey(std::string_view line, const AnalysedLine& words, std::size_t first, std::size_t last);

// True when a negation follows word i before the next content word (受から + なかっ).
bool NegatedAfter(const AnalysedLine& words, std::size_t i);

// The weight of word i of the line.
WordWeight WeightOf(std::string_view line, const AnalysedLine& words, std::size_t i, const WordLists& lists);

// True when the line begins with a greeting that a mark ends and more follows:
// ただいま！きょうも…, おはよう、今日は寒いね, おはようございます。…, ただいま～、…
bool BeginsWithGreeting(std::string_view line, const WordLists& lists);

// The stance of the line, looked for in this order: a question, a greeting that begins
// the line before more is said, news (a word of good
// news negated is bad news and the other way round; a passive of harm is bad news),
// a greeting, a negation, a wish or a plan; otherwise a plain remark.
Stance ReadStance(std::string_view line, const AnalysedLine& words, const WordLists& lists);

// Gives the words whose reading the dictionary takes wrong out of context the one the
// line means: 辛い next to a food (辛いラーメン, カレーが辛い) is からい, not つらい.
void ReadHomographsByContext(std::string_view line, AnalysedLine& words);

// True when the line speaks of time (今日, 明日, ３時, 何曜日…).
bool SpeaksOfTime(std::string_view line, const AnalysedLine& words, const WordLists& lists);

// A content word of a line: a noun with its compound as written, a verb or an
// adjective by its base form, and the words of the line it covers.
struct ContentWord {
  std::string text;
  std::size_t firstWord = 0;
  std::size_t lastWord = 0;
  WordWeight weight = WordWeight::Topic;
  bool noun = false;
};

std::vector<ContentWord> ContentWords(std::string_view line, const AnalysedLine& words, const WordLists& lists);

// The keywords of a line: its content words, the topic nouns first, then news and
// feelings, other verbs, and time words last; the first is the main keyword. Without
// a content word, the first word that is no symbol (or the line).
Keywords KeywordsOf(std::string_view line, const AnalysedLine& words, const std::vector<ContentWord>& content);

// Hiragana as katakana; every other character as it is.
std::string FoldToKatakana(std::string_view text);
// True when every character is a hiragana or katakana letter or ー.
bool IsAllKana(std::string_view text);
// True when every character is a hiragana letter.
bool IsAllHiragana(std::string_view text);

}  // namespace pecharin::text
