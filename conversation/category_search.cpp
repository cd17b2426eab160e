// SPDX-License-Identifier: MIT
// Finding the category that answers a line: by its main keyword, and for a partner
// whose file asks for more, by its other keywords, by what follows a keyword, by a
// name anywhere in the line, and with some words looked at last.

#include "conversation/category_search.h"
#include "conversation/conversation.h"
#include "text/char_class.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace pecharin::conversation {

namespace {

// How far past a keyword a category name is looked for; longer names are still found
// by the front of their name.
inline constexpr std::size_t MaxFollowingChars = 32;

constexpr std::size_t NoOffset = std::string_view::npos;

bool IsTagName(std::string_view name) { return text::StartsWithChars(name, text::TagMark.sjis); }

// Calls visit with each word of the row's responses, which may hold several separated
// by 、, until it returns true; true when one did.
template <typename Visit>
bool AnyWordOf(const knowledge::KnowledgeBase& store, std::int16_t row, Visit visit) {
  const std::int16_t count = store.CountResponses(row);
  for (std::int16_t column = 1; row != 0 && column <= count; ++column) {
    const std::string_view words = store.Response(row, column);
    for (std::size_t from = 0; from <= words.size();) {
      const std::size_t comma = text::FindChars(words, text::WordSeparator.sjis, from);
      const std::size_t end = comma == NoOffset ? words.size() : comma;
      if (end > from && visit(words.substr(from, end - from))) return true;
      if (comma == NoOffset) break;
      from = comma + text::WordSeparator.sjis.size();
    }
  }
  return false;
}

}  // namespace

SearchWays SearchWays::Of(const knowledge::KnowledgeBase& store) {
  SearchWays ways;
  const std::int16_t row = store.SearchTagRow();
  const std::int16_t count = store.CountResponses(row);
  for (std::int16_t column = 1; row != 0 && column <= count; ++column) {
    const std::string& way = store.Response(row, column);
    ways.wide = ways.wide || way == text::WideSearch.sjis;
    ways.following = ways.following || way == text::FollowingText.sjis;
    ways.inside = ways.inside || way == text::InsideLine.sjis;
  }
  ways.lateRow = store.LateWordsRow();
  ways.firstRow = store.FirstWordsRow();
  return ways;
}

bool SearchWays::IsLate(const knowledge::KnowledgeBase& store, std::string_view word) const {
  return AnyWordOf(store, lateRow, [word](std::string_view late) { return late == word; });
}

std::size_t SearchWays::LateFront(const knowledge::KnowledgeBase& store, std::string_view word) const {
  std::size_t longest = 0;
  AnyWordOf(store, lateRow, [&](std::string_view late) {
    if (late.size() < word.size() && late.size() > longest && text::StartsWithChars(word, late)) {
      longest = late.size();
    }
    return false;
  });
  return longest;
}

bool Conversation::ReplyFromRow(std::int16_t row) {
  const int column = random_.RandomPick(store_.CountResponses(row));
  reply_ = store_.Response(row, column);
  learnFlag_ = false;
  return true;
}

bool Conversation::ReplyFromStore(std::string_view word) {
  const std::int16_t row = store_.FindCategoryPrefix(word);
  return row != 0 && ReplyFromRow(row);
}

// The keyword looked up by the front of the category names; when the file asks, the
// longest name that stands in the line where the keyword does comes first.
bool Conversation::ReplyFromKeyword(std::string_view word, std::size_t offset, const SearchWays& ways) {
  if (ways.following && offset != NoOffset) {
    const std::string_view rest = std::string_view(input_).substr(offset);
    const std::size_t shortest = text::CharCount(word);
    for (std::size_t length = std::min(text::CharCountBelow(rest, MaxFollowingChars + 1), MaxFollowingChars);
         length >= shortest && length > 0; --length) {
      const std::string_view name = text::FirstChars(rest, length);
      const std::int16_t row = store_.FindCategory(name);
      if (row != 0 && !IsTagName(name)) return ReplyFromRow(row);
    }
  }
  if (ReplyFromStore(word)) return true;
  // A late word glued to the front of a keyword (今日寒 in 今日寒くない？): the rest of
  // it is the topic. Not when the rest is in hiragana: in きょうはつかれた it begins
  // with a particle, and the names inside the line find the topic better.
  const std::size_t front = ways.IsLate(store_, word) ? 0 : ways.LateFront(store_, word);
  if (front == 0 || text::IsHiragana(text::CharCode(word, front))) return false;
  return ReplyFromKeyword(word.substr(front), offset == NoOffset ? NoOffset : offset + front, ways);
}

// The longest category name of two or more characters, not a tag nor a word looked at
// last, that stands anywhere in the line; the earliest of equally long ones, then the
// first row.
bool Conversation::ReplyFromInsideLine(const SearchWays& ways) {
  std::int16_t best = 0;
  std::size_t bestChars = 1;
  std::size_t bestOffset = NoOffset;
  for (std::int16_t row = 1; row <= store_.CategoryCount(); ++row) {
    const std::string& name = store_.CategoryName(row);
    if (IsTagName(name)) continue;
    const std::size_t chars = text::CharCount(name);
    if (chars < 2 || chars < bestChars) continue;
    const std::size_t offset = text::FindChars(input_, name);
    if (offset == NoOffset || (chars == bestChars && offset >= bestOffset)) continue;
    if (ways.IsLate(store_, name)) continue;
    best = row;
    bestChars = chars;
    bestOffset = offset;
  }
  return best != 0 && ReplyFromRow(best);
}

// Where each keyword stands in the line: they are in line order, so each is looked for
// after the one before it. NoOffset for a keyword that is not in the line.
std::array<std::size_t, text::MaxWords> Conversation::KeywordOffsets() const {
  std::array<std::size_t, text::MaxWords> offsets{};
  offsets.fill(NoOffset);
  std::size_t from = 0;
  for (std::size_t i = 0; i < keywords_.list.size() && i < text::MaxWords; ++i) {
    const std::size_t at = text::FindChars(input_, keywords_.list[i], from);
    if (at == NoOffset) continue;
    offsets[i] = at;
    from = at + keywords_.list[i].size();
  }
  return offsets;
}

// The words that answer first, when any stands in the line: the longest, then the
// earliest, each looked up as a keyword standing there.
bool Conversation::ReplyFromFirstWords(const SearchWays& ways) {
  struct Found {
    std::string_view word;
    std::size_t chars;
    std::size_t offset;
  };
  std::vector<Found> found;
  AnyWordOf(store_, ways.firstRow, [&](std::string_view word) {
    const std::size_t offset = text::FindChars(input_, word);
    if (offset != NoOffset) found.push_back(Found{word, text::CharCount(word), offset});
    return false;
  });
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.chars != b.chars ? a.chars > b.chars : a.offset < b.offset;
  });
  for (const Found& f : found) {
    if (ReplyFromKeyword(f.word, f.offset, ways)) return true;
  }
  return false;
}

bool Conversation::ReplyFromSearch(std::string_view main) {
  const SearchWays ways = SearchWays::Of(store_);
  if (ways.firstRow != 0 && ReplyFromFirstWords(ways)) return true;
  const std::vector<std::string>& keywords = keywords_.list;
  std::array<std::size_t, text::MaxWords> offsets{};
  offsets.fill(NoOffset);
  if (ways.following) offsets = KeywordOffsets();
  const std::size_t mainOffset = keywords_.main < text::MaxWords ? offsets[keywords_.main] : NoOffset;
  const bool mainIsLate = ways.IsLate(store_, main);
  if (!mainIsLate && ReplyFromKeyword(main, mainOffset, ways)) return true;

  // The other keywords, longest first (kanji before katakana before Latin letters,
  // then in line order).
  std::array<std::size_t, text::MaxWords> others{};
  std::size_t count = 0;
  for (std::size_t position = 0; ways.wide && position < keywords.size() && position < text::MaxWords;
       ++position) {
    if (position != keywords_.main && keywords[position] != main) others[count++] = position;
  }
  const auto rank = [&keywords](std::size_t position) {
    const std::string& word = keywords[position];
    return std::make_tuple(-static_cast<long>(text::CharCount(word)),
                           text::CharClass(text::CharCode(word, 0)), position);
  };
  std::sort(others.begin(), others.begin() + count,
            [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
  // Those of one character tell least: when names are looked for inside the line,
  // they come after those names and after the front of the main keyword.
  const auto fromOthers = [&](bool single) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& word = keywords[others[i]];
      if (ways.IsLate(store_, word)) continue;
      if (ways.inside && (text::CharCount(word) == 1) != single) continue;
      if (ReplyFromKeyword(word, offsets[others[i]], ways)) return true;
    }
    return false;
  };
  if (fromOthers(false)) return true;
  if (ways.inside && ReplyFromInsideLine(ways)) return true;
  // The front of the main keyword, down to two characters, but never into a late
  // word: きょうは… stops at きょう rather than reach it through きょ.
  for (std::size_t length = text::CharCount(main); ways.wide && !mainIsLate && length-- > 2;) {
    const std::string_view front = text::FirstChars(main, length);
    if (ways.IsLate(store_, front)) break;
    if (ReplyFromStore(front)) return true;
  }
  if (ways.inside && fromOthers(true)) return true;

  // The words looked at last, in the same order: a keyword that is one, or the one
  // it begins with.
  const auto fromLateWord = [&](std::string_view word, std::size_t offset) {
    if (ways.IsLate(store_, word)) return ReplyFromKeyword(word, offset, ways);
    const std::size_t front = ways.LateFront(store_, word);
    return front != 0 && ReplyFromKeyword(word.substr(0, front), offset, ways);
  };
  if (ways.lateRow == 0) return false;
  if (fromLateWord(main, mainOffset)) return true;
  for (std::size_t i = 0; i < count; ++i) {
    if (fromLateWord(keywords[others[i]], offsets[others[i]])) return true;
  }
  return false;
}

}  // namespace pecharin::conversation
