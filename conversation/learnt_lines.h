// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/store.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pecharin::conversation {

// A line of the user's that learning added under a keyword since the knowledge
// file was loaded, not yet saved. Text is code page 932.
struct LearntLine {
  std::size_t journalIndex = 0;  // its place in the store's journal
  std::string keyword;
  std::string sentence;
};

// What the store has learnt since it was loaded, newest first; tags made with their
// defaults are no learning and are not among them.
std::vector<LearntLine> LearntSoFar(const knowledge::KnowledgeBase& store);

// Takes the line back, as if it had never been learnt; false when the store no
// longer holds it as learnt (saved or taken back meanwhile).
bool ForgetLearnt(knowledge::KnowledgeBase& store, const LearntLine& line);

}  // namespace pecharin::conversation
