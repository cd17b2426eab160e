#include "knowledge/store.h"

#include "conversation/random.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

namespace pecharin::knowledge {

std::array<KnowledgeRow, MaxCategory + 1> KnowledgeTable;
std::int16_t CategoryCount = 0;

std::int16_t FindCategory(std::string_view name) {
  for (std::int16_t row = 1; row <= CategoryCount; ++row) {
    if (KnowledgeTable[row][0] == name) return row;
  }
  return 0;
}

std::int16_t FindCategoryPrefix(std::string_view word) {
  for (std::int16_t row = 1; row <= CategoryCount; ++row) {
    if (text::StartsWithChars(KnowledgeTable[row][0], word)) return row;
  }
  return 0;
}

std::int16_t CountResponses(std::int16_t row) {
  if (row < 1 || row > MaxCategory) return 0;
  const KnowledgeRow& cells = KnowledgeTable[row];
  std::int16_t count = 0;
  while (count + 1 < MaxColumn && !cells[count + 1].empty()) ++count;
  return count;
}

std::int16_t AddResponse(std::string_view category, std::string_view response) {
  const std::int16_t found = FindCategory(category);
  if (found == 0) {
    // A full table takes no new category.
    if (CategoryCount >= MaxCategory) return 0;
    ++CategoryCount;
    KnowledgeRow& cells = KnowledgeTable[CategoryCount];
    cells[0] = category;
    cells[1] = response;
    cells[2].clear();
    return CategoryCount;
  }
  KnowledgeRow& cells = KnowledgeTable[found];
  int column = 1;
  for (; column < MaxColumn && !cells[column].empty(); ++column) {
    if (cells[column] == response) return -1;
  }
  // Responses live in columns 1..29, so that column 30 always ends the list.
  if (column == MaxColumn) return 0;
  // Storing an empty response would only rewrite the terminator.
  if (response.empty()) return found;
  cells[column] = response;
  cells[column + 1].clear();
  return found;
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
