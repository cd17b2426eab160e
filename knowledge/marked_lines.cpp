// SPDX-License-Identifier: MIT
#include "knowledge/marked_lines.h"

#include "knowledge/store.h"

#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <array>

namespace pecharin::knowledge {

namespace {

// Matches the mark that opens a response text against one table, and decides under which
// categories a mark counts. A LineMark value is the index into the table, so enum and table must
// keep the same order.
constexpr std::array<const text::FixedText*, LineMarkCount> MarkTexts{
    nullptr,          &text::OtherNamesMark, &text::QuestionMark, &text::GoodNewsMark,
    &text::BadNewsMark, &text::NegationMark, &text::PlanMark,     &text::GreetingMark};

}  // namespace

LineMark MarkOf(std::string_view line, std::string_view* rest) {
  if (rest != nullptr) *rest = line;
  if (!text::StartsWithChars(line, text::MarkOpen.sjis)) return LineMark::None;
  // Starts at 1: the entry for None is null and must not be dereferenced.
  for (std::size_t mark = 1; mark < LineMarkCount; ++mark) {
    const std::string_view spelling = MarkTexts[mark]->sjis;
    if (!text::StartsWithChars(line, spelling)) continue;
    if (rest != nullptr) *rest = line.substr(spelling.size());
    return static_cast<LineMark>(mark);
  }
  return LineMark::None;
}

LineMark MarkOfStance(text::Stance stance) {
  if (stance == text::Stance::Plain) return LineMark::None;
  // The stances after Plain are in the order of the stance marks after OtherNames.
  return static_cast<LineMark>(static_cast<std::size_t>(stance) + 1);
}

bool MarkUsedUnder(std::string_view category, LineMark mark) {
  if (mark == LineMark::None) return false;
  // Both named tags come before the general test below, which turns down every category that
  // starts with TagMark.
  if (category == text::SearchTag.sjis) return mark == LineMark::GoodNews || mark == LineMark::BadNews;
  if (category == text::ParryTag.sjis) return mark != LineMark::OtherNames;
  return !text::StartsWithChars(category, text::TagMark.sjis);
}

bool ReadsWithDictionary(const KnowledgeBase& store) {
  const std::int16_t row = store.SearchTagRow();
  const std::int16_t count = store.CountResponses(row);
  // Columns count from 1, and row 0 ends the loop before a response is read.
  for (std::int16_t column = 1; row != 0 && column <= count; ++column) {
    if (store.Response(row, column) == text::Dictionary.sjis) return true;
  }
  return false;
}

}  // namespace pecharin::knowledge
