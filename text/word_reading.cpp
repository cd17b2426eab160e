// SPDX-License-Identifier: MIT
#include "text/word_reading.h"

#include "text/char_class.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <algorithm>

namespace pecharin::text {

namespace {

// True when word is one of the list's words. Found by bytes, as this runs for every
// word of a line: a match that starts and ends at a separator (or an end) is a whole
// listed word, since 、 never stands inside a word of two-byte characters.
bool Listed(const FixedText& list, std::string_view word) {
  if (word.empty()) return false;
  const std::string_view all = list.sjis;
  const std::string_view separator = WordSeparator.sjis;
  for (std::size_t at = all.find(word); at != std::string_view::npos; at = all.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    const bool starts = at == 0 || (at >= separator.size() && all.substr(at - separator.size(), separator.size()) == separator);
    const bool ends = end == all.size() || all.substr(end, separator.size()) == separator;
    if (starts && ends) return true;
  }
  return false;
}

// The words that may follow a content word within its phrase: endings, suffixes and
// the particles that join them (食べ・て・い・ない).
bool IsEnding(PartOfSpeech pos) {
  return pos == PartOfSpeech::Auxiliary || pos == PartOfSpeech::VerbSuffix || pos == PartOfSpeech::DependentVerb ||
         pos == PartOfSpeech::DependentAdjective || pos == PartOfSpeech::Particle ||
         pos == PartOfSpeech::FinalParticle || pos == PartOfSpeech::DependentNoun;
}

bool IsNounLike(PartOfSpeech pos) {
  return pos == PartOfSpeech::Noun || pos == PartOfSpeech::AdjectivalNoun || pos == PartOfSpeech::AdverbialNoun ||
         pos == PartOfSpeech::Pronoun || pos == PartOfSpeech::Number || pos == PartOfSpeech::NounSuffix ||
         pos == PartOfSpeech::DependentNoun;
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

bool IsSpicy(const AnalysedWord& word) {
  return word.base == SpicyWord.sjis && StartsWithChars(word.reading, SpicyReading.sjis);
}

// True when word last is a noun that a compound goes on from (誕生・日, 卒業・式): the
// news word is then a part of another word, not the line's own.
bool InsideACompound(std::string_view line, const AnalysedLine& words, std::size_t last) {
  if (words[last].partOfSpeech != PartOfSpeech::Noun || last + 1 >= words.size()) return false;
  if (Listed(NewsInAnyCompound, words[last].In(line))) return false;
  const AnalysedWord& next = words[last + 1];
  return (next.partOfSpeech == PartOfSpeech::Noun || next.partOfSpeech == PartOfSpeech::NounSuffix) &&
         !Listed(SuffixesOfNews, next.In(line));
}

// The news word that ends at word last: good (+1), bad (-1) or none (0), before negation.
int NewsEndingAt(std::string_view line, const AnalysedLine& words, std::size_t last, const WordLists& lists) {
  constexpr std::size_t MostWordsOfANewsWord = 3;
  if (IsSpicy(words[last]) || InsideACompound(line, words, last)) return 0;
  for (std::size_t count = 1; count <= MostWordsOfANewsWord && count <= last + 1; ++count) {
    // A key begins at a word of its own: 読ま・なく・なっ holds no なくなる.
    if (count > 1 && IsEnding(words[last + 1 - count].partOfSpeech)) continue;
    const std::string key = BaseKey(line, words, last + 1 - count, last);
    if (lists.IsGoodNews(key)) return 1;
    if (lists.IsBadNews(key)) return -1;
  }
  return 0;
}


}  // namespace

bool IsSymbolText(std::string_view text) {
  const unsigned code = CharCode(text, 0);
  return text.empty() || code == 0x815B || code == 0x8160 || CharClass(code) == OtherClass;
}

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

namespace {

// ｗｗ after a line is laughter, a mark like ！, whatever the dictionary takes it for.
bool IsLaughter(std::string_view text) {
  if (text.empty()) return false;
  CharReader reader(text);
  for (SjisChar c; reader.Next(c);) {
    if (c.bytes != LaughterChar.sjis) return false;
  }
  return true;
}

// A mark that ends a line, not a letter the dictionary classes with the marks (オールＡ).
bool IsMark(std::string_view line, const AnalysedWord& word) {
  const std::string_view text = word.In(line);
  const int kind = CharClass(CharCode(text, 0));
  const bool letter = (kind == LatinClass || kind == DigitClass) && !IsLaughter(text);
  return (word.partOfSpeech == PartOfSpeech::Symbol && !letter) || IsSymbolText(text) || IsLaughter(text);
}

// The passive of the words, happened or happening (盗ま・れ・た, 怒ら・れ・て, 無視・さ・れ・ます),
// not one to come (怒ら・れる・かも); the verb's key is the noun before する (無視).
bool HappenedPassive(std::string_view line, const AnalysedLine& words, std::size_t i, std::string& key) {
  if (words[i].partOfSpeech != PartOfSpeech::Verb || i + 1 >= words.size()) return false;
  const AnalysedWord& suffix = words[i + 1];
  if (suffix.partOfSpeech != PartOfSpeech::VerbSuffix || !Listed(PassiveEndings, suffix.base)) return false;
  bool happened = false;
  for (std::size_t j = i + 2; j < words.size() && IsEnding(words[j].partOfSpeech) && !happened; ++j) {
    const AnalysedWord& w = words[j];
    happened = (w.partOfSpeech == PartOfSpeech::Auxiliary && (w.base == PastEnding.sjis || w.base == PoliteEnding.sjis)) ||
               w.partOfSpeech == PartOfSpeech::DependentVerb ||
               (w.partOfSpeech == PartOfSpeech::Particle && Listed(TeEndings, w.In(line)));
  }
  if (!happened) return false;
  const bool light = words[i].base == DoVerb.sjis;
  key = light && i > 0 && words[i - 1].partOfSpeech == PartOfSpeech::Noun ? std::string(words[i - 1].In(line))
                                                                          : words[i].base;
  return true;
}

// The news a passive tells: of harm (盗まれた, 弟に食べられた) bad, of praise (選ばれた)
// good, any other (驚かれた, 紹介された) none.
int PassiveNews(std::string_view line, const AnalysedLine& words, std::size_t i) {
  std::string key;
  if (!HappenedPassive(line, words, i, key)) return 0;
  if (Listed(GoodPassives, key)) return 1;
  if (Listed(HarmfulPassives, key)) return -1;
  if (!Listed(HarmfulPassivesByAgent, key)) return 0;
  // 食べられた alone may say it could be eaten; by someone (弟に) it was taken.
  for (std::size_t j = 0; j < i; ++j) {
    if (words[j].partOfSpeech == PartOfSpeech::Particle && words[j].In(line) == AgentParticle.sjis) return -1;
  }
  return 0;
}

// The word nearest before word i that is no particle (カレー・が・辛い gives カレー), or nullptr.
const AnalysedWord* WordBefore(const AnalysedLine& words, std::size_t i) {
  for (std::size_t j = i; j-- > 0;) {
    if (words[j].partOfSpeech != PartOfSpeech::Particle) return &words[j];
  }
  return nullptr;
}

// The news of word i as what comes before it in words [from, i) tells it: 見つかる of
// an illness (虫歯が見つかった) is bad; 下がる of a symptom (熱が下がった) good, of a
// value (株が下がった) bad; 卒業 of someone one follows (推しが卒業) bad.
int NewsInContext(std::string_view line, const AnalysedLine& words, std::size_t from, std::size_t i, int found,
                  const WordLists& lists) {
  const AnalysedWord& word = words[i];
  const auto anyBefore = [&](auto wanted) {
    for (std::size_t j = from; j < i; ++j) {
      if (wanted(words[j].In(line))) return true;
    }
    return false;
  };
  if (word.partOfSpeech == PartOfSpeech::Verb && Listed(FoundVerbs, word.base)) {
    const bool ill = anyBefore([&](std::string_view w) { return Listed(IllnessFindings, w) || lists.IsBadNews(w); });
    return ill ? -1 : found;
  }
  if (word.partOfSpeech == PartOfSpeech::Verb && Listed(FallingVerbs, word.base)) {
    // What falls is the nearest symptom or value before it (熱、朝には下がった).
    for (std::size_t j = i; j-- > 0;) {
      const std::string_view what = words[j].In(line);
      if (Listed(Symptoms, what)) return 1;
      if (Listed(ValuesThatFall, what)) return Listed(LoweringVerbs, word.base) ? -1 : found;
    }
    return found;
  }
  if (word.partOfSpeech == PartOfSpeech::Verb && Listed(LosingVerbs, word.base)) {
    // Weight lost is good news; the amount may stand between (体重が五キロ落ちた).
    for (std::size_t j = i; j-- > from;) {
      const PartOfSpeech pos = words[j].partOfSpeech;
      if (pos == PartOfSpeech::Particle || pos == PartOfSpeech::Number || pos == PartOfSpeech::NounSuffix) continue;
      return Listed(BodyWeights, words[j].In(line)) ? 1 : found;
    }
    return found;
  }
  // 推し is a verb to the dictionary, so that its が begins a clause.
  if (Listed(LeavingWords, word.In(line)) &&
      std::any_of(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i),
                  [&](const AnalysedWord& w) { return Listed(FollowedPeople, w.In(line)); }))
    return -1;
  return found;
}

// True when a negation ends the phrase of word i; after a noun of news, also past the
// verb it takes (風邪・ひい・て・ない, 怪我・し・て・ない, 寝坊・し・なかっ).
bool NewsNegated(const AnalysedLine& words, std::size_t i) {
  if (NegatedAfter(words, i)) return true;
  const bool noun = words[i].partOfSpeech == PartOfSpeech::Noun || words[i].partOfSpeech == PartOfSpeech::AdjectivalNoun;
  return noun && i + 1 < words.size() && words[i + 1].partOfSpeech == PartOfSpeech::Verb && NegatedAfter(words, i + 1);
}

// True when a negation ends the phrase of word i, past a count (一件も, 一度も) and,
// where doing counts, past する (残業・し・なかっ, 忘れ・もの・し・なかっ).
bool NegatedPastACount(const AnalysedLine& words, std::size_t i, bool pastDoing) {
  for (std::size_t j = i + 1; j < words.size(); ++j) {
    const AnalysedWord& word = words[j];
    if (IsNegation(word)) return true;
    const bool count = word.partOfSpeech == PartOfSpeech::Number || word.partOfSpeech == PartOfSpeech::NounSuffix;
    const bool doing = pastDoing && word.partOfSpeech == PartOfSpeech::Verb && word.base == DoVerb.sjis;
    if (!IsEnding(word.partOfSpeech) && !count && !doing) return false;
  }
  return false;
}

// True when the words ending at word last name a thing one is glad not to do or have,
// and a negation says it did not happen (忘れ物しなかった, 宿題がなかった, 夜中に目が覚めなくなった).
bool GladlyMissedAt(std::string_view line, const AnalysedLine& words, std::size_t last) {
  constexpr std::size_t MostWordsOfAKey = 3;  // 目・が・覚める
  for (std::size_t count = 1; count <= MostWordsOfAKey && count <= last + 1; ++count) {
    const std::size_t first = last + 1 - count;
    if (count > 1 && IsEnding(words[first].partOfSpeech)) continue;
    const std::string key = BaseKey(line, words, first, last);
    if (Listed(GladNotToHappen, key)) return NegatedPastACount(words, last, true);
    if (Listed(GladNotToHave, key)) return NegatedPastACount(words, last, false);
    if (Listed(WakingAtNight, key)) {
      const bool night = std::any_of(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(first),
                                     [&](const AnalysedWord& w) { return Listed(NightWords, w.In(line)); });
      return night && NegatedPastACount(words, last, false);
    }
  }
  return false;
}

// True when a conditional ending follows word i within its phrase (受かっ・たら, 晴れれ・ば).
bool ConditionalAfter(std::string_view line, const AnalysedLine& words, std::size_t i) {
  for (std::size_t j = i + 1; j < words.size() && IsEnding(words[j].partOfSpeech); ++j) {
    if (Listed(ConditionalEndings, words[j].In(line))) return true;
  }
  return false;
}

// The news of words [from, to): the last news word decides, as the end tells most. A
// news word negated tells the other news, one under a condition none.
int NewsIn(std::string_view line, const AnalysedLine& words, std::size_t from, std::size_t to,
           const WordLists& lists) {
  int news = 0;
  bool habit = false;
  bool whether = false;
  for (std::size_t i = from; i < to; ++i) {
    const AnalysedWord& word = words[i];
    int found = NewsEndingAt(line, words, i, lists);
    if (found == 0) found = PassiveNews(line, words, i);
    found = NewsInContext(line, words, from, i, found, lists);
    // よかった: いい and よい tell good news only once they happened.
    if (found == 0 && word.partOfSpeech == PartOfSpeech::Adjective && Listed(GoodWhenPast, word.base) &&
        i + 1 < words.size() && words[i + 1].base == PastEnding.sjis)
      found = 1;
    if (word.partOfSpeech == PartOfSpeech::Noun && Listed(QuitHabits, word.In(line))) habit = true;
    if (word.partOfSpeech == PartOfSpeech::FinalParticle && Listed(QuestionEndings, word.In(line))) whether = true;
    const bool verb = word.partOfSpeech == PartOfSpeech::Verb;
    // A habit one gives up, not done (タバコ吸ってない), is good news; not remembering
    // whether one did a thing (鍵かけたか覚えてない), a worry.
    if (found == 0 && verb && NegatedAfter(words, i)) {
      if (habit) news = 1;
      if (whether && Listed(WorryWhenNegated, word.base)) news = -1;
    }
    if (found == 0 && GladlyMissedAt(line, words, i) && !ConditionalAfter(line, words, i)) {
      news = 1;
      continue;
    }
    if (found == 0 || ConditionalAfter(line, words, i)) continue;
    news = NewsNegated(words, i) ? -found : found;
  }
  return news;
}

// Where the clause that ends the line begins: after the last joint (けど, のに, が and
// から after a verb, て before 、) or the last sentence mark that has a word after it.
std::size_t FinalClause(std::string_view line, const AnalysedLine& words, std::size_t end) {
  for (std::size_t i = end; i-- > 1;) {
    if (i + 1 >= end) continue;
    const AnalysedWord& word = words[i];
    const std::string_view text = word.In(line);
    const bool sentence = word.partOfSpeech == PartOfSpeech::Symbol &&
                          (Listed(SentenceMarks, text) || text == QuestionMarkChar.sjis);
    const bool afterVerb = IsInflecting(words[i - 1].partOfSpeech) || words[i - 1].partOfSpeech == PartOfSpeech::Auxiliary;
    const bool joint = word.partOfSpeech == PartOfSpeech::Particle && Listed(ClauseJoints, text) &&
                       (afterVerb || !Listed(JointsAfterAVerb, text));
    const bool teComma = text == WordSeparator.sjis && words[i - 1].partOfSpeech == PartOfSpeech::Particle &&
                         Listed(TeEndings, words[i - 1].In(line));
    if (sentence || joint || teComma) return i + 1;
  }
  return 0;
}

// A wish or a plan among words [from, to): たい, つもり, 予定, ほしい not negated, or a
// volitional ending (行こう, 食べよう); not one told of in the past (欲しかった,
// 買おうと思ったら).
bool PlanIn(const AnalysedLine& words, std::size_t from, std::size_t to) {
  const auto past = [&](std::size_t i) {
    return std::any_of(words.begin() + static_cast<std::ptrdiff_t>(i + 1), words.begin() + static_cast<std::ptrdiff_t>(to),
                       [](const AnalysedWord& w) { return w.partOfSpeech == PartOfSpeech::Auxiliary && w.base == PastEnding.sjis; });
  };
  for (std::size_t i = from; i < to; ++i) {
    const AnalysedWord& word = words[i];
    const bool wish = (word.partOfSpeech == PartOfSpeech::Auxiliary || word.partOfSpeech == PartOfSpeech::Noun ||
                       word.partOfSpeech == PartOfSpeech::DependentNoun ||
                       word.partOfSpeech == PartOfSpeech::Adjective ||
                       word.partOfSpeech == PartOfSpeech::DependentAdjective) &&
                      Listed(PlanWords, word.base);
    // 行こう, 食べよう: the volitional ending after a verb, not the う of だろう.
    const bool volitional = word.partOfSpeech == PartOfSpeech::Auxiliary && i > 0 &&
                            IsInflecting(words[i - 1].partOfSpeech) && Listed(VolitionalEndings, word.base);
    if (((wish && !NegatedAfter(words, i)) || volitional) && !past(i)) return true;
  }
  return false;
}

// A condition that has not come true (晴れたら行く, 行けたらいいな): a conditional
// ending in the clause that ends the line, which does not end in the past
// (告白したらOKもらえた).
bool UnfulfilledCondition(std::string_view line, const AnalysedLine& words, std::size_t from, std::size_t end) {
  bool condition = false;
  for (std::size_t i = from; i + 1 < end; ++i) {
    condition = condition || (IsInflecting(words[i].partOfSpeech) && ConditionalAfter(line, words, i));
  }
  if (!condition) return false;
  for (std::size_t i = end; i-- > 0 && IsEnding(words[i].partOfSpeech);) {
    if (words[i].partOfSpeech == PartOfSpeech::Auxiliary && words[i].base == PastEnding.sjis &&
        words[i].In(line) != ConditionalPast.sjis)
      return false;
  }
  return true;
}

enum class Asked : std::uint8_t { No, Yes, Perhaps, Plan };

// What the end of the line asks, without a question mark: か, かな, かしら, っけ
// (ですか, でしょうか); a question word with でしょう or の; a request to tell; の
// after a verb perhaps (何してたの, but also くれたの). 行こうかな is a plan, 春に
// ならないかな a wish, 新学期か～ and 最下位かよ a sigh.
Asked AskedByTheEnd(std::string_view line, const AnalysedLine& words, std::size_t end) {
  if (end == 0) return Asked::No;
  std::size_t tail = end;
  while (tail > 0 && words[tail - 1].partOfSpeech == PartOfSpeech::FinalParticle) --tail;
  bool ka = false;
  bool yo = false;
  for (std::size_t i = tail; i < end; ++i) {
    ka = ka || Listed(QuestionEndings, words[i].In(line));
    yo = yo || (ka && words[i].In(line) == RhetoricalEnding.sjis);  // かよ
  }
  const AnalysedWord* before = tail > 0 ? &words[tail - 1] : nullptr;
  if (ka) {
    if (before != nullptr && before->partOfSpeech == PartOfSpeech::Auxiliary && tail > 1 &&
        IsInflecting(words[tail - 2].partOfSpeech) && Listed(VolitionalEndings, before->base))
      return Asked::Plan;
    if (before != nullptr && before->partOfSpeech == PartOfSpeech::Auxiliary && Listed(NegationWords, before->base) &&
        end - tail >= 2)
      return Asked::Plan;  // ならないかな: hoping
    const bool sigh = end < words.size() && Listed(SighMarks, FirstChars(words[end].In(line), 1));
    if (before != nullptr && before->partOfSpeech == PartOfSpeech::Noun && sigh) return Asked::No;
    if (yo) return Asked::No;
    return Asked::Yes;
  }
  bool questionWord = false;
  for (std::size_t i = 0; i < end; ++i) {
    questionWord = questionWord || (Listed(QuestionWords, words[i].In(line)) &&
                                    !(i + 1 < end && words[i + 1].In(line) == EvenParticle.sjis));  // 何も asks nothing
  }
  const AnalysedWord& last = words[end - 1];
  const bool no = last.partOfSpeech == PartOfSpeech::FinalParticle && last.In(line) == ExplainingEnding.sjis && end >= 2 &&
                  (IsInflecting(words[end - 2].partOfSpeech) ||
                   (words[end - 2].partOfSpeech == PartOfSpeech::Auxiliary && words[end - 2].base != CopulaEnding.sjis));
  // でしょう, だろう: う after でしょ or だろ.
  const bool guess = last.partOfSpeech == PartOfSpeech::Auxiliary && last.base == GuessEnding.sjis && end >= 2 &&
                     words[end - 2].partOfSpeech == PartOfSpeech::Auxiliary;
  if (questionWord && (no || guess)) return Asked::Yes;
  // 教えて, 教えてください: a request to the partner to tell.
  for (std::size_t i = end; i-- > 0;) {
    if (words[i].partOfSpeech == PartOfSpeech::Verb) {
      if (Listed(AskingVerbs, words[i].base) && i + 1 < end && Listed(TeEndings, words[i + 1].In(line)))
        return Asked::Yes;
      break;
    }
  }
  return no ? Asked::Perhaps : Asked::No;
}

// 「おはよう」って言う: a greeting told of, not said.
std::string WithoutLongMarks(std::string_view line) {
  std::string kept;
  CharReader reader(line);
  for (SjisChar c; reader.Next(c);) {
    if (c.code != 0x815B && c.code != 0x8160) kept.append(c.bytes);  // ー, ～
  }
  return kept;
}

bool Quoted(std::string_view line, std::size_t offset, std::size_t length) {
  const std::string_view before = line.substr(0, offset);
  std::size_t open = std::string_view::npos;
  for (std::size_t at = FindChars(before, QuoteOpen.sjis); at != std::string_view::npos;
       at = FindChars(before, QuoteOpen.sjis, at + QuoteOpen.sjis.size()))
    open = at;
  const bool inside = open != std::string_view::npos &&
                      FindChars(before.substr(open), QuoteClose.sjis) == std::string_view::npos;
  const std::string_view after = line.substr(std::min(line.size(), offset + length));
  return inside || StartsWithChars(after, QuotingParticle.sjis) || StartsWithChars(after, QuoteClose.sjis);
}

bool IsGreetingMark(std::string_view c) { return c == WordSeparator.sjis || Listed(GreetingMarks, c); }

}  // namespace

bool BeginsWithGreeting(std::string_view line, const WordLists& lists) {
  const std::string_view greeting = lists.GreetingAt(line, 0);
  if (greeting.empty()) return false;
  // What stands between the greeting and its mark: a polite close (ございます), drawn
  // out with ー, or nothing.
  std::string tail;
  CharReader reader(line.substr(greeting.size()));
  SjisChar c;
  bool marked = false;
  while (reader.Next(c)) {
    if (IsGreetingMark(c.bytes)) {
      marked = true;
      break;
    }
    if (c.code != 0x815B) tail.append(c.bytes);  // ー
  }
  if (!marked || (!tail.empty() && !Listed(GreetingTails, tail))) return false;
  // More than marks must follow.
  while (reader.Next(c)) {
    if (!IsGreetingMark(c.bytes) && c.code != 0x815B && !IsSymbolText(c.bytes)) return true;
  }
  return false;
}

Stance ReadStance(std::string_view line, const AnalysedLine& words, const WordLists& lists) {
  // A question mark at the end asks.
  std::size_t end = words.size();
  while (end > 0 && IsMark(line, words[end - 1])) {
    if (words[end - 1].In(line) == QuestionMarkChar.sjis || words[end - 1].In(line) == "?") return Stance::Question;
    --end;
  }
  const Asked asked = AskedByTheEnd(line, words, end);
  if (asked == Asked::Yes) return Stance::Question;
  if (asked == Asked::Plan) return Stance::Plan;
  // ただいま！きょうもいっぱいあそんだよ: the greeting is answered first, whatever follows.
  if (BeginsWithGreeting(line, lists)) return Stance::Greeting;

  // The clause that ends the line tells what the line does: 行ったけど、切れなかった.
  const std::size_t clause = FinalClause(line, words, end);
  if (PlanIn(words, clause, end) || UnfulfilledCondition(line, words, clause, end)) return Stance::Plan;
  const bool negatedEnd = std::any_of(words.begin() + static_cast<std::ptrdiff_t>(clause),
                                      words.begin() + static_cast<std::ptrdiff_t>(end),
                                      [](const AnalysedWord& word) { return IsNegation(word); });
  int news = NewsIn(line, words, clause, end, lists);
  if (news == 0 && !negatedEnd) news = NewsIn(line, words, 0, clause, lists);
  if (news > 0) return Stance::GoodNews;
  if (news < 0) return Stance::BadNews;

  for (const AnalysedWord& word : words) {
    const std::string_view greeting = lists.GreetingAt(line, word.offset);
    if (!greeting.empty() && !Quoted(line, word.offset, greeting.size())) return Stance::Greeting;
  }
  // いってきまーす: a greeting drawn out; 今日は！ as the whole line.
  if (!lists.GreetingAt(WithoutLongMarks(line), 0).empty()) return Stance::Greeting;
  if (end > 0 && Listed(AmbiguousGreetings, line.substr(0, words[end - 1].offset + words[end - 1].length)))
    return Stance::Greeting;
  for (const AnalysedWord& word : words) {
    if (IsNegation(word)) return Stance::Negation;
  }
  if (asked == Asked::Perhaps) return Stance::Question;
  // A sentence inside the line that asks or plans (何が喜ばれるかな？予算は…,
  // 何にしようかな、迷う), where the end of the line tells nothing.
  for (std::size_t k = 1; k < end; ++k) {
    const std::string_view text = words[k].In(line);
    if (words[k].partOfSpeech != PartOfSpeech::Symbol) continue;
    if (text == QuestionMarkChar.sjis || text == "?") return Stance::Question;
    if (!Listed(SentenceMarks, text) && text != WordSeparator.sjis) continue;
    // 年のせいか、 何か、: か after a noun inside the line is a doubt, not a question.
    std::size_t tail = k;
    while (tail > 0 && words[tail - 1].partOfSpeech == PartOfSpeech::FinalParticle) --tail;
    if (tail > 0 && tail < k && IsNounLike(words[tail - 1].partOfSpeech)) continue;
    const Asked inner = AskedByTheEnd(line, words, k);
    if (inner == Asked::Yes) return Stance::Question;
    if (inner == Asked::Plan) return Stance::Plan;
  }
  return PlanIn(words, 0, words.size()) ? Stance::Plan : Stance::Plain;
}

void ReadHomographsByContext(std::string_view line, AnalysedLine& words) {
  const bool eaten = std::any_of(words.begin(), words.end(), [](const AnalysedWord& w) {
    return w.partOfSpeech == PartOfSpeech::Verb && Listed(EatingVerbs, w.base);
  });
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].partOfSpeech != PartOfSpeech::Adjective || words[i].base != SpicyWord.sjis) continue;
    const std::string_view next = i + 1 < words.size() ? words[i + 1].In(line) : std::string_view();
    const AnalysedWord* before = WordBefore(words, i);
    const bool food = Listed(Foods, next) || (eaten && Listed(ThingsEaten, next)) ||
                      (before != nullptr && Listed(Foods, before->In(line)));
    // ツラ・カッ → カラ・カッ: the stem's reading, the ending kept.
    std::string& reading = words[i].reading;
    if (food && StartsWithChars(reading, SadReading.sjis))
      reading = std::string(SpicyReading.sjis) + reading.substr(SadReading.sjis.size());
  }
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
        // A time word ends a compound (会議・今日), a suffix does not (誕生・日).
        if (next != PartOfSpeech::NounSuffix && lists.IsTimeWord(words[last + 1].In(line))) break;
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
