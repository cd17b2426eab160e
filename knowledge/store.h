#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

inline constexpr int MaxCategory = 500;
inline constexpr int MaxColumn = 30;

// Row r (1..CategoryCount) is a category: column 0 its name, columns 1..k its
// responses, column k + 1 empty. Row 0 is never used. The table is read freely but
// changed only through AddResponse, AddResponseToRow and CategoryCount = 0.
using KnowledgeRow = std::array<std::string, MaxColumn + 1>;
extern std::array<KnowledgeRow, MaxCategory + 1> KnowledgeTable;
extern std::int16_t CategoryCount;

// The first row whose name equals name; 0 when there is none.
std::int16_t FindCategory(std::string_view name);
// The first row whose name begins with word; 0 when there is none.
std::int16_t FindCategoryPrefix(std::string_view word);
std::int16_t CountResponses(std::int16_t row);

// The row of the category (created when missing) when the response was stored,
// -1 when the category already holds it, 0 when the category or the table is full.
std::int16_t AddResponse(std::string_view category, std::string_view response);

// Adds the response under the category of an existing row, with AddResponse's results.
std::int16_t AddResponseToRow(std::int16_t row, std::string_view response);

// A random response of the tag, which is created with the default when missing.
std::string PickTagResponse(std::string_view tag, std::string_view defaultResponse);
std::string PickGreeting();
std::string PickFarewell();
std::string PickParryResponse();

}  // namespace pecharin::knowledge
