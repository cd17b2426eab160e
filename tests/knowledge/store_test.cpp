// SPDX-License-Identifier: MIT
#include "knowledge/store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/sjis_convert.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

namespace pecharin::knowledge {
namespace {

using test::Sjis;
using test::Utf8;

class StoreTest : public ::testing::Test {
 protected:
  // Reads a row back in column order. Columns count from 1, and CountResponses bounds the loop, so
  // a response the count misses does not show up here.
  std::vector<std::string> Responses(std::int16_t row) const {
    std::vector<std::string> responses;
    for (int column = 1; column <= store.CountResponses(row); ++column)
      responses.push_back(store.Response(row, column));
    return responses;
  }

  KnowledgeBase store;
};

TEST_F(StoreTest, LookupsOnAnEmptyTableFindNothing) {
  // Rows of an earlier partner are no categories once the table is emptied.
  store.AddResponse(Sjis("カレー"), Sjis("辛い"));
  store.Clear();
  EXPECT_EQ(store.FindCategory(Sjis("カレー")), 0);
  EXPECT_EQ(store.FindCategoryPrefix(Sjis("カレー")), 0);
  // The empty word is a prefix of any name, yet with no rows there is nothing to return. With rows
  // present it finds row 1, as the next test shows.
  EXPECT_EQ(store.FindCategoryPrefix(""), 0);
}

TEST_F(StoreTest, LookupsReturnTheFirstMatchingRow) {
  // Rows are numbered from 1 in the order of adding: ビーフカレー is 1, カレーライス 2, カレー 3, 表示 4, ソース 5 and
  // ＡＢＣ 6. The expected values below depend on this order.
  for (const char* name : {"ビーフカレー", "カレーライス", "カレー", "表示", "ソース", "ＡＢＣ"}) {
    store.AddResponse(Sjis(name), Sjis("おいしい"));
  }
  // Both numbers are rows, with 0 for no match. For カレー the exact lookup gives 3, but the prefix
  // lookup gives 2, because カレーライス also begins with it and stands earlier.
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
    EXPECT_EQ(store.FindCategory(c.word), c.exact) << c.what;
    EXPECT_EQ(store.FindCategoryPrefix(c.word), c.prefix) << c.what;
  }
}

// AddResponse returns the row on success and -1 for a response the category already has. The
// duplicate check is per category, so the same sentence can open row 2.
TEST_F(StoreTest, AddingAResponseTwiceStoresItOnce) {
  const std::string a = Sjis("辛い"), b = Sjis("甘い");
  const std::int16_t row = store.AddResponse(Sjis("カレー"), a);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(store.AddResponse(Sjis("カレー"), b), row);
  EXPECT_EQ(store.AddResponse(Sjis("カレー"), a), -1);
  EXPECT_EQ(Responses(row), (std::vector<std::string>{a, b}));
  // The same sentence may stand under another category.
  EXPECT_EQ(store.AddResponse(Sjis("ラーメン"), a), 2);
  EXPECT_EQ(store.CategoryCount(), 2);
}

TEST_F(StoreTest, AFullCategoryTakesNoMoreResponses) {
  const std::string name = Sjis("カレー");
  EXPECT_EQ(store.AddResponse(name, "1"), 1);
  // A category holds 29 responses. The thirtieth returns 0, which is distinct from the -1 of a
  // duplicate, and column MaxColumn still reads as empty.
  for (int i = 2; i <= 29; ++i) EXPECT_EQ(store.AddResponse(name, std::to_string(i)), 1) << i;
  EXPECT_EQ(store.AddResponse(name, "30"), 0);
  EXPECT_EQ(store.CountResponses(1), 29);
  EXPECT_EQ(store.Response(1, 29), "29");
  EXPECT_EQ(store.Response(1, MaxColumn), "");
  // The duplicate check comes before the check for room: "5" is already stored, so the answer is
  // -1 although the row is full.
  EXPECT_EQ(store.AddResponse(name, "5"), -1);
  // The loader's way in, by row, gives the same answers.
  EXPECT_EQ(store.AddResponseToRow(1, "31"), 0);
  EXPECT_EQ(store.AddResponseToRow(1, "7"), -1);
  EXPECT_EQ(store.CountResponses(1), 29);
}

TEST_F(StoreTest, EmptyResponsesNeverEndAListEarly) {
  const std::string name = Sjis("カレー");
  // An empty response creates the category and returns its row, but takes no column. Were it
  // stored, a reader stopping at the first empty column would miss the responses after it. Adding
  // it again is no duplicate either, so the answer is the row and not -1.
  EXPECT_EQ(store.AddResponse(name, ""), 1);
  EXPECT_EQ(store.CountResponses(1), 0);
  EXPECT_EQ(store.AddResponse(name, Sjis("辛い")), 1);
  EXPECT_EQ(store.Response(1, 1), Sjis("辛い"));
  EXPECT_EQ(store.AddResponse(name, ""), 1);
  EXPECT_EQ(store.AddResponse(name, Sjis("甘い")), 1);
  EXPECT_EQ(Responses(1), (std::vector<std::string>{Sjis("辛い"), Sjis("甘い")}));
}

// Row 1 is used three times here. Its three old responses must not show behind "x", and a category
// made with an empty response must count 0 although "x" stood in that row before.
TEST_F(StoreTest, ANewCategoryIgnoresWhatAnEarlierPartnerLeftInItsRow) {
  for (const char* response : {"1", "2", "3"}) store.AddResponse(Sjis("カレー"), response);
  store.Clear();
  EXPECT_EQ(store.AddResponse(Sjis("ラーメン"), "x"), 1);
  EXPECT_EQ(Responses(1), std::vector<std::string>{"x"});
  EXPECT_EQ(store.FindCategory(Sjis("カレー")), 0);
  store.Clear();
  EXPECT_EQ(store.AddResponse(Sjis("うどん"), ""), 1);
  EXPECT_EQ(store.CountResponses(1), 0);
  // The duplicate check forgets the old row's responses too.
  EXPECT_EQ(store.AddResponse(Sjis("うどん"), "1"), 1);
}

TEST_F(StoreTest, AFullTableTakesNoNewCategory) {
  // The names are the row numbers in decimal, so the returned row can be compared with i directly.
  // ASSERT stops at the first mismatch, since the checks below need a full table.
  for (int i = 1; i <= MaxCategory; ++i) ASSERT_EQ(store.AddResponse(std::to_string(i), "r"), i);
  EXPECT_EQ(store.AddResponse("501", "r"), 0);
  EXPECT_EQ(store.CategoryCount(), MaxCategory);
  EXPECT_EQ(store.FindCategory("501"), 0);
  // Existing categories keep working.
  EXPECT_EQ(store.AddResponse("500", "s"), MaxCategory);
  // Shorter names such as "50" do not begin with "500", so the last row is the first match.
  EXPECT_EQ(store.FindCategoryPrefix("500"), MaxCategory);
}

TEST_F(StoreTest, ResponsesPastTheLastAreEmpty) {
  store.AddResponse(Sjis("カレー"), Sjis("辛い"));
  struct Case {
    const char* name;
    std::int16_t row;
    int column;
    std::string expected;
  };
  const Case cases[] = {
      {"the response", 1, 1, Sjis("辛い")}, {"after the last", 1, 2, ""},
      {"last column", 1, MaxColumn, ""},    {"column 0", 1, 0, ""},
      {"row after the last", 2, 1, ""},     {"row 0", 0, 1, ""},
  };
  // Row 0 and column 0 lie before the first valid index, and reading there gives an empty string,
  // just as reading past the end does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store.Response(c.row, c.column), c.expected);
  }
  EXPECT_EQ(store.CountResponses(0), 0);
  EXPECT_EQ(store.CountResponses(2), 0);
}

// The indexes answer as a scan of the rows in order would, however the rows grow.
TEST_F(StoreTest, IndexesAgreeWithAScanAsRowsAreAdded) {
  // The pieces are picked to collide: カ begins カレー, and the lone lead bytes can pair with the
  // first byte of the next piece. "\x95" followed by "A" reads as one double-byte character, so
  // "\x95" is no prefix of it by characters, though it is by bytes.
  const std::vector<std::string> pieces = {Sjis("カ"), Sjis("カレー"), Sjis("表"), Sjis("ソ"), "\x95", "\x83",
                                           "A",        Sjis("ー"),     Sjis("猫"), "",         "\x82"};
  // The fixed seed makes a failing step repeat on the next run.
  std::mt19937 generator(12);
  auto word = [&] {
    std::string w;
    // The remainder is 0 to 2 and the loop runs down to 0, so a word has one to three pieces. It
    // can still be empty, as "" is one of them.
    for (int n = static_cast<int>(generator() % 3); n >= 0; --n) w += pieces[generator() % pieces.size()];
    return w;
  };
  auto scanExact = [&](const std::string& name) -> std::int16_t {
    for (std::int16_t row = 1; row <= store.CategoryCount(); ++row)
      if (store.CategoryName(row) == name) return row;
    return 0;
  };
  auto scanPrefix = [&](const std::string& w) -> std::int16_t {
    for (std::int16_t row = 1; row <= store.CategoryCount(); ++row)
      if (text::StartsWithChars(store.CategoryName(row), w)) return row;
    return 0;
  };
  // Lookups are compared after each addition, so a failure points at the step that broke an index.
  // A refused addition does no harm, because the scans go by the rows the store really holds.
  for (int step = 0; step < 3000; ++step) {
    const std::string name = word();
    store.AddResponse(name, word());
    const std::string probe = word();
    ASSERT_EQ(store.FindCategory(probe), scanExact(probe)) << Utf8(probe);
    ASSERT_EQ(store.FindCategoryPrefix(probe), scanPrefix(probe)) << Utf8(probe);
    // A random probe often misses, so the name just used is looked up as well.
    ASSERT_EQ(store.FindCategory(name), scanExact(name)) << Utf8(name);
  }
}

// Responses that share their first bytes, or their hash slot, are still told apart.
TEST_F(StoreTest, TheDuplicateCheckComparesWholeResponses) {
  const std::string name = Sjis("カレー");
  for (int i = 1; i <= 29; ++i)
    ASSERT_EQ(store.AddResponse(name, Sjis("とても辛い") + std::to_string(i)), 1) << i;
  for (int i = 1; i <= 29; ++i)
    EXPECT_EQ(store.AddResponse(name, Sjis("とても辛い") + std::to_string(i)), -1) << i;
  // The shared beginning alone is not a duplicate, so the answer is 0 for the full row rather than
  // -1.
  EXPECT_EQ(store.AddResponse(name, Sjis("とても辛い")), 0);
  // Under another category the same sentences are new.
  for (int i = 1; i <= 29; ++i)
    EXPECT_EQ(store.AddResponse(Sjis("ラーメン"), Sjis("とても辛い") + std::to_string(i)), 2);
}

TEST_F(StoreTest, TheLeastKnownCategoryIsTheFirstWithFewestResponses) {
  EXPECT_EQ(store.LeastKnownCategory(), 0);
  store.AddResponse(text::ParryTag.sjis, "");
  store.AddResponse(Sjis("猫"), "");
  // Both rows have no responses, and such rows are passed over, so there is no least known
  // category yet.
  EXPECT_EQ(store.LeastKnownCategory(), 0);
  store.AddResponse(Sjis("カレー"), "1");
  store.AddResponse(Sjis("うどん"), "1");
  // Rows 3 and 4 tie with one response, and the earlier one wins.
  EXPECT_EQ(store.LeastKnownCategory(), 3);
}

// The rows of the search tags are kept as rows come and go: made, rebuilt by taking
// back an entry before them, emptied.
TEST_F(StoreTest, TheSearchTagRowsFollowTheTable) {
  EXPECT_EQ(store.SearchTagRow(), 0);
  EXPECT_EQ(store.LateWordsRow(), 0);
  // The journal is started before the first addition, so that 猫 is entry 0 for TakeBack below.
  store.StartJournal();
  store.AddResponse(Sjis("猫"), Sjis("ねこ"));
  store.AddResponse(text::SearchTag.sjis, text::WideSearch.sjis);
  store.AddResponse(text::LateWordsTag.sjis, Sjis("今日"));
  // This joins the existing row 2 as a second response, which is why the first-words tag lands in
  // row 4 and not 5.
  store.AddResponse(text::SearchTag.sjis, text::InsideLine.sjis);
  store.AddResponse(text::FirstWordsTag.sjis, Sjis("うかった"));
  EXPECT_EQ(store.SearchTagRow(), 2);
  EXPECT_EQ(store.LateWordsRow(), 3);
  EXPECT_EQ(store.FirstWordsRow(), 4);
  ASSERT_TRUE(store.TakeBack(0));  // 猫 goes, the tags move up
  EXPECT_EQ(store.SearchTagRow(), 1);
  EXPECT_EQ(store.LateWordsRow(), 2);
  EXPECT_EQ(store.FirstWordsRow(), 3);
  // The row that moved from 2 to 1 keeps both of its responses.
  EXPECT_EQ(store.CountResponses(store.SearchTagRow()), 2);
  store.Clear();
  EXPECT_EQ(store.SearchTagRow(), 0);
  EXPECT_EQ(store.LateWordsRow(), 0);
  EXPECT_EQ(store.FirstWordsRow(), 0);
}

}  // namespace
}  // namespace pecharin::knowledge
