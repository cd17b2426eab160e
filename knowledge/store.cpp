// SPDX-License-Identifier: MIT
#include "knowledge/store.h"

#include "knowledge/digest.h"
#include "knowledge/saved_size.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"

#include <algorithm>
#include <cstddef>

namespace pecharin::knowledge {

namespace {

constexpr std::size_t InitialResponses = 8;

// Eight bytes a step, and a mask instead of a division.
std::uint64_t NameHash(std::string_view name) { return Digest(name); }

// Takes the room of a string kept from an earlier table when there is one.
void AppendResponseTo(std::vector<std::string>& responses, std::vector<LineOrigin>& origins,
                      std::size_t& count, std::string_view response, LineOrigin origin) {
  if (count < responses.size()) {
    responses[count].assign(response);
  } else {
    responses.emplace_back(response);
  }
  // Nearly no row holds a learnt line: the origins take no room until one comes.
  if (count < origins.size()) {
    origins[count] = origin;
  } else if (origin != 0) {
    origins.resize(count + 1);
    origins[count] = origin;
  }
  ++count;
}

std::uint32_t ResponseHash(std::string_view response) {
  const std::uint64_t h = Digest(response);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

void KnowledgeBase::StartJournal() {
  added_.clear();
  journaling_ = true;
  journalStart_.resize(static_cast<std::size_t>(count_));
  journalStartApart_.resize(static_cast<std::size_t>(count_));
  for (std::size_t row = 0; row < journalStart_.size(); ++row) {
    journalStart_[row] = static_cast<std::uint8_t>(rows_[row].count);
    journalStartApart_[row] = static_cast<std::uint8_t>(rows_[row].apart.size());
  }
}

bool KnowledgeBase::TakeBack(std::size_t index) {
  if (!journaling_ || index >= added_.size()) return false;
  Journal kept = std::move(added_);
  kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(index));
  // Only ever added to: the store as the journal found it is its first rows, each
  // with its first responses. Rebuilt from that and the rest of the journal, in
  // order, it is what it would have become without the entry; no add can fail there
  // that succeeded before, since the store only holds less.
  struct Start {
    std::string name;
    std::vector<std::string> responses;
    std::vector<MarkedLine> marked;
    std::vector<ApartLine> apart;
  };
  std::vector<Start> start(journalStart_.size());
  for (std::size_t row = 0; row < start.size(); ++row) {
    start[row].name = rows_[row].name;
    start[row].responses.assign(rows_[row].responses.begin(),
                                rows_[row].responses.begin() + journalStart_[row]);
    start[row].marked = rows_[row].marked;
    start[row].apart.assign(rows_[row].apart.begin(), rows_[row].apart.begin() + journalStartApart_[row]);
  }
  // The replay decides again which lines are kept apart, by the same spellings.
  std::shared_ptr<const Spellings> spellings = std::move(spellings_);
  Clear();
  spellings_ = std::move(spellings);
  for (const Start& row : start) {
    const std::int16_t number =
        AddResponse(row.name, row.responses.empty() ? std::string_view() : row.responses.front());
    for (std::size_t column = 1; column < row.responses.size(); ++column)
      AddResponseToRow(number, row.responses[column]);
    for (const MarkedLine& line : row.marked) AddMarkedLine(number, line.text, line.afterEmptyLine);
    for (const ApartLine& line : row.apart) {
      rows_[number - 1].apart.push_back(line);
      bytes_ += SavedResponseBytes(line.response);
    }
  }
  StartJournal();
  for (const JournalEntry& entry : kept)
    Add(entry.category, entry.response, entry.learnt, entry.origin, entry.categoryOrigin);
  return true;
}

Journal KnowledgeBase::TakeJournal() {
  Journal taken = std::move(added_);
  added_.clear();
  return taken;
}

const std::string& KnowledgeBase::Response(std::int16_t row, int column) const {
  if (row < 1 || row > CategoryCount() || column < 1) return none_;
  const Row& cells = rows_[row - 1];
  return static_cast<std::size_t>(column) <= cells.count ? cells.responses[column - 1] : none_;
}

std::int16_t KnowledgeBase::CountResponses(std::int16_t row) const {
  if (row < 1 || row > CategoryCount()) return 0;
  return static_cast<std::int16_t>(rows_[row - 1].count);
}

LineOrigin KnowledgeBase::ResponseOrigin(std::int16_t row, int column) const {
  if (row < 1 || row > CategoryCount() || column < 1) return 0;
  const Row& cells = rows_[row - 1];
  return static_cast<std::size_t>(column) <= std::min(cells.count, cells.origins.size()) ? cells.origins[column - 1]
                                                                                       : 0;
}

LineOrigin KnowledgeBase::CategoryOrigin(std::int16_t row) const {
  if (row < 1 || row > CategoryCount()) return 0;
  return rows_[row - 1].origin;
}

// The slot of the name, or the free slot where it would go.
std::size_t KnowledgeBase::NameSlot(std::string_view name) const {
  std::size_t slot = NameHash(name) & (IndexSlots - 1);
  while (byName_[slot] != 0 && rows_[byName_[slot] - 1].name != name) slot = (slot + 1) & (IndexSlots - 1);
  return slot;
}

// The slot of the character code, or the free slot where it would go.
std::size_t KnowledgeBase::FirstCharSlotOf(unsigned code) const {
  std::size_t slot = (code * 2654435761u >> 8) & (IndexSlots - 1);
  while (byFirstChar_[slot].first != 0 && byFirstChar_[slot].code != code)
    slot = (slot + 1) & (IndexSlots - 1);
  return slot;
}

std::int16_t KnowledgeBase::FindCategory(std::string_view name) const { return byName_[NameSlot(name)]; }

std::int16_t KnowledgeBase::FindCategoryPrefix(std::string_view word) const {
  if (word.empty()) return count_ == 0 ? 0 : 1;
  // A name that begins with the word character for character begins with its first character.
  for (std::int16_t row = byFirstChar_[FirstCharSlotOf(text::CharCode(word, 0))].first; row != 0;
       row = nextSameFirst_[row]) {
    if (text::StartsWithChars(rows_[row - 1].name, word)) return row;
  }
  return 0;
}

std::int16_t KnowledgeBase::AddMarkedLine(std::int16_t row, std::string_view text, bool afterEmptyLine) {
  Row& cells = rows_[row - 1];
  const LineMark mark = MarkOf(text);
  int sameMark = 0;
  for (const MarkedLine& line : cells.marked) {
    if (line.text == text) return -1;
    if (line.mark == mark) ++sameMark;
  }
  if (sameMark >= MaxMarkedLines) return 0;
  // The empty line before it is a line of its own.
  const std::size_t bytes = SavedResponseBytes(text) + (afterEmptyLine ? SavedLineBytes(0) : 0);
  if (bytes > text::MaxKnowledgeBytes - bytes_) return 0;
  bytes_ += bytes;
  cells.marked.push_back(MarkedLine{std::string(text), mark, afterEmptyLine});
  return row;
}

const std::vector<MarkedLine>& KnowledgeBase::MarkedLines(std::int16_t row) const {
  if (row < 1 || row > CategoryCount()) return noMarkedLines_;
  return rows_[row - 1].marked;
}

const std::vector<ApartLine>& KnowledgeBase::ApartLines(std::int16_t row) const {
  if (row < 1 || row > CategoryCount()) return noApartLines_;
  return rows_[row - 1].apart;
}

std::int16_t KnowledgeBase::KeepApart(std::int16_t row, std::string_view response, LineOrigin origin) {
  if (spellings_ == nullptr || !spellings_->SpeltApart(*this, row, response, origin)) return -1;
  Row& cells = rows_[row - 1];
  // No more of them than a category holds responses, as the loader keeps.
  if (cells.apart.size() >= static_cast<std::size_t>(MaxColumn - 1)) return 0;
  if (SavedResponseBytes(response) > text::MaxKnowledgeBytes - bytes_) return 0;
  cells.apart.push_back(ApartLine{std::string(response), origin, static_cast<int>(cells.count)});
  bytes_ += SavedResponseBytes(response);
  if (journaling_) added_.push_back(JournalEntry{cells.name, std::string(response), true, origin});
  return row;
}

std::int16_t KnowledgeBase::AddResponseToRow(std::int16_t row, std::string_view response) {
  return AddToRow(row, response, false);
}

std::int16_t KnowledgeBase::AddResponse(std::string_view category, std::string_view response) {
  return Add(category, response, false);
}

std::int16_t KnowledgeBase::LearnResponse(std::string_view category, std::string_view response,
                                          LineOrigin origin, LineOrigin categoryOrigin) {
  return Add(category, response, true, origin, categoryOrigin);
}

std::int16_t KnowledgeBase::AddToRow(std::int16_t row, std::string_view response, bool learnt,
                                     LineOrigin origin) {
  Row& cells = rows_[row - 1];
  const std::uint32_t hash = ResponseHash(response) & ~ColumnBits;
  std::size_t slot = hash / (ColumnBits + 1) % HashSlots;
  for (; cells.hashes[slot] != 0; slot = (slot + 1) % HashSlots) {
    const std::uint32_t entry = cells.hashes[slot];
    if ((entry & ~ColumnBits) == hash && cells.responses[(entry & ColumnBits) - 1] == response) {
      // Only a typed line spelt its own way has an origin.
      return learnt && origin != 0 ? KeepApart(row, response, origin) : -1;
    }
  }
  if (static_cast<int>(cells.count) + 1 >= MaxColumn) return 0;
  // Storing an empty response would only rewrite the end of the list.
  if (response.empty()) return row;
  if (SavedResponseBytes(response) > text::MaxKnowledgeBytes - bytes_) return 0;
  AppendResponseTo(cells.responses, cells.origins, cells.count, response, origin);
  cells.hashes[slot] = hash | static_cast<std::uint32_t>(cells.count);
  bytes_ += SavedResponseBytes(response);
  if (journaling_) added_.push_back(JournalEntry{cells.name, std::string(response), learnt, origin});
  leastKnown_ = -1;
  return row;
}

std::int16_t KnowledgeBase::Add(std::string_view category, std::string_view response, bool learnt,
                                LineOrigin origin, LineOrigin categoryOrigin) {
  const std::size_t nameSlot = NameSlot(category);
  if (byName_[nameSlot] != 0) return AddToRow(byName_[nameSlot], response, learnt, origin);
  // A full table takes no new category.
  if (CategoryCount() >= MaxCategory) return 0;
  const std::size_t bytes =
      SavedLineBytes(category.size()) + (response.empty() ? 0 : SavedResponseBytes(response));
  if (bytes > text::MaxKnowledgeBytes - bytes_) return 0;
  bytes_ += bytes;
  if (journaling_) {
    added_.push_back(JournalEntry{std::string(category), std::string(response), learnt, origin, categoryOrigin});
  }
  leastKnown_ = -1;
  if (static_cast<std::size_t>(count_) == rows_.size()) {
    rows_.emplace_back();
    // Most categories of a knowledge file hold a few responses: room for them at once.
    rows_.back().responses.reserve(InitialResponses);
  }
  Row& cells = rows_[count_];
  cells.name.assign(category);
  cells.origin = categoryOrigin;
  cells.origins.clear();
  cells.count = 0;
  cells.marked.clear();
  cells.apart.clear();
  cells.hashes.fill(0);
  const auto row = ++count_;
  byName_[nameSlot] = row;
  if (category == text::SearchTag.sjis) searchTagRow_ = row;
  if (category == text::LateWordsTag.sjis) lateWordsRow_ = row;
  if (category == text::FirstWordsTag.sjis) firstWordsRow_ = row;
  if (!category.empty()) {
    const unsigned code = text::CharCode(category, 0);
    FirstCharSlot& first = byFirstChar_[FirstCharSlotOf(code)];
    if (first.first == 0) {
      first = FirstCharSlot{code, row, row};
    } else {
      nextSameFirst_[first.last] = row;
      first.last = row;
    }
    nextSameFirst_[row] = 0;
  }
  if (!response.empty()) {
    AppendResponseTo(cells.responses, cells.origins, cells.count, response, origin);
    const std::uint32_t hash = ResponseHash(response) & ~ColumnBits;
    cells.hashes[hash / (ColumnBits + 1) % HashSlots] = hash | 1u;
  }
  return row;
}

std::int16_t KnowledgeBase::LeastKnownCategory() const {
  if (leastKnown_ >= 0) return leastKnown_;
  // Above every possible count, so the first row that qualifies is always taken.
  std::size_t bestCount = 100;
  std::int16_t chosen = 0;
  for (std::int16_t row = 1; row <= CategoryCount(); ++row) {
    const Row& cells = rows_[row - 1];
    // A row without fewer responses is never chosen: no need to look at its name.
    if (cells.count >= bestCount) continue;
    if (text::StartsWithChars(cells.name, text::TagMark.sjis) || text::CharCountBelow(cells.name, 2) < 2)
      continue;
    chosen = row;
    bestCount = cells.count;
  }
  leastKnown_ = chosen;
  return chosen;
}

void KnowledgeBase::Clear() {
  ++generation_;
  count_ = 0;
  byName_.fill(0);
  byFirstChar_.fill(FirstCharSlot{});
  nextSameFirst_.fill(0);
  bytes_ = 0;
  journaling_ = false;
  added_.clear();
  journalStart_.clear();
  journalStartApart_.clear();
  spellings_.reset();
  leastKnown_ = -1;
  searchTagRow_ = 0;
  lateWordsRow_ = 0;
  firstWordsRow_ = 0;
}

}  // namespace pecharin::knowledge
