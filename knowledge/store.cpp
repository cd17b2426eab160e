#include "knowledge/store.h"

#include "conversation/random.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"

#include <algorithm>
#include <cstring>

namespace pecharin::knowledge {

std::array<KnowledgeRow, MaxCategory + 1> KnowledgeTable;
std::int16_t CategoryCount = 0;

namespace {

// The first eight bytes and the length of every category name, side by side: the
// rows lie a kilobyte apart, and a scan of 500 names should read a few cache lines,
// not 500. Names are set only by AddResponse, which keeps this in step.
struct NameHead {
  std::uint64_t bytes = 0;
  std::size_t size = 0;
};
std::array<NameHead, MaxCategory + 1> NameHeads;

// The number of responses of every row, kept by the same functions, so that counting
// does not walk a row's cells.
std::array<std::int16_t, MaxCategory + 1> ResponseCounts;

// A line end after every name and response, and the marker before every response.
constexpr std::size_t LineEndBytes = 2;
constexpr std::size_t ResponseLineBytes = 2 + LineEndBytes;

std::size_t Bytes = 0;
bool Journaling = false;
Journal Added;

bool Fits(std::size_t more) { return more <= text::MaxKnowledgeBytes - Bytes; }

void Record(std::string_view category, std::string_view response) {
  if (Journaling) Added.emplace_back(category, response);
}

NameHead HeadOf(std::string_view s) {
  NameHead head;
  std::memcpy(&head.bytes, s.data(), std::min<std::size_t>(s.size(), 8));
  head.size = s.size();
  return head;
}

// Keeps the first n bytes of a head, whatever the byte order of the machine.
std::uint64_t PrefixMask(std::size_t n) {
  unsigned char bytes[8] = {};
  std::memset(bytes, 0xFF, std::min<std::size_t>(n, 8));
  std::uint64_t mask;
  std::memcpy(&mask, bytes, 8);
  return mask;
}

}  // namespace

void ClearStore() {
  CategoryCount = 0;
  Bytes = 0;
  Journaling = false;
  Added.clear();
}

std::size_t StoredBytes() { return CategoryCount == 0 ? 0 : Bytes; }

void StartJournal() {
  Added.clear();
  Journaling = true;
}

Journal TakeJournal() {
  Journal taken = std::move(Added);
  Added.clear();
  return taken;
}

std::int16_t FindCategory(std::string_view name) {
  const NameHead wanted = HeadOf(name);
  for (std::int16_t row = 1; row <= CategoryCount; ++row) {
    const NameHead& head = NameHeads[row];
    if (head.size == wanted.size && head.bytes == wanted.bytes &&
        (wanted.size <= 8 || KnowledgeTable[row][0] == name))
      return row;
  }
  return 0;
}

std::int16_t FindCategoryPrefix(std::string_view word) {
  const std::uint64_t wanted = HeadOf(word).bytes;
  const std::uint64_t mask = PrefixMask(word.size());
  for (std::int16_t row = 1; row <= CategoryCount; ++row) {
    const NameHead& head = NameHeads[row];
    if (head.size >= word.size() && (head.bytes & mask) == wanted &&
        text::StartsWithChars(KnowledgeTable[row][0], word))
      return row;
  }
  return 0;
}

std::int16_t CountResponses(std::int16_t row) {
  if (row < 1 || row > MaxCategory) return 0;
  return ResponseCounts[row];
}

std::int16_t AddResponseToRow(std::int16_t row, std::string_view response) {
  KnowledgeRow& cells = KnowledgeTable[row];
  const std::int16_t count = ResponseCounts[row];
  for (int column = 1; column <= count; ++column) {
    if (cells[column] == response) return -1;
  }
  // Responses live in columns 1..29, so that column 30 always ends the list.
  if (count + 1 >= MaxColumn) return 0;
  // Storing an empty response would only rewrite the terminator.
  if (response.empty()) return row;
  if (!Fits(ResponseLineBytes + response.size())) return 0;
  cells[count + 1] = response;
  cells[count + 2].clear();
  ResponseCounts[row] = count + 1;
  Bytes += ResponseLineBytes + response.size();
  Record(cells[0], response);
  return row;
}

std::int16_t AddResponse(std::string_view category, std::string_view response) {
  // An empty table holds nothing, however it was emptied.
  if (CategoryCount == 0) Bytes = 0;
  const std::int16_t found = FindCategory(category);
  if (found != 0) return AddResponseToRow(found, response);
  // A full table takes no new category.
  if (CategoryCount >= MaxCategory) return 0;
  const std::size_t bytes =
      category.size() + LineEndBytes + (response.empty() ? 0 : ResponseLineBytes + response.size());
  if (!Fits(bytes)) return 0;
  Bytes += bytes;
  Record(category, response);
  ++CategoryCount;
  KnowledgeRow& cells = KnowledgeTable[CategoryCount];
  cells[0] = category;
  cells[1] = response;
  cells[2].clear();
  NameHeads[CategoryCount] = HeadOf(category);
  ResponseCounts[CategoryCount] = response.empty() ? 0 : 1;
  return CategoryCount;
}

std::string PickTagResponse(std::string_view tag, std::string_view defaultResponse) {
  std::int16_t row = FindCategory(tag);
  if (row == 0) {
    row = AddResponse(tag, defaultResponse);
    // A full table cannot hold the tag; the default still answers.
    if (row <= 0) return std::string(defaultResponse);
    return KnowledgeTable[row][1];
  }
  const int pick = conversation::RandomPick(CountResponses(row));
  return KnowledgeTable[row][pick];
}

std::string PickGreeting() { return PickTagResponse(text::GreetingTag.sjis, text::GreetingDefault.sjis); }

std::string PickFarewell() { return PickTagResponse(text::FarewellTag.sjis, text::FarewellDefault.sjis); }

std::string PickParryResponse() { return PickTagResponse(text::ParryTag.sjis, text::ParryDefault.sjis); }

}  // namespace pecharin::knowledge
