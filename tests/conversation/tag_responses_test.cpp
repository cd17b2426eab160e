// SPDX-License-Identifier: MIT
// The responses of the tags, drawn by a conversation from its store.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversation/conversation.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "text/fixed_texts.h"

namespace pecharin::conversation {
namespace {

using knowledge::MaxCategory;
using test::Sjis;
using test::Utf8;

// A source that always gives one fraction, and counts its draws.
class FixedFraction : public RandomSource {
 public:
  double NextFraction() override {
    ++draws;
    return fraction;
  }
  double fraction = 0.5;
  int draws = 0;
};

class TagResponsesTest : public ::testing::Test {
 protected:
  // Columns count from 1, so the loop runs up to and including CountResponses. A row without
  // responses gives an empty vector.
  std::vector<std::string> Responses(std::int16_t row) const {
    std::vector<std::string> responses;
    for (int column = 1; column <= store.CountResponses(row); ++column)
      responses.push_back(store.Response(row, column));
    return responses;
  }

  // Forces every RandomPick(n) to k.
  void ForcePick(int k, int n) {
    // This is the middle of the k-th of n equal slices of 0 to 1, away from the edges where
    // rounding could tip the pick: k = 2 of n = 3 gives 0.5.
    picks.fraction = (k - 0.5) / n;
    conversation = &forced;
  }

  // The store, the random sources and the window stand before the two conversations because
  // members are built in declaration order and the conversations take them as arguments.
  knowledge::KnowledgeBase store;
  FixedFraction picks;
  Generator generator{7};
  test::ScriptedUi ui;
  Conversation forced{store, picks, ui, {}};
  // Shares the store and window with forced, but draws from the generator with the fixed seed 7,
  // so its picks vary within a run and repeat from run to run.
  Conversation seeded{store, generator, ui, {}};
  Conversation* conversation = &forced;
};

TEST_F(TagResponsesTest, AFullTableStillAnswersAMissingTagWithItsDefault) {
  // Each new name takes the next row, so the i-th lands in row i and the loop ends with no row
  // free. A mismatch stops the test, since the rest means nothing unless the table is full.
  for (int i = 1; i <= MaxCategory; ++i) ASSERT_EQ(store.AddResponse(std::to_string(i), "r"), i);
  // A missing tag still answers with its default, and is not stored.
  ForcePick(1, 1);
  EXPECT_EQ(conversation->PickGreeting(), text::GreetingDefault.sjis);
  EXPECT_EQ(store.CategoryCount(), MaxCategory);
  // Rows count from 1, so 0 means that no category has this name.
  EXPECT_EQ(store.FindCategory(text::GreetingTag.sjis), 0);
  // The default comes back without asking the random source, although a pick had been forced.
  EXPECT_EQ(picks.draws, 0);
}

TEST_F(TagResponsesTest, AMissingTagIsCreatedOnceWithItsDefault) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; the
    // conversation reaches them as their argument.
    std::string (*pick)(Conversation&);
    text::FixedText tag;
    text::FixedText fallback;
  };
  const std::vector<Case> cases = {
      {"greeting", [](Conversation& c) { return c.PickGreeting(); }, text::GreetingTag,
       text::GreetingDefault},
      {"farewell", [](Conversation& c) { return c.PickFarewell(); }, text::FarewellTag,
       text::FarewellDefault},
      {"parry", [](Conversation& c) { return c.PickParryResponse(); }, text::ParryTag, text::ParryDefault},
      {"empty line",
       [](Conversation& c) {
         return c.PickTagResponse(text::EmptyLineTag.sjis, text::EmptyLineDefault.sjis);
       },
       text::EmptyLineTag, text::EmptyLineDefault},
      {"repetition",
       [](Conversation& c) {
         return c.PickTagResponse(text::RepetitionTag.sjis, text::RepetitionDefault.sjis);
       },
       text::RepetitionTag, text::RepetitionDefault},
  };
  ForcePick(1, 1);
  for (const Case& c : cases) {
    // An emptied store makes the tag missing again for each case, and puts the one it creates in
    // row 1.
    store.Clear();
    picks.draws = 0;
    EXPECT_EQ(c.pick(*conversation), c.fallback.sjis) << c.what;
    EXPECT_EQ(picks.draws, 0) << c.what;
    // The second call finds the tag already there. The checks below would show a second category
    // or a doubled response if it were stored again.
    EXPECT_EQ(c.pick(*conversation), c.fallback.sjis) << c.what;
    EXPECT_EQ(store.CategoryCount(), 1) << c.what;
    EXPECT_EQ(store.CategoryName(1), c.tag.sjis) << c.what;
    EXPECT_EQ(Responses(1), std::vector<std::string>{std::string(c.fallback.sjis)}) << c.what;
  }
}

TEST_F(TagResponsesTest, ATagResponseIsDrawnFromAllItsResponses) {
  const std::string tag(text::ParryTag.sjis);
  const std::vector<std::string> responses = {Sjis("へえ"), Sjis("ふうん"), Sjis("なるほど")};
  for (const std::string& r : responses) store.AddResponse(tag, r);
  for (int k = 1; k <= 3; ++k) {
    // The fractions are 1/6, 1/2 and 5/6 for k = 1, 2 and 3.
    ForcePick(k, 3);
    EXPECT_EQ(conversation->PickParryResponse(), responses[k - 1]) << k;
  }
  // The largest fraction below 1 still picks the last response.
  picks.fraction = 1.0 - 0x1.0p-53;
  EXPECT_EQ(conversation->PickParryResponse(), responses[2]);

  // An even draw expects 1000 of each in 3000. The standard deviation is about 26, so a margin of
  // 150 leaves room for chance but not for a response that is favoured or left out.
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    const std::string picked = seeded.PickParryResponse();
    for (int k = 0; k < 3; ++k) seen[k] += picked == responses[k];
  }
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(seen[k], 1000, 150) << Utf8(responses[k]);
  // Drawing from a tag that exists adds nothing to it.
  EXPECT_EQ(store.CountResponses(1), 3);
}

TEST_F(TagResponsesTest, ATagWithOneResponseAlwaysGivesIt) {
  store.AddResponse(text::GreetingTag.sjis, Sjis("やあ"));
  // Both ends of the range a fraction may take, and its middle.
  for (double fraction : {0.0, 0.5, 1.0 - 0x1.0p-53}) {
    picks.fraction = fraction;
    EXPECT_EQ(conversation->PickGreeting(), Sjis("やあ")) << fraction;
  }
}

TEST_F(TagResponsesTest, ATagWithoutResponsesGivesAnEmptyReply) {
  // An empty response creates the category but adds no response to it, so the tag exists with
  // nothing to draw. The default is for a missing tag only, and the reply stays empty.
  store.AddResponse(text::EmptyLineTag.sjis, "");
  EXPECT_EQ(conversation->PickTagResponse(text::EmptyLineTag.sjis, text::EmptyLineDefault.sjis), "");
  EXPECT_EQ(store.CountResponses(1), 0);
  EXPECT_EQ(store.CategoryCount(), 1);
}

}  // namespace
}  // namespace pecharin::conversation
