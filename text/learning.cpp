#include "text/learning.h"

#include "conversation/state.h"
#include "knowledge/store.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <algorithm>
#include <cstdint>

namespace pecharin::text {

void LearnFromSentence(std::string_view sentence) {
  const int keywords = std::min<int>(conversation::KeywordCount, conversation::MaxWords);
  // A repeated keyword is harmless: its category already holds the sentence the second time.
  for (int i = 1; i <= keywords; ++i) knowledge::AddResponse(conversation::KeywordList[i], sentence);
}

std::string PickLeastKnownKeyword() {
  // Above every possible count, so the first row that qualifies is always taken.
  int bestCount = 100;
  int chosen = -1;
  for (std::int16_t row = 1; row <= knowledge::CategoryCount; ++row) {
    // A row without fewer responses is never chosen: no need to look at its name.
    const int count = knowledge::CountResponses(row);
    if (count >= bestCount) continue;
    const std::string& name = knowledge::KnowledgeTable[row][0];
    if (StartsWithChars(name, TagMark.sjis) || CharCountBelow(name, 2) < 2) continue;
    chosen = row;
    bestCount = count;
  }
  conversation::KeywordCount = 1;
  conversation::MainKeyword = 1;
  conversation::KeywordList[1] = chosen > 0 ? knowledge::KnowledgeTable[chosen][0] : UnknownStoreWord.sjis;
  return conversation::KeywordList[1];
}

}  // namespace pecharin::text
