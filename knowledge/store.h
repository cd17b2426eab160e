#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pecharin::knowledge {

inline constexpr int MaxCategory = 500;
inline constexpr int MaxColumn = 30;

// Row r (1..CategoryCount) is a category: column 0 its name, columns 1..k its
// responses, column k + 1 empty. Row 0 is never used. The table is read freely but
// changed only through ClearStore, AddResponse and AddResponseToRow.
using KnowledgeRow = std::array<std::string, MaxColumn + 1>;
extern std::array<KnowledgeRow, MaxCategory + 1> KnowledgeTable;
extern std::int16_t CategoryCount;

// Empties the store and stops the journal.
void ClearStore();

// The bytes the store takes as a knowledge file. A response or a category that would
// take it past text::MaxKnowledgeBytes is refused, so what is saved can be read back.
std::size_t StoredBytes();

// What was added since StartJournal, in order: (category, response). A later save
// adds it to the file as it is then, so that nothing learnt by another program
// working on the same file is lost.
using Journal = std::vector<std::pair<std::string, std::string>>;
void StartJournal();
Journal TakeJournal();

// The first row whose name equals name; 0 when there is none.
std::int16_t FindCategory(std::string_view name);
// The first row whose name begins with word; 0 when there is none.
std::int16_t FindCategoryPrefix(std::string_view word);
std::int16_t CountResponses(std::int16_t row);

// The row of the category (created when missing) when the response was stored,
// -1 when the category already holds it, 0 when the category or the table is full
// or the store has reached its size limit.
std::int16_t AddResponse(std::string_view category, std::string_view response);

// Adds the response under the category of an existing row, with AddResponse's results.
std::int16_t AddResponseToRow(std::int16_t row, std::string_view response);

// A random response of the tag, which is created with the default when missing.
std::string PickTagResponse(std::string_view tag, std::string_view defaultResponse);
std::string PickGreeting();
std::string PickFarewell();
std::string PickParryResponse();

}  // namespace pecharin::knowledge
