// SPDX-License-Identifier: MIT
// Finding the categories a line reaches when its file reads words with a dictionary:
// a name as written on whole words, by base form, by reading, and inside a word as a
// fragment; and the choice among them.

#include "conversation/word_search.h"

#include "knowledge/marked_lines.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <algorithm>
#include <tuple>

namespace pecharin::conversation {

namespace {

// A reading this short reaches too many words by chance.
constexpr std::size_t ShortestReading = 3;
// How many words of a line a name found by base form or reading may cover.
constexpr std::size_t MostWordsOfAName = 4;
constexpr std::size_t LongestReading = 12;

bool IsTagName(std::string_view name) { return text::StartsWithChars(name, text::TagMark.sjis); }

bool IsAmbiguousGreeting(std::string_view name) {
  bool found = false;
  text::EachListedWord(text::AmbiguousGreetings.sjis, [&](std::string_view word) { found = found || word == name; });
  return found;
}

bool IsNegationWord(std::string_view base) {
  bool found = false;
  text::EachListedWord(text::NegationWords.sjis, [&](std::string_view word) { found = found || word == base; });
  return found;
}

bool IsEndingWord(text::PartOfSpeech pos) {
  using text::PartOfSpeech;
  return pos == PartOfSpeech::Auxiliary || pos == PartOfSpeech::Particle || pos == PartOfSpeech::FinalParticle ||
         pos == PartOfSpeech::Symbol;
}

}  // namespace

bool ComesBefore(const Candidate& a, const Candidate& b) {
  return std::make_tuple(!a.first, !a.whole, a.weight, -static_cast<long>(a.chars), a.offset, a.row) <
         std::make_tuple(!b.first, !b.whole, b.weight, -static_cast<long>(b.chars), b.offset, b.row);
}

void WordSearch::AddName(std::string_view text, std::int16_t row, WordAnalyser& analyser) {
  if (text.empty() || IsTagName(text)) return;
  const auto index = static_cast<std::uint32_t>(names_.size());
  names_.push_back(Name{std::string(text), row, false, std::string(), false});
  byFirstChar_[text::CharCode(text, 0)].push_back(index);

  analyser.Analyse(text, scratch_);
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    using text::PartOfSpeech;
    const PartOfSpeech pos = scratch_[i].partOfSpeech;
    if (pos != PartOfSpeech::Noun && pos != PartOfSpeech::AdjectivalNoun && pos != PartOfSpeech::AdverbialNoun &&
        pos != PartOfSpeech::Verb && pos != PartOfSpeech::Adjective)
      continue;
    const text::WordWeight weight = text::WeightOf(text, scratch_, i, lists_);
    if (!names_[index].weighed || weight < names_[index].weight) names_[index].weight = weight;
    names_[index].weighed = true;
  }
  // The base key: the name without its endings, its last word in base form
  // (生まれた → 生まれる), for a name that ends in a verb or an adjective.
  std::size_t last = scratch_.size();
  while (last > 0 && IsEndingWord(scratch_[last - 1].partOfSpeech)) --last;
  if (scratch_.size() == 1 && scratch_[0].known) {
    names_[index].reading = scratch_[0].reading;
    names_[index].adjective = scratch_[0].partOfSpeech == text::PartOfSpeech::Adjective;
  }
  // ないた read as ない・た: a name is never the negation alone, which every line of
  // ない would reach.
  const bool negationAlone = last == 1 && IsNegationWord(scratch_[0].base);
  if (last > 0 && text::IsInflecting(scratch_[last - 1].partOfSpeech) && !negationAlone) {
    names_[index].negated = text::NegatedAfter(scratch_, last - 1);
    byBaseKey_[text::BaseKey(text, scratch_, 0, last - 1)].push_back(index);
  }
  // The reading, for lines that write the name in kana.
  std::string reading;
  for (const text::AnalysedWord& word : scratch_) {
    const std::string_view surface = word.In(text);
    if (!word.reading.empty()) {
      reading.append(word.reading);
    } else if (text::IsAllKana(surface)) {
      reading.append(text::FoldToKatakana(surface));
    } else {
      return;
    }
  }
  if (text::CharCountBelow(reading, ShortestReading) >= ShortestReading) byReading_[reading].push_back(index);
}

void WordSearch::AddRow(const knowledge::KnowledgeBase& store, std::int16_t row, WordAnalyser& analyser) {
  const std::string& name = store.CategoryName(row);
  const bool searchTag = row == store.SearchTagRow();
  AddName(name, row, analyser);
  for (const knowledge::MarkedLine& line : store.MarkedLines(row)) {
    std::string_view rest;
    const knowledge::LineMark mark = knowledge::MarkOf(line.text, &rest);
    if (!knowledge::MarkUsedUnder(name, mark)) continue;
    if (mark == knowledge::LineMark::OtherNames && !searchTag) {
      text::EachListedWord(rest, [&](std::string_view other) { AddName(other, row, analyser); });
    }
  }
}

void WordSearch::AddNewsWords(const knowledge::KnowledgeBase& store) {
  const std::int16_t row = store.SearchTagRow();
  for (const knowledge::MarkedLine& line : store.MarkedLines(row)) {
    std::string_view rest;
    const knowledge::LineMark mark = knowledge::MarkOf(line.text, &rest);
    if (mark == knowledge::LineMark::GoodNews) {
      text::EachListedWord(rest, [&](std::string_view word) { lists_.AddGoodNews(word); });
    } else if (mark == knowledge::LineMark::BadNews) {
      text::EachListedWord(rest, [&](std::string_view word) { lists_.AddBadNews(word); });
    }
  }
}

void WordSearch::Update(const knowledge::KnowledgeBase& store, WordAnalyser& analyser) {
  if (!built_ || store.Generation() != generation_ || store.CategoryCount() < indexedRows_) {
    names_.clear();
    byFirstChar_.clear();
    byBaseKey_.clear();
    byReading_.clear();
    lists_ = text::WordLists();
    indexedRows_ = 0;
    generation_ = store.Generation();
    built_ = true;
    // The partner's news words weigh its names, wherever its ＠言葉の探しかた stands.
    AddNewsWords(store);
  }
  // Rows only come at the end; a row's marked lines come only with a load.
  for (std::int16_t row = indexedRows_ + 1; row <= store.CategoryCount(); ++row) AddRow(store, row, analyser);
  indexedRows_ = store.CategoryCount();
}

std::vector<Candidate> WordSearch::Candidates(std::string_view line, const text::AnalysedLine& words,
                                              const knowledge::KnowledgeBase& store, const SearchWays& ways) const {
  // Where words begin and end, and what each tells.
  std::vector<std::uint8_t> starts(line.size() + 1, 0);
  std::vector<std::uint8_t> ends(line.size() + 1, 0);
  std::vector<text::WordWeight> weights(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    starts[words[i].offset] = 1;
    ends[words[i].offset + words[i].length] = 1;
    weights[i] = text::WeightOf(line, words, i, lists_);
  }
  // The places of the words of ＠優先: each begins at a word of the line and ends at
  // the end of one or inside one that inflects (受か in 受かっ・た, 眠れな in 眠れ・ない),
  // so that 株 stands in 株・が but not in 株式, nor またね in また・ねこ.
  const auto endsAWordOrStem = [&](std::size_t to) {
    if (ends[to] != 0) return true;
    for (const text::AnalysedWord& word : words) {
      if (word.offset < to && to < word.offset + word.length)
        return text::IsInflecting(word.partOfSpeech) || word.partOfSpeech == text::PartOfSpeech::Auxiliary;
    }
    return false;
  };
  std::vector<std::pair<std::size_t, std::size_t>> firstPlaces;
  if (ways.firstRow != 0) {
    for (std::int16_t column = 1; column <= store.CountResponses(ways.firstRow); ++column) {
      text::EachListedWord(store.Response(ways.firstRow, column), [&](std::string_view word) {
        for (std::size_t at = text::FindChars(line, word); at != std::string_view::npos;
             at = text::FindChars(line, word, at + word.size())) {
          if (starts[at] != 0 && endsAWordOrStem(at + word.size())) firstPlaces.emplace_back(at, at + word.size());
        }
      });
    }
  }

  // The words of ＠後回し, read once for the line rather than for every candidate.
  std::vector<std::string_view> lateWords;
  for (std::int16_t column = 1; ways.lateRow != 0 && column <= store.CountResponses(ways.lateRow); ++column) {
    text::EachListedWord(store.Response(ways.lateRow, column), [&](std::string_view word) { lateWords.push_back(word); });
  }
  const auto isLate = [&](std::string_view word) {
    return std::find(lateWords.begin(), lateWords.end(), word) != lateWords.end();
  };

  std::vector<Candidate> found;
  const auto add = [&](std::uint32_t name, std::size_t from, std::size_t to, bool whole) {
    Candidate c;
    c.row = names_[name].row;
    c.offset = from;
    c.length = to - from;
    c.chars = text::CharCount(line.substr(from, to - from));
    c.whole = whole;
    c.weight = text::WordWeight::Light;
    for (std::size_t i = 0; !names_[name].weighed && i < words.size(); ++i) {
      if (words[i].offset < to && words[i].offset + words[i].length > from) c.weight = std::min(c.weight, weights[i]);
    }
    if (names_[name].weighed) c.weight = names_[name].weight;
    if (isLate(names_[name].text) || isLate(line.substr(from, to - from))) {
      c.weight = text::WordWeight::Light;
    }
    for (const auto& [placeFrom, placeTo] : firstPlaces) c.first = c.first || (placeFrom < to && placeTo > from);
    found.push_back(c);
  };

  // As written: a name standing in the line, on whole words or, two characters or
  // more, inside one.
  const auto splitsAWord = [&](std::size_t to) {
    // パン in パンク: a fragment never ends inside a word the dictionary knows as one
    // kana word, unless that word inflects and the name is its stem (うれし, うれしい).
    for (const text::AnalysedWord& word : words) {
      if (word.offset < to && to < word.offset + word.length)
        return word.known && !text::IsInflecting(word.partOfSpeech) && text::IsAllKana(word.In(line));
    }
    return false;
  };
  const auto greetingAlone = [&](std::size_t from, std::size_t to) {
    // 今日は is the greeting only as the whole line (今日は！), not in 今日は雨だね.
    if (from != 0) return false;
    return std::all_of(words.begin(), words.end(), [&](const text::AnalysedWord& word) {
      return word.offset < to || word.partOfSpeech == text::PartOfSpeech::Symbol ||
             text::IsSymbolText(word.In(line));
    });
  };
  const auto readsOtherwise = [&](const Name& name, std::size_t from, std::size_t to) {
    // 辛い of 辛いラーメン is からい: a name of one word is not the same spelling read otherwise.
    if (name.reading.empty()) return false;
    for (const text::AnalysedWord& word : words) {
      if (word.offset == from && word.offset + word.length == to)
        return word.known && !word.reading.empty() && word.reading != name.reading;
    }
    return false;
  };
  // An adjective's stem reads the same in every form (ツラ・イ, ツラ・カッ), so another
  // stem is another word (カラ・イ).
  const auto readsAnotherStem = [](const Name& name, const text::AnalysedWord& word) {
    if (!name.adjective || name.reading.size() <= 2 || !word.known || word.reading.empty()) return false;
    return !text::StartsWithChars(word.reading, std::string_view(name.reading).substr(0, name.reading.size() - 2));
  };
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < line.size(); pos += length) {
    const unsigned code = text::NextChar(line, pos, length);
    const auto same = byFirstChar_.find(code);
    if (same == byFirstChar_.end()) continue;
    for (const std::uint32_t name : same->second) {
      const std::string& text = names_[name].text;
      if (!text::StartsWithChars(line.substr(pos), text)) continue;
      const bool whole = starts[pos] != 0 && ends[pos + text.size()] != 0;
      if (IsAmbiguousGreeting(text) && !greetingAlone(pos, pos + text.size())) continue;
      if (whole && readsOtherwise(names_[name], pos, pos + text.size())) continue;
      if (!whole && splitsAWord(pos + text.size())) continue;
      if (whole || text::CharCountBelow(text, 2) >= 2) add(name, pos, pos + text.size(), whole);
    }
  }
  // By base form: words ending in an inflected one (飼い → 飼う, 生まれ・まし → 生まれる).
  for (std::size_t last = 0; last < words.size(); ++last) {
    if (!text::IsInflecting(words[last].partOfSpeech)) continue;
    const bool negated = text::NegatedAfter(words, last);
    for (std::size_t count = 1; count <= MostWordsOfAName && count <= last + 1; ++count) {
      const std::size_t first = last + 1 - count;
      const auto named = byBaseKey_.find(text::BaseKey(line, words, first, last));
      if (named == byBaseKey_.end()) continue;
      for (const std::uint32_t name : named->second) {
        if (names_[name].negated != negated) continue;
        if (count == 1 && readsAnotherStem(names_[name], words[last])) continue;
        add(name, words[first].offset, words[last].offset + words[last].length, true);
      }
    }
  }
  // By reading: whole words written in kana (かいしゃ → 会社, い・たい → 痛い), and
  // inside a word the dictionary did not know, where a long kana line ends up.
  for (std::size_t first = 0; first < words.size(); ++first) {
    std::string reading;
    for (std::size_t last = first; last < words.size() && last < first + MostWordsOfAName; ++last) {
      const std::string_view surface = words[last].In(line);
      if (!text::IsAllKana(surface)) break;
      reading.append(text::FoldToKatakana(surface));
      if (text::CharCountBelow(reading, LongestReading + 1) > LongestReading) break;
      const auto named = byReading_.find(reading);
      if (named == byReading_.end()) continue;
      for (const std::uint32_t name : named->second)
        add(name, words[first].offset, words[last].offset + words[last].length, true);
    }
    if (words[first].known || !text::IsAllKana(words[first].In(line))) continue;
    const std::string folded = text::FoldToKatakana(words[first].In(line));
    for (std::size_t from = 0; from < folded.size(); from += 2) {
      for (std::size_t to = from + 2 * ShortestReading; to <= folded.size() && to <= from + 2 * LongestReading;
           to += 2) {
        if (from == 0 && to == folded.size()) continue;
        const auto named = byReading_.find(folded.substr(from, to - from));
        if (named == byReading_.end()) continue;
        // Every kana takes two bytes, folded or not.
        for (const std::uint32_t name : named->second)
          add(name, words[first].offset + from, words[first].offset + to, false);
      }
    }
  }

  std::sort(found.begin(), found.end(), ComesBefore);
  std::vector<Candidate> best;
  for (const Candidate& c : found) {
    if (std::none_of(best.begin(), best.end(), [&](const Candidate& b) { return b.row == c.row; })) best.push_back(c);
  }
  return best;
}

}  // namespace pecharin::conversation
