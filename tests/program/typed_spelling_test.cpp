// SPDX-License-Identifier: MIT
// Every line the conversation learns keeps the spelling it was typed with, however
// many lines were typed before it.
#include "program/file_codec.h"

#include <gtest/gtest.h>

#include "knowledge/store.h"
#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::program {
namespace {

std::string Spelt(const FileCodec& codec, const std::string& typed) {
  std::string spelled;
  codec.AppendAddedLineToUtf8(LearntLine(typed), spelled);
  return spelled;
}

TEST(TypedSpellingTest, EveryLearntLineKeepsItsSpellingInALongConversation) {
  struct Case {
    const char* name;
    int typed;       // lines typed in all
    int learntEach;  // every how many-th line is learnt
  };
  const std::vector<Case> cases = {
      {"one learnt line among ten thousand", 10'000, 10'000},
      {"a learnt line in ten among twenty thousand", 20'000, 10},
      {"every line of six thousand learnt", 6'000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    knowledge::KnowledgeBase store;
    store.StartJournal();
    FileCodec codec;
    std::vector<std::string> learnt;
    for (int i = 1; i <= c.typed; ++i) {
      const std::string typed = "行" + std::to_string(i) + "😺〜";
      codec.RememberTypedLine(typed, store);
      // The conversation learns the line at its turn, after the front end told it.
      if (i % c.learntEach == 0 &&
          store.LearnResponse(test::Sjis("犬") + std::to_string(i % 400), LearntLine(typed)) > 0) {
        learnt.push_back(typed);
      }
    }
    ASSERT_FALSE(learnt.empty());
    // As typed, with the digits full-width as the conversation has them.
    for (const std::string& typed : learnt)
      ASSERT_EQ(Spelt(codec, typed), TypedSpelling(typed, LearntLine(typed)));
    // A line typed and not learnt is let go of once the lines left are many.
    EXPECT_EQ(Spelt(codec, "行1😺〜"), c.learntEach == 1 ? "行１😺〜" : "行１〓～");
  }
}

}  // namespace
}  // namespace pecharin::program
