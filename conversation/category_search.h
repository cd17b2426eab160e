// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/store.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pecharin::conversation {

// How a partner's file asks for the category that answers a line to be looked for.
// Everything is off for a file without the tags, which is looked up by its main
// keyword alone, as it always was.
struct SearchWays {
  bool wide = false;          // the other keywords, then the front of the main keyword
  bool following = false;     // a keyword read with what follows it in the line
  bool inside = false;        // a category name anywhere in the line
  std::int16_t lateRow = 0;   // the row of the words looked at last; 0 for none
  std::int16_t firstRow = 0;  // the row of the words looked at first; 0 for none

  static SearchWays Of(const knowledge::KnowledgeBase& store);
  // True when the word is one of the words the file wants looked at last.
  bool IsLate(const knowledge::KnowledgeBase& store, std::string_view word) const;
  // The bytes of the longest late word the word begins with and is longer than; 0 for none.
  std::size_t LateFront(const knowledge::KnowledgeBase& store, std::string_view word) const;
};

}  // namespace pecharin::conversation
