// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "knowledge/store.h"

namespace pecharin::test {

// A category as the store holds it: the name, then the responses in order.
using Row = std::vector<std::string>;

// Every category of the store, in row order.
inline std::vector<Row> Rows(const knowledge::KnowledgeBase& store) {
  std::vector<Row> rows;
  for (std::int16_t r = 1; r <= store.CategoryCount(); ++r) {
    Row row{store.CategoryName(r)};
    for (int c = 1; c <= store.CountResponses(r); ++c) row.push_back(store.Response(r, c));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace pecharin::test
