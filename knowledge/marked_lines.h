// SPDX-License-Identifier: MIT
#pragma once

// The lines after an empty line under a category, in a file that reads words with a
// dictionary: each begins with a mark that says what it is.

#include "text/stance.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pecharin::knowledge {

class KnowledgeBase;

enum class LineMark : std::uint8_t {
  None,        // no mark the program knows: kept, never used
  OtherNames,  // other words that reach the category, separated by 、
  Question,    // replies for each stance of a line, in the order of text::Stance
  GoodNews,
  BadNews,
  Negation,
  Plan,
  Greeting,
};
inline constexpr std::size_t LineMarkCount = 8;

// The mark at the front of the line (the response text, after the marker); rest is
// what follows the mark (the whole line for None).
LineMark MarkOf(std::string_view line, std::string_view* rest = nullptr);

// The mark of the replies for a stance; None for the plain stance.
LineMark MarkOfStance(text::Stance stance);

// Whether lines of the mark mean something under the category: other names and
// stance replies under a category, stance replies under ＠受け流し, and the lists of
// news words (good and bad) under ＠言葉の探しかた.
bool MarkUsedUnder(std::string_view category, LineMark mark);

// True when the file asks for words from a dictionary: ＠言葉の探しかた holds 辞書.
bool ReadsWithDictionary(const KnowledgeBase& store);

}  // namespace pecharin::knowledge
