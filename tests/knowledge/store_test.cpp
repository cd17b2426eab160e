#include "knowledge/store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversation/random.h"
#include "conversation/state.h"
#include "tests/support/sjis_convert.h"
#include "text/fixed_texts.h"

namespace pecharin::knowledge {
namespace {

using test::Sjis;
using test::Utf8;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conversation::ResetState();
    conversation::SetRandomFractionSource({});
    CategoryCount = 0;
  }
  void TearDown() override { conversation::SetRandomFractionSource({}); }

  static std::vector<std::string> Responses(std::int16_t row) {
    std::vector<std::string> responses;
    for (int column = 1; column <= CountResponses(row); ++column)
      responses.push_back(KnowledgeTable[row][column]);
    return responses;
  }

  // Forces every RandomPick(n) to k, and counts the draws.
  void ForcePick(int k, int n) {
    conversation::SetRandomFractionSource([this, k, n] {
      ++draws;
      return (k - 0.5) / n;
    });
  }

  int draws = 0;
};

TEST_F(StoreTest, LookupsOnAnEmptyTableFindNothing) {
  // Rows left by an earlier conversation are no categories once the count is 0.
  KnowledgeTable[1][0] = Sjis("カレー");
  EXPECT_EQ(FindCategory(Sjis("カレー")), 0);
  EXPECT_EQ(FindCategoryPrefix(Sjis("カレー")), 0);
  EXPECT_EQ(FindCategoryPrefix(""), 0);
}

TEST_F(StoreTest, LookupsReturnTheFirstMatchingRow) {
  for (const char* name : {"ビーフカレー", "カレーライス", "カレー", "表示", "ソース", "ＡＢＣ"}) {
    AddResponse(Sjis(name), Sjis("おいしい"));
  }
  struct Case {
    const char* what;
    std::string word;
    std::int16_t exact;
    std::int16_t prefix;
  };
  const std::vector<Case> cases = {
      {"カレー", Sjis("カレー"), 3, 2},
      {"ビーフ", Sjis("ビーフ"), 0, 1},
      {"カレーライス", Sjis("カレーライス"), 2, 2},
      {"longer than every name", Sjis("カレーライスだ"), 0, 0},
      {"inside a name only", Sjis("レー"), 0, 0},
      {"empty word", "", 0, 1},
      {"表, trail byte 0x5C", Sjis("表"), 0, 4},
      {"ソ, trail byte 0x5C", Sjis("ソ"), 0, 5},
      {"half-width letters", "ABC", 0, 0},
      // The lead bytes of 表 and ソ alone are characters of their own, not prefixes.
      {"lone lead byte of 表", "\x95", 0, 0},
      {"lone lead byte of ソ", "\x83", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindCategory(c.word), c.exact) << c.what;
    EXPECT_EQ(FindCategoryPrefix(c.word), c.prefix) << c.what;
  }
}

TEST_F(StoreTest, AddingAResponseTwiceStoresItOnce) {
  const std::string a = Sjis("辛い"), b = Sjis("甘い");
  const std::int16_t row = AddResponse(Sjis("カレー"), a);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(AddResponse(Sjis("カレー"), b), row);
  EXPECT_EQ(AddResponse(Sjis("カレー"), a), -1);
  EXPECT_EQ(Responses(row), (std::vector<std::string>{a, b}));
  // The same sentence may stand under another category.
  EXPECT_EQ(AddResponse(Sjis("ラーメン"), a), 2);
  EXPECT_EQ(CategoryCount, 2);
}

TEST_F(StoreTest, AFullCategoryTakesNoMoreResponses) {
  const std::string name = Sjis("カレー");
  EXPECT_EQ(AddResponse(name, "1"), 1);
  for (int i = 2; i <= 29; ++i) EXPECT_EQ(AddResponse(name, std::to_string(i)), 1) << i;
  EXPECT_EQ(AddResponse(name, "30"), 0);
  EXPECT_EQ(CountResponses(1), 29);
  EXPECT_EQ(KnowledgeTable[1][29], "29");
  EXPECT_EQ(KnowledgeTable[1][MaxColumn], "");
  EXPECT_EQ(AddResponse(name, "5"), -1);
  // The loader's way in, by row, gives the same answers.
  EXPECT_EQ(AddResponseToRow(1, "31"), 0);
  EXPECT_EQ(AddResponseToRow(1, "7"), -1);
  EXPECT_EQ(CountResponses(1), 29);
}

TEST_F(StoreTest, EmptyResponsesNeverEndAListEarly) {
  const std::string name = Sjis("カレー");
  EXPECT_EQ(AddResponse(name, ""), 1);
  EXPECT_EQ(CountResponses(1), 0);
  EXPECT_EQ(AddResponse(name, Sjis("辛い")), 1);
  EXPECT_EQ(KnowledgeTable[1][1], Sjis("辛い"));
  EXPECT_EQ(AddResponse(name, ""), 1);
  EXPECT_EQ(AddResponse(name, Sjis("甘い")), 1);
  EXPECT_EQ(Responses(1), (std::vector<std::string>{Sjis("辛い"), Sjis("甘い")}));
}

TEST_F(StoreTest, ANewCategoryIgnoresWhatAnEarlierConversationLeftInItsRow) {
  for (const char* response : {"1", "2", "3"}) AddResponse(Sjis("カレー"), response);
  CategoryCount = 0;
  EXPECT_EQ(AddResponse(Sjis("ラーメン"), "x"), 1);
  EXPECT_EQ(Responses(1), std::vector<std::string>{"x"});
  CategoryCount = 0;
  EXPECT_EQ(AddResponse(Sjis("うどん"), ""), 1);
  EXPECT_EQ(CountResponses(1), 0);
}

TEST_F(StoreTest, AFullTableTakesNoNewCategory) {
  for (int i = 1; i <= MaxCategory; ++i) ASSERT_EQ(AddResponse(std::to_string(i), "r"), i);
  EXPECT_EQ(AddResponse("501", "r"), 0);
  EXPECT_EQ(CategoryCount, MaxCategory);
  EXPECT_EQ(FindCategory("501"), 0);
  // Existing categories keep working.
  EXPECT_EQ(AddResponse("500", "s"), MaxCategory);
  EXPECT_EQ(FindCategoryPrefix("500"), MaxCategory);
  // A missing tag still answers with its default, and is not stored.
  ForcePick(1, 1);
  EXPECT_EQ(PickGreeting(), text::GreetingDefault.sjis);
  EXPECT_EQ(CategoryCount, MaxCategory);
  EXPECT_EQ(FindCategory(text::GreetingTag.sjis), 0);
  EXPECT_EQ(draws, 0);
}

TEST_F(StoreTest, AMissingTagIsCreatedOnceWithItsDefault) {
  struct Case {
    const char* what;
    std::string (*pick)();
    text::FixedText tag;
    text::FixedText fallback;
  };
  const std::vector<Case> cases = {
      {"greeting", PickGreeting, text::GreetingTag, text::GreetingDefault},
      {"farewell", PickFarewell, text::FarewellTag, text::FarewellDefault},
      {"parry", PickParryResponse, text::ParryTag, text::ParryDefault},
      {"empty line", [] { return PickTagResponse(text::EmptyLineTag.sjis, text::EmptyLineDefault.sjis); },
       text::EmptyLineTag, text::EmptyLineDefault},
      {"repetition", [] { return PickTagResponse(text::RepetitionTag.sjis, text::RepetitionDefault.sjis); },
       text::RepetitionTag, text::RepetitionDefault},
  };
  ForcePick(1, 1);
  for (const Case& c : cases) {
    CategoryCount = 0;
    draws = 0;
    EXPECT_EQ(c.pick(), c.fallback.sjis) << c.what;
    EXPECT_EQ(draws, 0) << c.what;
    EXPECT_EQ(c.pick(), c.fallback.sjis) << c.what;
    EXPECT_EQ(CategoryCount, 1) << c.what;
    EXPECT_EQ(KnowledgeTable[1][0], c.tag.sjis) << c.what;
    EXPECT_EQ(Responses(1), std::vector<std::string>{std::string(c.fallback.sjis)}) << c.what;
  }
}

TEST_F(StoreTest, ATagResponseIsDrawnFromAllItsResponses) {
  const std::string tag(text::ParryTag.sjis);
  const std::vector<std::string> responses = {Sjis("へえ"), Sjis("ふうん"), Sjis("なるほど")};
  for (const std::string& r : responses) AddResponse(tag, r);
  for (int k = 1; k <= 3; ++k) {
    ForcePick(k, 3);
    EXPECT_EQ(PickParryResponse(), responses[k - 1]) << k;
  }
  // The largest fraction below 1 still picks the last response.
  conversation::SetRandomFractionSource([] { return 1.0 - 0x1.0p-53; });
  EXPECT_EQ(PickParryResponse(), responses[2]);

  conversation::SetRandomFractionSource({});
  conversation::SeedRandom(7);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    const std::string picked = PickParryResponse();
    for (int k = 0; k < 3; ++k) seen[k] += picked == responses[k];
  }
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(seen[k], 1000, 150) << Utf8(responses[k]);
  EXPECT_EQ(CountResponses(1), 3);
}

TEST_F(StoreTest, ATagWithOneResponseAlwaysGivesIt) {
  AddResponse(text::GreetingTag.sjis, Sjis("やあ"));
  for (double fraction : {0.0, 0.5, 1.0 - 0x1.0p-53}) {
    conversation::SetRandomFractionSource([fraction] { return fraction; });
    EXPECT_EQ(PickGreeting(), Sjis("やあ")) << fraction;
  }
}

TEST_F(StoreTest, ATagWithoutResponsesGivesAnEmptyReply) {
  AddResponse(text::EmptyLineTag.sjis, "");
  EXPECT_EQ(PickTagResponse(text::EmptyLineTag.sjis, text::EmptyLineDefault.sjis), "");
  EXPECT_EQ(CountResponses(1), 0);
  EXPECT_EQ(CategoryCount, 1);
}

}  // namespace
}  // namespace pecharin::knowledge
