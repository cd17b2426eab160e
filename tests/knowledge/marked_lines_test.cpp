// SPDX-License-Identifier: MIT
// The marked lines of a file that reads words with a dictionary: read under the
// category before their empty line, written back as they were, and skipped as ever by
// a file that does not ask for them.
#include "knowledge/marked_lines.h"

#include <gtest/gtest.h>

#include "knowledge/knowledge_check.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/file_codec.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"
#include "tests/support/store_rows.h"

#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::ReadBytes;
using test::Sjis;
using test::TempDir;
using test::Utf8;
using test::WriteBytes;

// Gives the bytes exactly as they lie on disk, with no change of encoding or line ends, because
// the save test compares them byte for byte.
std::string Fixture(const std::string& name) { return ReadBytes(std::string(PECHARIN_FIXTURE_DIR) + "/" + name); }

// Lines of readable UTF-8 as a Shift-JIS file with CR LF.
std::string SjisFile(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += Sjis(line) + "\r\n";
  return out;
}

// Each marked line of the row as readable text, with "/" before one that follows an empty line.
std::vector<std::string> Marked(const KnowledgeBase& store, const char* category) {
  std::vector<std::string> lines;
  for (const MarkedLine& line : store.MarkedLines(store.FindCategory(Sjis(category)))) {
    lines.push_back((line.afterEmptyLine ? "/" : "") + Utf8(line.text));
  }
  return lines;
}

// A known mark is cut off and the remainder handed back, which may be empty. In all other cases
// (unknown name, mark at the end, missing closing bracket, empty line) the result is None and the
// remainder is the whole line, so no text is lost.
TEST(MarkedLines, TheMarkIsAWholeKnownMarkAtTheFront) {
  struct Case {
    const char* line;
    LineMark mark;
    const char* rest;
  };
  const Case cases[] = {
      {"【別名】テスト、しけん", LineMark::OtherNames, "テスト、しけん"},
      {"【質問】わからないなあ", LineMark::Question, "わからないなあ"},
      {"【良い知らせ】やったね", LineMark::GoodNews, "やったね"},
      {"【悪い知らせ】", LineMark::BadNews, ""},
      {"【否定】そっか", LineMark::Negation, "そっか"},
      {"【予定】いいね", LineMark::Plan, "いいね"},
      {"【挨拶】いってらっしゃい", LineMark::Greeting, "いってらっしゃい"},
      {"【ひみつ】だれにも", LineMark::None, "【ひみつ】だれにも"},
      {"やったね【良い知らせ】", LineMark::None, "やったね【良い知らせ】"},
      {"【良い知らせ", LineMark::None, "【良い知らせ"},
      {"", LineMark::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A string_view owns no bytes, so the converted line sits in a local that lives as long as the
    // remainder read from it.
    const std::string line = Sjis(c.line);
    std::string_view rest;
    EXPECT_EQ(MarkOf(line, &rest), c.mark);
    EXPECT_EQ(Utf8(rest), c.rest);
  }
}

// Plain maps to None because a plain reply is written without a mark. OtherNames is missing from
// the pairs because no stance leads to it.
TEST(MarkedLines, EveryStanceHasItsOwnMark) {
  const std::pair<text::Stance, LineMark> pairs[] = {
      {text::Stance::Plain, LineMark::None},         {text::Stance::Question, LineMark::Question},
      {text::Stance::GoodNews, LineMark::GoodNews},  {text::Stance::BadNews, LineMark::BadNews},
      {text::Stance::Negation, LineMark::Negation},  {text::Stance::Plan, LineMark::Plan},
      {text::Stance::Greeting, LineMark::Greeting}};
  for (const auto& [stance, mark] : pairs) EXPECT_EQ(MarkOfStance(stance), mark);
}

// The answer depends on the category as well as the mark. 試験 takes other names and stances, ＠受け流し
// takes a stance but no other names, and ＠言葉の探しかた takes GoodNews but not Question. None is not a
// used mark even under an ordinary category.
TEST(MarkedLines, AMarkMeansSomethingOnlyWhereItIsUsed) {
  EXPECT_TRUE(MarkUsedUnder(Sjis("試験"), LineMark::OtherNames));
  EXPECT_TRUE(MarkUsedUnder(Sjis("試験"), LineMark::BadNews));
  EXPECT_FALSE(MarkUsedUnder(Sjis("試験"), LineMark::None));
  EXPECT_TRUE(MarkUsedUnder(Sjis("＠受け流し"), LineMark::Question));
  EXPECT_FALSE(MarkUsedUnder(Sjis("＠受け流し"), LineMark::OtherNames));
  EXPECT_TRUE(MarkUsedUnder(Sjis("＠言葉の探しかた"), LineMark::GoodNews));
  EXPECT_FALSE(MarkUsedUnder(Sjis("＠言葉の探しかた"), LineMark::Question));
  EXPECT_FALSE(MarkUsedUnder(Sjis("＠最初の挨拶"), LineMark::Greeting));
}

TEST(MarkedLinesFile, WithTheDictionaryTheyBelongToTheCategoryBeforeTheirEmptyLine) {
  KnowledgeBase store;
  ParseKnowledge(Fixture("marked_lines_with_dictionary.dat"), store);
  // The remaining expectations hold only for a store that asks for the dictionary, so the test
  // stops here if the fixture does not switch it on.
  ASSERT_TRUE(ReadsWithDictionary(store));
  EXPECT_EQ(Marked(store, "＠言葉の探しかた"), (std::vector<std::string>{"/【悪い知らせ】赤点、寝坊"}));
  // The duplicate is read once; a line of an unknown mark is kept.
  EXPECT_EQ(Marked(store, "試験"), (std::vector<std::string>{"/【別名】テスト、しけん", "【良い知らせ】やったね！",
                                                            "【悪い知らせ】そっか…", "【ひみつ】だれにも言わないで"}));
  EXPECT_EQ(Marked(store, "＠受け流し"), (std::vector<std::string>{"/【悪い知らせ】それはつらかったね"}));
  // Other names have no use under this category, yet the line is stored. Loading keeps such lines
  // so that a save can write them back; the checker is what reports them.
  EXPECT_EQ(Marked(store, "＠最初の挨拶"), (std::vector<std::string>{"/【別名】やあ"}));
  // A category of marked lines alone has a row without plain replies.
  const std::int16_t congratulations = store.FindCategory(Sjis("おめでとう"));
  // Rows count from 1 and 0 means the category was not found, so the row is checked before it is
  // used.
  ASSERT_NE(congratulations, 0);
  EXPECT_EQ(store.CountResponses(congratulations), 0);
  EXPECT_EQ(Marked(store, "おめでとう"), (std::vector<std::string>{"/【良い知らせ】おめでとう！"}));
  // Plain replies are never marked lines.
  EXPECT_EQ(store.CountResponses(store.FindCategory(Sjis("試験"))), 1);
}

// Without the dictionary the marked lines and their empty lines are dropped on load and so are
// absent from the save. おめでとう, which has nothing but marked lines, leaves no category behind.
TEST(MarkedLinesFile, WithoutTheDictionaryTheFileLoadsAndSavesAsEver) {
  KnowledgeBase store;
  ParseKnowledge(Fixture("marked_lines_without_dictionary.dat"), store);
  EXPECT_FALSE(ReadsWithDictionary(store));
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) EXPECT_TRUE(store.MarkedLines(row).empty());
  EXPECT_EQ(FormatKnowledge(store), SjisFile({"＠言葉の探しかた", "　広く", "試験", "　試験かあ、がんばってね！",
                                              "＠受け流し", "　へえ", "＠最初の挨拶", "　こんにちは"}));
}

TEST(MarkedLinesFile, ASaveWritesTheFileBackByteForByte) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The two よかったね lines differ only in an emoji that Shift-JIS cannot hold. Their store text alone
  // could not tell them apart, so this case fails if a save looks up the original spelling by text
  // without regard to the category.
  const std::string utf8Lines =
      "＠言葉の探しかた\n　辞書\n犬\n　わん\n\n　【良い知らせ】よかったね😀\n猫\n　にゃ\n\n"
      "　【良い知らせ】よかったね🎉\n\n　【別名】ねこ、ネコ\n";
  const Case cases[] = {
      {"Shift-JIS with CR LF", Fixture("marked_lines_with_dictionary.dat")},
      // The same line under two categories keeps the spelling of each.
      {"UTF-8 with characters beyond code page 932, two runs under one category", utf8Lines},
      {"UTF-8 with a byte-order mark and CR LF",
       "\xEF\xBB\xBF＠言葉の探しかた\r\n　辞書\r\n犬\r\n　わん\r\n\r\n　【質問】わかんないや\r\n"},
  };
  // Each KnowledgeFile is given a pointer to this codec, so it is declared outside the loop and
  // outlives them all.
  const program::FileCodec codec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("partner.dat");
    WriteBytes(path, c.bytes);
    KnowledgeBase store;
    KnowledgeFile file(FileOps(), &codec);
    ASSERT_EQ(file.Load(path, store), LoadResult::Read);
    ASSERT_TRUE(ReadsWithDictionary(store));
    // Saved over a file that another program wrote meanwhile, the lines come from it.
    WriteBytes(path, c.bytes);
    ASSERT_TRUE(file.Save(path, store));
    const std::string saved = ReadBytes(path);
    // The duplicate of the fixture is the one line a load drops.
    std::string expected = c.bytes;
    const std::string duplicate = Sjis("　【悪い知らせ】そっか…\r\n");
    // Only two copies in direct succession match, and one of them is erased. The UTF-8 cases do
    // not contain these Shift-JIS bytes, and the check for npos matters because erase would throw
    // on it.
    if (const std::size_t at = expected.find(duplicate + duplicate); at != std::string::npos)
      expected.erase(at, duplicate.size());
    EXPECT_EQ(saved, expected);
  }
}

TEST(MarkedLinesFile, ALearntLineIsAPlainReplyBeforeTheEmptyLine) {
  TempDir dir;
  const std::string path = dir.File("partner.dat");
  WriteBytes(path, SjisFile({"＠言葉の探しかた", "　辞書", "試験", "　がんばって！", "", "　【悪い知らせ】そっか…"}));
  KnowledgeBase store;
  KnowledgeFile file;
  ASSERT_EQ(file.Load(path, store), LoadResult::Read);
  store.LearnResponse(Sjis("試験"), Sjis("明日だよ"));
  // Taking back another learnt line rebuilds the store: the marked lines stay.
  store.LearnResponse(Sjis("数学"), Sjis("苦手"));
  // This takes back 苦手, the later of the two. The expected file below therefore has 明日だよ but no
  // 数学.
  ASSERT_TRUE(store.TakeBack(1));
  ASSERT_TRUE(file.Save(path, store));
  EXPECT_EQ(ReadBytes(path), SjisFile({"＠言葉の探しかた", "　辞書", "試験", "　がんばって！", "　明日だよ", "",
                                       "　【悪い知らせ】そっか…"}));
  ASSERT_EQ(file.Load(path, store), LoadResult::Read);
  // The two are がんばって！ and 明日だよ. The marked line is still not counted as a plain reply after the
  // round trip.
  EXPECT_EQ(store.CountResponses(store.FindCategory(Sjis("試験"))), 2);
}

TEST(MarkedLinesFile, ACategoryKeepsTwentyNineLinesOfAMark) {
  std::vector<std::string> lines{"＠言葉の探しかた", "　辞書", "試験", "　がんばって！", ""};
  for (int i = 1; i <= 31; ++i) lines.push_back("　【良い知らせ】やったね" + std::to_string(i));
  lines.push_back("　【悪い知らせ】そっか…");
  KnowledgeBase store;
  ParseKnowledge(SjisFile(lines), store);
  const std::vector<MarkedLine>& marked = store.MarkedLines(store.FindCategory(Sjis("試験")));
  // Stops the test before a shorter list is indexed at 28, the place of the twenty-ninth line.
  ASSERT_EQ(marked.size(), 30u);
  EXPECT_EQ(Utf8(marked[28].text), "【良い知らせ】やったね29");
  EXPECT_EQ(marked.back().mark, LineMark::BadNews);

  const KnowledgeCheck check = CheckKnowledge(SjisFile(lines), program::FileCodec());
  ASSERT_EQ(check.findings.size(), 1u);
  EXPECT_EQ(check.findings[0].kind, FindingKind::MarkedOverTwentyNine);
  EXPECT_EQ(check.findings[0].line, 35u);
  EXPECT_EQ(check.findings[0].count, 2u);
}

// Both fixtures lose something on a load and save, the first its duplicate and the second all its
// marked lines, so neither keeps everything.
TEST(MarkedLinesCheck, TheCheckerKnowsTheMarkedLines) {
  struct Expected {
    std::size_t line;
    FindingKind kind;
  };
  struct Case {
    const char* fixture;
    std::vector<Expected> findings;
    // Counts usable replies, not every line with a stance mark. The first fixture gives 4: two
    // under 試験, one under ＠受け流し and one under おめでとう. The duplicate and the word list under
    // ＠言葉の探しかた are left out.
    int stanceReplies;
    int otherNames;
    bool keepsEverything;
  };
  const Case cases[] = {
      {"marked_lines_with_dictionary.dat",
       {{11, FindingKind::DuplicateResponse},
        {12, FindingKind::UnusedMark},
        {20, FindingKind::UnusedMark},
        {21, FindingKind::MarkedLinesOnly}},
       4,
       2,
       false},
      {"marked_lines_without_dictionary.dat",
       {{4, FindingKind::MarkedLinesWithoutDictionary},
        {8, FindingKind::MarkedLinesWithoutDictionary},
        {16, FindingKind::MarkedLinesWithoutDictionary},
        {20, FindingKind::MarkedLinesWithoutDictionary},
        {21, FindingKind::CategoryWithoutResponses},
        {23, FindingKind::MarkedLinesWithoutDictionary}},
       0,
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const KnowledgeCheck check = CheckKnowledge(Fixture(c.fixture), program::FileCodec());
    // Findings are compared by position, so their order matters, and a differing count must end
    // the test before the loop reads past the shorter list.
    ASSERT_EQ(check.findings.size(), c.findings.size());
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
      EXPECT_EQ(check.findings[i].line, c.findings[i].line) << i;
      EXPECT_EQ(check.findings[i].kind, c.findings[i].kind) << i;
    }
    EXPECT_EQ(check.stanceReplies, c.stanceReplies);
    EXPECT_EQ(check.otherNames, c.otherNames);
    EXPECT_EQ(KeepsEverything(check), c.keepsEverything);
  }
}

}  // namespace
}  // namespace pecharin::knowledge
