#include "knowledge/store.h"

#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"

namespace pecharin::knowledge {

namespace {

// A line end after every name and response, and the marker before every response.
constexpr std::size_t LineEndBytes = 2;
constexpr std::size_t ResponseLineBytes = 2 + LineEndBytes;

std::uint32_t ResponseHash(std::string_view response) {
  const std::size_t h = std::hash<std::string_view>{}(response);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

void KnowledgeBase::StartJournal() {
  added_.clear();
  journaling_ = true;
}

Journal KnowledgeBase::TakeJournal() {
  Journal taken = std::move(added_);
  added_.clear();
  return taken;
}

const std::string& KnowledgeBase::Response(std::int16_t row, int column) const {
  if (row < 1 || row > CategoryCount() || column < 1) return none_;
  const std::vector<std::string>& responses = rows_[row - 1].responses;
  return static_cast<std::size_t>(column) <= responses.size() ? responses[column - 1] : none_;
}

std::int16_t KnowledgeBase::CountResponses(std::int16_t row) const {
  if (row < 1 || row > CategoryCount()) return 0;
  return static_cast<std::int16_t>(rows_[row - 1].responses.size());
}

std::int16_t KnowledgeBase::FindCategory(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? 0 : found->second;
}

std::int16_t KnowledgeBase::FindCategoryPrefix(std::string_view word) const {
  if (word.empty()) return rows_.empty() ? 0 : 1;
  // A name that begins with the word character for character begins with its first character.
  const auto found = byFirstChar_.find(text::CharCode(word, 0));
  if (found == byFirstChar_.end()) return 0;
  for (const std::int16_t row : found->second) {
    if (text::StartsWithChars(rows_[row - 1].name, word)) return row;
  }
  return 0;
}

std::int16_t KnowledgeBase::AddResponseToRow(std::int16_t row, std::string_view response) {
  Row& cells = rows_[row - 1];
  const std::uint32_t hash = ResponseHash(response) & ~ColumnBits;
  std::size_t slot = hash / (ColumnBits + 1) % HashSlots;
  for (; cells.hashes[slot] != 0; slot = (slot + 1) % HashSlots) {
    const std::uint32_t entry = cells.hashes[slot];
    if ((entry & ~ColumnBits) == hash && cells.responses[(entry & ColumnBits) - 1] == response) return -1;
  }
  if (static_cast<int>(cells.responses.size()) + 1 >= MaxColumn) return 0;
  // Storing an empty response would only rewrite the end of the list.
  if (response.empty()) return row;
  if (ResponseLineBytes + response.size() > text::MaxKnowledgeBytes - bytes_) return 0;
  cells.responses.emplace_back(response);
  cells.hashes[slot] = hash | static_cast<std::uint32_t>(cells.responses.size());
  bytes_ += ResponseLineBytes + response.size();
  if (journaling_) added_.emplace_back(cells.name, response);
  return row;
}

std::int16_t KnowledgeBase::AddResponse(std::string_view category, std::string_view response) {
  const std::int16_t found = FindCategory(category);
  if (found != 0) return AddResponseToRow(found, response);
  // A full table takes no new category.
  if (CategoryCount() >= MaxCategory) return 0;
  const std::size_t bytes =
      category.size() + LineEndBytes + (response.empty() ? 0 : ResponseLineBytes + response.size());
  if (bytes > text::MaxKnowledgeBytes - bytes_) return 0;
  bytes_ += bytes;
  if (journaling_) added_.emplace_back(category, response);
  rows_.push_back(Row{std::string(category), {}, {}});
  const auto row = CategoryCount();
  byName_.emplace(category, row);
  if (!category.empty()) byFirstChar_[text::CharCode(category, 0)].push_back(row);
  if (!response.empty()) {
    Row& cells = rows_.back();
    cells.responses.emplace_back(response);
    const std::uint32_t hash = ResponseHash(response) & ~ColumnBits;
    cells.hashes[hash / (ColumnBits + 1) % HashSlots] = hash | 1u;
  }
  return row;
}

std::int16_t KnowledgeBase::LeastKnownCategory() const {
  // Above every possible count, so the first row that qualifies is always taken.
  std::size_t bestCount = 100;
  std::int16_t chosen = 0;
  for (std::int16_t row = 1; row <= CategoryCount(); ++row) {
    const Row& cells = rows_[row - 1];
    // A row without fewer responses is never chosen: no need to look at its name.
    if (cells.responses.size() >= bestCount) continue;
    if (text::StartsWithChars(cells.name, text::TagMark.sjis) || text::CharCountBelow(cells.name, 2) < 2)
      continue;
    chosen = row;
    bestCount = cells.responses.size();
  }
  return chosen;
}

void KnowledgeBase::Clear() {
  rows_.clear();
  byName_.clear();
  byFirstChar_.clear();
  bytes_ = 0;
  journaling_ = false;
  added_.clear();
}

}  // namespace pecharin::knowledge
