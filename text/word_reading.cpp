// SPDX-License-Identifier: MIT
#include "text/word_reading.h"

#include "text/char_class.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <algorithm>

namespace pecharin::text {

namespace {

bool Listed(const FixedText& list, std::string_view word) {
  bool found = false;
  EachListedWord(list.sjis, [&](std::string_view listed) { found = found || listed == word; });
  return found;
}

// The words that may follow a content word within its phrase: endings, suffixes and
// the particles that join them (食べ・て・い・ない).
bool IsEnding(PartOfSpeech pos) {
  return pos == PartOfSpeech::Auxiliary || pos == PartOfSpeech::VerbSuffix || pos == PartOfSpeech::DependentVerb ||
         pos == PartOfSpeech::DependentAdjective || pos == PartOfSpeech::Particle ||
         pos == PartOfSpeech::FinalParticle || pos == PartOfSpeech::DependentNoun;
}

bool IsNegation(const AnalysedWord& word) {
  switch (word.partOfSpeech) {
    case PartOfSpeech::Auxiliary:
    case PartOfSpeech::DependentAdjective:
    case PartOfSpeech::Adjective:
      return Listed(NegationWords, word.base);
    default:
      return false;
  }
}

// A verb in the passive of the past: 盗ま・れ・た, 叱ら・れ・た.
bool PassiveOfThePast(const AnalysedLine& words, std::size_t i) {
  if (words[i].partOfSpeech != PartOfSpeech::Verb || i + 1 >= words.size()) return false;
  const AnalysedWord& suffix = words[i + 1];
  if (suffix.partOfSpeech != PartOfSpeech::VerbSuffix || !Listed(PassiveEndings, suffix.base)) return false;
  for (std::size_t j = i + 2; j < words.size() && IsEnding(words[j].partOfSpeech); ++j) {
    if (words[j].partOfSpeech == PartOfSpeech::Auxiliary && words[j].base == PastEnding.sjis) return true;
  }
  return false;
}

// The news word that ends at word last: good (+1), bad (-1) or none (0), before negation.
int NewsEndingAt(std::string_view line, const AnalysedLine& words, std::size_t last, const WordLists& lists) {
  constexpr std::size_t MostWordsOfANewsWord = 3;
  for (std::size_t count = 1; count <= MostWordsOfANewsWord && count <= last + 1; ++count) {
    const std::string key = BaseKey(line, words, last + 1 - count, last);
    if (lists.IsGoodNews(key)) return 1;
    if (lists.IsBadNews(key)) return -1;
  }
  return 0;
}

bool IsSymbolText(std::string_view text) {
  const unsigned code = CharCode(text, 0);
  return text.empty() || code == 0x815B || code == 0x8160 || CharClass(code) == OtherClass;
}

}  // namespace

bool IsInflecting(PartOfSpeech pos) {
  return pos == PartOfSpeech::Verb || pos == PartOfSpeech::Adjective || pos == PartOfSpeech::VerbSuffix ||
         pos == PartOfSpeech::DependentVerb || pos == PartOfSpeech::DependentAdjective;
}

WordLists::WordLists() {
  EachListedWord(GoodNewsWords.sjis, [this](std::string_view word) { goodNews_.emplace(word); });
  EachListedWord(BadNewsWords.sjis, [this](std::string_view word) { badNews_.emplace(word); });
  EachListedWord(LightVerbs.sjis, [this](std::string_view word) { lightVerbs_.insert(word); });
  EachListedWord(PlainAdjectives.sjis, [this](std::string_view word) { plainAdjectives_.insert(word); });
  EachListedWord(TimeWords.sjis, [this](std::string_view word) { timeWords_.insert(word); });
  EachListedWord(GreetingWords.sjis, [this](std::string_view word) { greetings_.push_back(word); });
}

std::string_view WordLists::GreetingAt(std::string_view line, std::size_t offset) const {
  const std::string_view rest = line.substr(offset);
  for (const std::string_view greeting : greetings_) {
    if (StartsWithChars(rest, greeting)) return greeting;
  }
  return std::string_view();
}

std::string BaseKey(std::string_view line, const AnalysedLine& words, std::size_t first, std::size_t last) {
  std::string key;
  for (std::size_t i = first; i < last; ++i) key.append(words[i].In(line));
  const AnalysedWord& end = words[last];
  key.append(end.known && !end.base.empty() ? std::string_view(end.base) : end.In(line));
  return key;
}

bool NegatedAfter(const AnalysedLine& words, std::size_t i) {
  for (std::size_t j = i + 1; j < words.size(); ++j) {
    if (IsNegation(words[j])) return true;
    // お金・ない: an adjective ない right after a noun negates it too.
    if (!IsEnding(words[j].partOfSpeech)) return false;
  }
  return false;
}

WordWeight WeightOf(std::string_view line, const AnalysedLine& words, std::size_t i, const WordLists& lists) {
  const AnalysedWord& word = words[i];
  if (NewsEndingAt(line, words, i, lists) != 0 || PassiveOfThePast(words, i)) return WordWeight::NewsOrFeeling;
  switch (word.partOfSpeech) {
    case PartOfSpeech::Noun:
      return lists.IsTimeWord(word.In(line)) ? WordWeight::Light : WordWeight::Topic;
    case PartOfSpeech::AdjectivalNoun:
      return WordWeight::NewsOrFeeling;
    case PartOfSpeech::Adjective:
      return lists.IsPlainAdjective(word.base) ? WordWeight::Light : WordWeight::NewsOrFeeling;
    case PartOfSpeech::Verb:
      return lists.IsLightVerb(word.base) ? WordWeight::Light : WordWeight::Topic;
    default:
      return WordWeight::Light;
  }
}

Stance ReadStance(std::string_view line, const AnalysedLine& words, const WordLists& lists) {
  // A question: a question mark at the end, or か or っけ among the particles that end it.
  std::size_t end = words.size();
  while (end > 0 && words[end - 1].partOfSpeech == PartOfSpeech::Symbol) {
    if (words[end - 1].In(line) == QuestionMarkChar.sjis || words[end - 1].In(line) == "?") return Stance::Question;
    --end;
  }
  for (std::size_t i = end; i > 0 && words[i - 1].partOfSpeech == PartOfSpeech::FinalParticle; --i) {
    if (Listed(QuestionEndings, words[i - 1].In(line))) return Stance::Question;
  }

  // News: the last news word of the line decides, as the end of a line tells most.
  int news = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    int found = NewsEndingAt(line, words, i, lists);
    if (found == 0 && PassiveOfThePast(words, i)) found = -1;
    if (found != 0) news = NegatedAfter(words, i) ? -found : found;
  }
  if (news > 0) return Stance::GoodNews;
  if (news < 0) return Stance::BadNews;

  for (const AnalysedWord& word : words) {
    if (!lists.GreetingAt(line, word.offset).empty()) return Stance::Greeting;
  }
  for (const AnalysedWord& word : words) {
    if (IsNegation(word)) return Stance::Negation;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    const AnalysedWord& word = words[i];
    const bool wish = (word.partOfSpeech == PartOfSpeech::Auxiliary || word.partOfSpeech == PartOfSpeech::Noun ||
                       word.partOfSpeech == PartOfSpeech::DependentNoun ||
                       word.partOfSpeech == PartOfSpeech::Adjective ||
                       word.partOfSpeech == PartOfSpeech::DependentAdjective) &&
                      Listed(PlanWords, word.base);
    // 行こう, 食べよう: the volitional ending after a verb, not the う of だろう.
    const bool volitional = word.partOfSpeech == PartOfSpeech::Auxiliary && i > 0 &&
                            IsInflecting(words[i - 1].partOfSpeech) && Listed(VolitionalEndings, word.base);
    if (wish || volitional) return Stance::Plan;
  }
  return Stance::Plain;
}

bool SpeaksOfTime(std::string_view line, const AnalysedLine& words, const WordLists& lists) {
  for (const AnalysedWord& word : words) {
    if (lists.IsTimeWord(word.In(line)) || (word.known && lists.IsTimeWord(word.base))) return true;
  }
  return false;
}

std::vector<ContentWord> ContentWords(std::string_view line, const AnalysedLine& words, const WordLists& lists) {
  std::vector<ContentWord> content;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const PartOfSpeech pos = words[i].partOfSpeech;
    if (pos == PartOfSpeech::Noun || pos == PartOfSpeech::Prefix) {
      // A compound: a prefix, nouns, and the suffixes after them (お・金, 日本・代表, ラーメン・屋).
      std::size_t last = i;
      bool noun = pos == PartOfSpeech::Noun;
      while (last + 1 < words.size()) {
        const PartOfSpeech next = words[last + 1].partOfSpeech;
        if (next != PartOfSpeech::Noun && !(noun && next == PartOfSpeech::NounSuffix)) break;
        if (lists.IsTimeWord(words[last + 1].In(line))) break;
        noun = noun || next == PartOfSpeech::Noun;
        ++last;
      }
      const std::size_t from = words[i].offset;
      const std::string_view text = line.substr(from, words[last].offset + words[last].length - from);
      // A lone kana or mark the dictionary could not place (the い of すごーい) is no word.
      const bool stray = !words[i].known && last == i && (CharCountBelow(text, 2) < 2 || IsSymbolText(text));
      if (noun && !stray && !IsSymbolText(text)) {
        const bool time = last == i && lists.IsTimeWord(text);
        content.push_back(ContentWord{std::string(text), i, last, time ? WordWeight::Light : WordWeight::Topic, true});
      }
      i = last;
      continue;
    }
    if (pos == PartOfSpeech::AdverbialNoun) {
      content.push_back(ContentWord{std::string(words[i].In(line)), i, i, WordWeight::Light, true});
      continue;
    }
    const bool verb = pos == PartOfSpeech::Verb && !lists.IsLightVerb(words[i].base);
    const bool adjective = pos == PartOfSpeech::Adjective && !lists.IsPlainAdjective(words[i].base);
    if (verb || adjective || pos == PartOfSpeech::AdjectivalNoun) {
      content.push_back(
          ContentWord{BaseKey(line, words, i, i), i, i, WeightOf(line, words, i, lists), false});
    }
  }
  return content;
}

Keywords KeywordsOf(std::string_view line, const AnalysedLine& words, const std::vector<ContentWord>& content) {
  Keywords keywords;
  const auto add = [&](bool wanted(const ContentWord&)) {
    for (const ContentWord& word : content) {
      if (!wanted(word) || keywords.list.size() >= MaxWords) continue;
      if (std::find(keywords.list.begin(), keywords.list.end(), word.text) == keywords.list.end())
        keywords.list.push_back(word.text);
    }
  };
  add([](const ContentWord& w) { return w.noun && w.weight == WordWeight::Topic; });
  add([](const ContentWord& w) { return w.weight == WordWeight::NewsOrFeeling; });
  add([](const ContentWord& w) { return !w.noun && w.weight == WordWeight::Topic; });
  add([](const ContentWord& w) { return w.weight == WordWeight::Light; });
  if (!keywords.list.empty()) return keywords;
  for (const AnalysedWord& word : words) {
    if (word.partOfSpeech != PartOfSpeech::Symbol && !IsSymbolText(word.In(line))) return OnlyKeyword(word.In(line));
  }
  return OnlyKeyword(line);
}

std::string FoldToKatakana(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  CharReader reader(text);
  for (SjisChar c; reader.Next(c);) {
    if (!IsHiragana(c.code)) {
      folded.append(c.bytes);
      continue;
    }
    // ぁ (0x829F) on: ァ (0x8340) on, past the unused trail byte 0x7F.
    unsigned trail = 0x40 + (c.code - 0x829F);
    if (trail >= 0x7F) ++trail;
    folded.push_back(static_cast<char>(0x83));
    folded.push_back(static_cast<char>(trail));
  }
  return folded;
}

bool IsAllKana(std::string_view text) {
  if (text.empty()) return false;
  CharReader reader(text);
  for (SjisChar c; reader.Next(c);) {
    if (!IsHiragana(c.code) && !IsKatakana(c.code)) return false;
  }
  return true;
}

bool IsAllHiragana(std::string_view text) {
  if (text.empty()) return false;
  CharReader reader(text);
  for (SjisChar c; reader.Next(c);) {
    if (!IsHiragana(c.code)) return false;
  }
  return true;
}

}  // namespace pecharin::text
