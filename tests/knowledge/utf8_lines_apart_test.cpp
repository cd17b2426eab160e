// SPDX-License-Identifier: MIT
// UTF-8 lines that code page 932 cannot tell apart (😀 and 😺 are both 〓 there) are
// kept as written by a load and a save, and the checker says so.
#include "knowledge/knowledge_check.h"
#include "knowledge/knowledge_file.h"

#include <gtest/gtest.h>

#include "knowledge/store.h"
#include "program/file_codec.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::ReadBytes;
using test::Sjis;
using test::TempDir;
using test::WriteBytes;

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::vector<FindingKind> Kinds(const KnowledgeCheck& check) {
  std::vector<FindingKind> kinds;
  for (const Finding& finding : check.findings) {
    if (finding.kind != FindingKind::BeyondCodePage932) kinds.push_back(finding.kind);
  }
  return kinds;
}

class Utf8LinesApartTest : public ::testing::Test {
 protected:
  // Loads the file and saves it again, as a conversation that learnt nothing does.
  std::string LoadAndSave(const std::string& content) {
    WriteBytes(path, content);
    EXPECT_EQ(file.Load(path, store), LoadResult::Read);
    EXPECT_TRUE(file.Save(path, store));
    return ReadBytes(path);
  }

  program::FileCodec codec;
  KnowledgeBase store;
  KnowledgeFile file{FileOps(), &codec};
  TempDir dir;
  const std::string path = dir.File("k.dat");
};

TEST_F(Utf8LinesApartTest, LinesThatDifferOnlyBeyondCodePage932StayAsWritten) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<FindingKind> findings;  // what the checker says of them
  };
  const std::vector<Case> cases = {
      {"replies that differ in an emoji",
       {"😀", "　わらう😀", "　わらう😺", "　はい"},
       {FindingKind::ResponseKeptApart}},
      {"categories that differ in an emoji",
       {"😀", "　わらう", "😺", "　ねこ"},
       {FindingKind::CategoryKeptApart}},
      {"one reply under two spellings of a category",
       {"😀", "　はい", "😺", "　はい", "　ねこ"},
       {FindingKind::CategoryKeptApart, FindingKind::ResponseKeptApart}},
      {"kanji beyond code page 932",
       {"𠮷野家", "　うまい", "𩸽野家", "　さかな"},
       {FindingKind::CategoryKeptApart}},
      {"two wave dashes", {"あ～", "　のびる", "あ〜", "　のびた"}, {FindingKind::CategoryKeptApart}},
      {"a spelling that comes back after another",
       {"😀", "　いぬ", "😺", "　ねこ", "😀", "　わん"},
       {FindingKind::CategoryKeptApart, FindingKind::MergedBlock}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = Lines(c.lines);
    const KnowledgeCheck check = CheckKnowledge(content, codec);
    EXPECT_TRUE(KeepsEverything(check));
    EXPECT_EQ(Kinds(check), c.findings);
    // Merged blocks of one spelling come together, as they always did; nothing else moves.
    std::vector<std::string> saved = c.lines;
    if (std::string(c.name) == "a spelling that comes back after another") {
      saved = {"😀", "　いぬ", "　わん", "😺", "　ねこ"};
    }
    EXPECT_EQ(LoadAndSave(content), Lines(saved));
    EXPECT_EQ(LoadAndSave(Lines(saved)), Lines(saved));
  }
}

// The conversation has one line for lines kept apart, and what it learns goes under
// the first spelling of the category.
TEST_F(Utf8LinesApartTest, WhatIsLearntGoesUnderTheFirstSpelling) {
  WriteBytes(path, Lines({"😀", "　わらう😀", "　わらう😺", "😺", "　ねこ"}));
  ASSERT_EQ(file.Load(path, store), LoadResult::Read);
  ASSERT_EQ(store.CategoryCount(), 1);
  EXPECT_EQ(store.CountResponses(1), 2) << "わらう〓 once, and ねこ";
  store.StartJournal();
  store.LearnResponse(Sjis("〓"), Sjis("ふむ"));
  ASSERT_TRUE(file.Save(path, store));
  EXPECT_EQ(ReadBytes(path), Lines({"😀", "　わらう😀", "　わらう😺", "　ふむ", "😺", "　ねこ"}));
  // A line the file has once, as the partner has it, is a duplicate as ever.
  WriteBytes(path, Lines({"😀", "　はい", "😀", "　はい"}));
  const KnowledgeCheck check = CheckKnowledge(ReadBytes(path), codec);
  EXPECT_EQ(Kinds(check),
            (std::vector<FindingKind>{FindingKind::MergedBlock, FindingKind::DuplicateResponse}));
  EXPECT_EQ(LoadAndSave(ReadBytes(path)), Lines({"😀", "　はい"}));
}

// A category of more lines than one category line may offer is saved in blocks that
// read back whole; past 29 lines kept apart, a category keeps no more, and the
// checker says so.
TEST_F(Utf8LinesApartTest, ACategoryWithManyLinesKeptApartReadsBackWhole) {
  // Emoji beyond code page 932 from U+1F601 on: the first is stored as 〓, the others
  // are kept apart.
  const auto emoji = [](int i) {
    const char32_t code = 0x1F600 + static_cast<char32_t>(i);
    std::string utf8 = "\xF0\x9F";
    utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    return utf8;
  };
  const auto responses = [](std::vector<std::string>& lines, int first, int last, auto&& text) {
    for (int i = first; i <= last; ++i) lines.push_back("　" + text(i));
  };
  const auto plain = [](int i) { return "返事" + std::to_string(i); };
  // 29 lines under the first category line, 18 under the second.
  std::vector<std::string> lines = {"😀"};
  responses(lines, 1, 18, plain);
  responses(lines, 1, 10, emoji);
  lines.push_back("😀");
  responses(lines, 19, 26, plain);
  responses(lines, 11, 20, emoji);
  WriteBytes(path, Lines(lines));
  ASSERT_EQ(file.Load(path, store), LoadResult::Read);
  ASSERT_EQ(store.CountResponses(1), 27);
  store.StartJournal();
  ASSERT_GT(store.LearnResponse(Sjis("〓"), Sjis("ふむ")), 0);
  ASSERT_TRUE(file.Save(path, store));
  const std::string saved = ReadBytes(path);
  EXPECT_TRUE(KeepsEverything(CheckKnowledge(saved, codec)));
  for (const std::string& line : lines) EXPECT_NE(saved.find(line + "\n"), std::string::npos) << line;
  // Load and save again: the same bytes.
  ASSERT_EQ(file.Load(path, store), LoadResult::Read);
  EXPECT_EQ(store.CountResponses(1), 28);
  ASSERT_TRUE(file.Save(path, store));
  EXPECT_EQ(ReadBytes(path), saved);
  // One more kept apart than a category holds responses: that one is lost.
  responses(lines, 21, 31, emoji);
  const KnowledgeCheck full = CheckKnowledge(Lines(lines), codec);
  EXPECT_EQ(CountLosses(full), 1U);
  ASSERT_FALSE(full.findings.empty());
  EXPECT_EQ(full.findings.back().kind, FindingKind::OverTwentyNine);
  EXPECT_EQ(full.findings.back().line, lines.size());
}

}  // namespace
}  // namespace pecharin::knowledge
