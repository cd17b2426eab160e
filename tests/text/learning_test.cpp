/*
 * Checks how a sentence is stored under the current keywords and how a little-known word is chosen
 * as the next keyword. The two functions meet in global state: PickLeastKnownKeyword rewrites the
 * keyword list, its count and the main keyword, and LearnFromSentence then files the sentence in
 * the knowledge store under the listed words. That state outlives a single test, so the fixture
 * resets it before each one.
 */
#include "text/learning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversation/state.h"
#include "knowledge/store.h"
#include "tests/support/sjis_convert.h"
#include "text/fixed_texts.h"

namespace pecharin::text {
namespace {

using conversation::KeywordCount;
using conversation::KeywordList;
using conversation::MainKeyword;
using test::Sjis;
using test::Utf8;

class LearningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conversation::ResetState();
    knowledge::CategoryCount = 0;
  }

  static void SetKeywords(const std::vector<std::string>& keywords) {
    // Slot 0 is left alone: keywords, table rows and response columns are counted from 1.
    for (std::size_t i = 0; i < keywords.size(); ++i) KeywordList[i + 1] = keywords[i];
    KeywordCount = static_cast<std::int16_t>(keywords.size());
    MainKeyword = 1;
  }

  static std::vector<std::string> Responses(const std::string& category) {
    std::vector<std::string> responses;
    const std::int16_t row = knowledge::FindCategory(category);
    // Row 0 means there is no such category, so an empty result does not tell a missing category
    // from one without responses.
    if (row == 0) return responses;
    for (int column = 1; column <= knowledge::CountResponses(row); ++column)
      responses.push_back(knowledge::KnowledgeTable[row][column]);
    return responses;
  }
};

TEST_F(LearningTest, StoresTheSentenceOnceUnderEveryCurrentKeyword) {
  knowledge::PickGreeting();
  knowledge::AddResponse(Sjis("猫"), Sjis("にゃー"));
  SetKeywords({std::string(GreetingTag.sjis), Sjis("猫"), Sjis("犬"), Sjis("猫")});
  const std::string sentence = Sjis("かわいいね");

  LearnFromSentence(sentence);

  EXPECT_EQ(Responses(std::string(GreetingTag.sjis)),
            (std::vector<std::string>{Sjis("こんにちは"), sentence}));
  EXPECT_EQ(Responses(Sjis("猫")), (std::vector<std::string>{Sjis("にゃー"), sentence}));
  // A one-character keyword still receives the sentence.
  EXPECT_EQ(Responses(Sjis("犬")), std::vector<std::string>{sentence});
  // The greeting tag, 猫 and 犬: the repeated 猫 adds no row, and 犬 gets its row only when the
  // sentence is learnt.
  EXPECT_EQ(knowledge::CategoryCount, 3);
}

TEST_F(LearningTest, WithoutKeywordsNothingIsLearnt) {
  // A word left in slot 1 must be ignored, because KeywordCount decides how many slots are in use.
  KeywordList[1] = Sjis("猫");
  KeywordCount = 0;
  LearnFromSentence(Sjis("かわいいね"));
  EXPECT_EQ(knowledge::CategoryCount, 0);
}

TEST_F(LearningTest, PicksTheLeastKnownWordAndMakesItTheOnlyKeyword) {
  struct Category {
    std::string name;
    int responses;
  };
  struct Case {
    const char* what;
    std::vector<Category> store;
    std::string expected;
  };
  const std::string protein(UnknownStoreWord.sjis);
  const std::vector<Case> cases = {
      {"empty store", {}, protein},
      {"only tags", {{std::string(GreetingTag.sjis), 1}, {std::string(EmptyLineTag.sjis), 0}}, protein},
      {"a tag of our own", {{Sjis("＠カスタム"), 0}, {Sjis("カレー"), 2}}, Sjis("カレー")},
      {"lowest row on a tie",
       {{Sjis("カレー"), 2}, {Sjis("ラーメン"), 1}, {Sjis("うどん"), 1}},
       Sjis("ラーメン")},
      {"strictly fewer wins",
       {{Sjis("紅茶"), 3}, {Sjis("コーヒー"), 0}, {Sjis("緑茶"), 0}},
       Sjis("コーヒー")},
      {"one-character names skipped",
       {{Sjis("猫"), 0}, {Sjis("犬"), 0}, {Sjis("カレー"), 3}},
       Sjis("カレー")},
      {"only one-character names", {{Sjis("猫"), 0}}, protein},
      {"a full category is still taken first", {{Sjis("＠受け流し"), 0}, {Sjis("紅茶"), 29}}, Sjis("紅茶")},
      // A lone lead byte is one character, so this name is too short.
      {"lone lead byte", {{"\x82", 0}, {Sjis("カレー"), 1}}, Sjis("カレー")},
      // Only the full-width mark makes a tag.
      {"half-width @ is no tag", {{Sjis("カレー"), 1}, {"@ab", 0}}, "@ab"},
  };
  for (const Case& c : cases) {
    knowledge::CategoryCount = 0;
    for (const Category& category : c.store) {
      // Creates the row even when responses is 0 and the loop below adds nothing. Rows follow the
      // order of the case, which the tie cases depend on.
      knowledge::AddResponse(category.name, "");
      for (int i = 1; i <= category.responses; ++i) knowledge::AddResponse(category.name, std::to_string(i));
    }
    SetKeywords({Sjis("猫"), Sjis("犬"), Sjis("鳥")});
    // Three keywords with the last as main differ from the expected end state, so the checks below
    // pass only if the call itself resets the list.
    MainKeyword = 3;

    EXPECT_EQ(PickLeastKnownKeyword(), c.expected) << c.what;
    EXPECT_EQ(KeywordList[1], c.expected) << c.what;
    EXPECT_EQ(KeywordCount, 1) << c.what;
    EXPECT_EQ(MainKeyword, 1) << c.what;
  }
}

TEST_F(LearningTest, TheUnknownWordBecomesACategoryOnceAnAnswerIsLearnt) {
  knowledge::PickParryResponse();
  const std::string protein(UnknownStoreWord.sjis);
  ASSERT_EQ(PickLeastKnownKeyword(), protein);
  EXPECT_EQ(knowledge::FindCategory(protein), 0);

  LearnFromSentence(Sjis("筋肉のもとだよ"));

  EXPECT_EQ(Responses(protein), std::vector<std::string>{Sjis("筋肉のもとだよ")});
  // With two responses カレー is now a candidate, so the fallback for a store without candidates no
  // longer applies. The unknown word must win as an ordinary category, with one response against
  // two.
  knowledge::AddResponse(Sjis("カレー"), Sjis("からい"));
  knowledge::AddResponse(Sjis("カレー"), Sjis("うまい"));
  EXPECT_EQ(Utf8(PickLeastKnownKeyword()), "プロテイン");
}

}  // namespace
}  // namespace pecharin::text
