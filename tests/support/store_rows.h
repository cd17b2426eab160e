#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "knowledge/store.h"

namespace pecharin::test {

// A category as the store holds it: the name, then the responses in order.
using Row = std::vector<std::string>;

// Every category of the store, in row order.
inline std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (std::int16_t r = 1; r <= knowledge::CategoryCount; ++r) {
    Row row{knowledge::KnowledgeTable[r][0]};
    for (int c = 1; c <= knowledge::CountResponses(r); ++c) row.push_back(knowledge::KnowledgeTable[r][c]);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace pecharin::test
