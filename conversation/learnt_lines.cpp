// SPDX-License-Identifier: MIT
#include "conversation/learnt_lines.h"

namespace pecharin::conversation {

std::vector<LearntLine> LearntSoFar(const knowledge::KnowledgeBase& store) {
  const knowledge::Journal& journal = store.JournalSoFar();
  std::vector<LearntLine> lines;
  // The test reads the unsigned index before lowering it, so three entries are visited as 2, 1, 0
  // and an empty journal not at all.
  for (std::size_t index = journal.size(); index-- > 0;) {
    if (journal[index].learnt)
      lines.push_back(LearntLine{index, journal[index].category, journal[index].response});
  }
  return lines;
}

bool ForgetLearnt(knowledge::KnowledgeBase& store, const LearntLine& line) {
  const knowledge::Journal& journal = store.JournalSoFar();
  if (line.journalIndex >= journal.size()) return false;
  const knowledge::JournalEntry& entry = journal[line.journalIndex];
  // The journal may have changed since the line was listed, so the index alone could name another
  // entry.
  if (!entry.learnt || entry.category != line.keyword || entry.response != line.sentence) return false;
  return store.TakeBack(line.journalIndex);
}

}  // namespace pecharin::conversation
