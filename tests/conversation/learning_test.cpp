// SPDX-License-Identifier: MIT
#include "conversation/conversation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "knowledge/store.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "text/fixed_texts.h"

namespace pecharin::conversation {
namespace {

using test::Sjis;
using test::Utf8;
using text::EmptyLineTag;
using text::GreetingTag;
using text::UnknownStoreWord;

// Checks what a conversation learns and which word it picks to ask about, by calling the
// conversation directly on a real knowledge store instead of running a whole dialogue. The tests
// put keywords in place, have a sentence learnt or the least known word picked, then read the
// store back. Picking also replaces the current keywords, so whatever is learnt next goes under
// the picked word. The store, ui and picks are declared ahead of the conversation because it is
// constructed from them.
class LearningTest : public ::testing::Test {
 protected:
  void SetKeywords(const std::vector<std::string>& keywords) {
    conv.CurrentKeywords() = text::Keywords{keywords, 0};
  }

  std::vector<std::string> Responses(const std::string& category) {
    std::vector<std::string> responses;
    const std::int16_t row = store.FindCategory(category);
    // Rows count from 1 and 0 means not found, so a missing category and one without responses
    // both come back as an empty list.
    if (row == 0) return responses;
    for (int column = 1; column <= store.CountResponses(row); ++column)
      responses.push_back(store.Response(row, column));
    return responses;
  }

  knowledge::KnowledgeBase store;
  test::ScriptedUi ui;
  test::ScriptedPicks picks;
  Conversation conv{store, picks, ui, {}};
};

TEST_F(LearningTest, StoresTheSentenceOnceUnderEveryCurrentKeyword) {
  conv.PickGreeting();
  store.AddResponse(Sjis("猫"), Sjis("にゃー"));
  // 猫 is listed twice yet must get the sentence once, and 犬 has no category until the sentence
  // creates it. With the greeting tag that makes the three categories counted at the end.
  SetKeywords({std::string(GreetingTag.sjis), Sjis("猫"), Sjis("犬"), Sjis("猫")});
  const std::string sentence = Sjis("かわいいね");

  conv.LearnFromSentence(sentence);

  EXPECT_EQ(Responses(std::string(GreetingTag.sjis)),
            (std::vector<std::string>{Sjis("こんにちは"), sentence}));
  EXPECT_EQ(Responses(Sjis("猫")), (std::vector<std::string>{Sjis("にゃー"), sentence}));
  // A one-character keyword still receives the sentence.
  EXPECT_EQ(Responses(Sjis("犬")), std::vector<std::string>{sentence});
  EXPECT_EQ(store.CategoryCount(), 3);
}

TEST_F(LearningTest, WithoutKeywordsNothingIsLearnt) {
  conv.CurrentKeywords() = text::Keywords{};
  conv.LearnFromSentence(Sjis("かわいいね"));
  EXPECT_EQ(store.CategoryCount(), 0);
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
    store.Clear();
    for (const Category& category : c.store) {
      // An empty response creates the category without counting as a response, so a case with 0
      // still gets its row; with 2, the loop then adds "1" and "2".
      store.AddResponse(category.name, "");
      for (int i = 1; i <= category.responses; ++i) store.AddResponse(category.name, std::to_string(i));
    }
    // Starting from three keywords with the last one as main shows that the single keyword and the
    // main index 0 expected below come from the pick.
    SetKeywords({Sjis("猫"), Sjis("犬"), Sjis("鳥")});
    conv.CurrentKeywords().main = 2;

    EXPECT_EQ(conv.PickLeastKnownKeyword(), c.expected) << c.what;
    EXPECT_EQ(conv.CurrentKeywords().list, std::vector<std::string>{c.expected}) << c.what;
    EXPECT_EQ(conv.CurrentKeywords().main, 0u) << c.what;
  }
}

TEST_F(LearningTest, TheUnknownWordBecomesACategoryOnceAnAnswerIsLearnt) {
  conv.PickParryResponse();
  const std::string protein(UnknownStoreWord.sjis);
  ASSERT_EQ(conv.PickLeastKnownKeyword(), protein);
  // Picking the word only makes it the current keyword; its row appears when an answer is learnt.
  EXPECT_EQ(store.FindCategory(protein), 0);

  conv.LearnFromSentence(Sjis("筋肉のもとだよ"));

  EXPECT_EQ(Responses(protein), std::vector<std::string>{Sjis("筋肉のもとだよ")});
  store.AddResponse(Sjis("カレー"), Sjis("からい"));
  store.AddResponse(Sjis("カレー"), Sjis("うまい"));
  // プロテイン now has one response against two for カレー, so it wins by its count and no longer as the
  // fallback.
  EXPECT_EQ(Utf8(conv.PickLeastKnownKeyword()), "プロテイン");
}

}  // namespace
}  // namespace pecharin::conversation
