// SPDX-License-Identifier: MIT
// Taking back what was added since a load: the store, its lookups and its file
// become what they would have been without it.
#include <gtest/gtest.h>

#include "conversation/learnt_lines.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/session.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/program_driver.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "tests/support/store_rows.h"
#include "text/sjis.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::ReadBytes;
using test::Rows;
using test::Sjis;
using test::TempDir;
using test::Utf8;
using test::WriteBytes;

// One addition since the load: a learnt line, or something else (a tag's default).
struct Step {
  // Both texts are UTF-8 here; Apply turns them into code page 932 before they reach the store.
  const char* category;
  const char* response;
  // True goes through LearnResponse and false through AddResponse. The journal keeps the
  // difference, and LearntSoFar lists just the entries marked as learnt.
  bool learnt = true;
};

void Apply(KnowledgeBase& store, const Step& step) {
  if (step.learnt) {
    store.LearnResponse(Sjis(step.category), Sjis(step.response));
  } else {
    store.AddResponse(Sjis(step.category), Sjis(step.response));
  }
}

// Everything a conversation or a save can see of a store.
void ExpectSameStore(const KnowledgeBase& actual, const KnowledgeBase& expected) {
  // The rows and the formatted text show the contents. The lookups below are checked apart from
  // them, because a removal that moves rows could leave a lookup pointing at an old row.
  EXPECT_EQ(Rows(actual), Rows(expected));
  EXPECT_EQ(FormatKnowledge(actual), FormatKnowledge(expected));
  EXPECT_EQ(actual.StoredBytes(), expected.StoredBytes());
  EXPECT_EQ(actual.LeastKnownCategory(), expected.LeastKnownCategory());
  // Rows count from 1, since FindCategory answers 0 for a name the store doesn't hold.
  for (std::int16_t row = 1; row <= expected.CategoryCount(); ++row) {
    const std::string& name = expected.CategoryName(row);
    EXPECT_EQ(actual.FindCategory(name), row) << Utf8(name);
    EXPECT_EQ(actual.FindCategoryPrefix(name), expected.FindCategoryPrefix(name)) << Utf8(name);
    // One character can begin several names, as 犬 does for 犬 and 犬小屋, so the answer is compared
    // with the other store's and not with this row.
    EXPECT_EQ(actual.FindCategoryPrefix(std::string(text::FirstChars(name, 1))),
              expected.FindCategoryPrefix(std::string(text::FirstChars(name, 1))))
        << Utf8(name);
  }
  // The sizes must agree before the loop indexes both journals. A failed ASSERT leaves just this
  // helper, and the calling test goes on.
  ASSERT_EQ(actual.JournalSoFar().size(), expected.JournalSoFar().size());
  for (std::size_t i = 0; i < expected.JournalSoFar().size(); ++i) {
    EXPECT_EQ(actual.JournalSoFar()[i].category, expected.JournalSoFar()[i].category);
    EXPECT_EQ(actual.JournalSoFar()[i].response, expected.JournalSoFar()[i].response);
    EXPECT_EQ(actual.JournalSoFar()[i].learnt, expected.JournalSoFar()[i].learnt);
  }
}

TEST(TakeBackTest, TheStoreBecomesWhatItWouldBeWithoutTheEntry) {
  // 猫 with one response, 鳥 with none (a marker-only line), a tag with two.
  const std::string loaded =
      Sjis("猫\r\n　にゃー\r\n鳥\r\n　\r\n＠受け流し\r\n　ふーん\r\n　へえ\r\n犬小屋\r\n　せまい\r\n");
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // An index into steps and into the journal alike. The two agree because the journal starts
    // after the parse and each step here adds one entry.
    std::size_t takenBack;
  };
  // In the third case the loaded text fills rows 1 to 4, and the steps put 犬 in row 5, ＠最初の挨拶 in 6
  // and 金魚 in 7. Without the first step 犬 is created by ほえる, after the other two, so taking it
  // back must leave ＠最初の挨拶 in 5, 金魚 in 6 and 犬 in 7.
  const Case cases[] = {
      {"a line under a loaded category", {{"猫", "かわいい"}, {"ねずみ", "ちゅう"}}, 0},
      {"a line that alone created its category; the rows after it move up",
       {{"犬", "わんわん"}, {"金魚", "ぷくぷく"}, {"猫", "ねむい"}},
       0},
      {"a category that a later line joined comes into being with that line",
       {{"犬", "わんわん"}, {"＠最初の挨拶", "こんにちは", false}, {"金魚", "ぷくぷく"}, {"犬", "ほえる"}},
       0},
      {"a loaded category without responses keeps its row", {{"鳥", "ぴよ"}, {"鳥", "ぱたぱた"}}, 0},
      {"the newest line", {{"犬", "わんわん"}, {"ねずみ", "ちゅう"}}, 1},
      {"the least known category is the one it was before", {{"金魚", "ぷくぷく"}, {"犬小屋", "ひろい"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnowledgeBase store;
    KnowledgeBase without;
    // Both stores load the same text and start their journals at the same point, so the step left
    // out is the one difference between them.
    for (KnowledgeBase* s : {&store, &without}) {
      ParseKnowledge(loaded, *s);
      s->StartJournal();
    }
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      Apply(store, c.steps[i]);
      if (i != c.takenBack) Apply(without, c.steps[i]);
    }

    ASSERT_TRUE(store.TakeBack(c.takenBack));
    ExpectSameStore(store, without);

    // And so it goes on: the rows after it keep working as new ones come.
    for (const Step& later : {Step{"犬", "また"}, Step{"ぞう", "おおきい"}, Step{"猫", "のびー"}}) {
      // The return values are compared too, so a later line must be taken in the same way by both
      // stores, whether it joins a category or creates one.
      EXPECT_EQ(store.LearnResponse(Sjis(later.category), Sjis(later.response)),
                without.LearnResponse(Sjis(later.category), Sjis(later.response)));
    }
    ExpectSameStore(store, without);
  }
}

TEST(TakeBackTest, NothingToTakeBackChangesNothing) {
  KnowledgeBase store;
  store.AddResponse(Sjis("猫"), Sjis("にゃー"));
  // Without a journal nothing is known to have come since a load.
  EXPECT_FALSE(store.TakeBack(0));
  // The journal starts here, so にゃー stays outside it: the one entry is かわいい at index 0, and index
  // 1 is past the end. Row 1 still counts both responses.
  store.StartJournal();
  store.LearnResponse(Sjis("猫"), Sjis("かわいい"));
  EXPECT_FALSE(store.TakeBack(1));
  EXPECT_EQ(store.CountResponses(1), 2);
  EXPECT_EQ(store.JournalSoFar().size(), 1u);
}

// The order is that of learning, reversed. A tag's line is listed when it was learnt, as はじめまして
// is, and left out when it came through AddResponse.
TEST(TakeBackTest, LearntLinesAreListedNewestFirstWithoutTagDefaults) {
  KnowledgeBase store;
  store.StartJournal();
  store.LearnResponse(Sjis("＠最初の挨拶"), Sjis("はじめまして"));
  store.AddResponse(Sjis("＠受け流し"), Sjis("そうだったの"));
  store.LearnResponse(Sjis("猫"), Sjis("猫がすき"));
  store.LearnResponse(Sjis("犬"), Sjis("猫がすき"));
  // Already there: no learning, and nothing to list.
  store.LearnResponse(Sjis("猫"), Sjis("猫がすき"));

  const std::vector<conversation::LearntLine> learnt = conversation::LearntSoFar(store);
  std::vector<std::string> shown;
  for (const auto& line : learnt) shown.push_back(Utf8(line.keyword) + ":" + Utf8(line.sentence));
  EXPECT_EQ(shown, (std::vector<std::string>{"犬:猫がすき", "猫:猫がすき", "＠最初の挨拶:はじめまして"}));

  // A line is forgotten once; what it pointed at is gone after that.
  ASSERT_TRUE(conversation::ForgetLearnt(store, learnt[1]));
  // The entry for 犬, with the same sentence, has now moved into the journal place that 猫 had.
  // Going by position or by sentence alone would take that line back instead.
  EXPECT_FALSE(conversation::ForgetLearnt(store, learnt[1]));
  // The forgotten line was the only one under 猫, so the category goes with it.
  EXPECT_EQ(store.FindCategory(Sjis("猫")), 0);
  EXPECT_EQ(conversation::LearntSoFar(store).size(), 2u);
}

// Through the program's load and save, as a conversation does it.
class ForgetBeforeSavingTest : public ::testing::Test {
 protected:
  // Writes the original file, loads it, applies the steps, forgets the oldest learnt line if
  // asked, saves, and returns the bytes on disk. An empty changedMeanwhile means that the file is
  // left as loaded.
  std::string RunAndSave(const std::string& name, const std::vector<Step>& steps, bool forgetFirstLearnt,
                         const std::string& changedMeanwhile = std::string()) {
    const std::string path = dir.File(name);
    WriteBytes(path, Original);
    KnowledgeBase store;
    KnowledgeFile file;
    test::LoadShown(file, store, path, ui);
    for (const Step& step : steps) Apply(store, step);
    if (forgetFirstLearnt) {
      // The list runs from newest to oldest, so back() is the first line learnt. With
      // forgetFirstLearnt set, the steps need at least one learnt line, or back() would be called
      // on an empty vector.
      const std::vector<conversation::LearntLine> learnt = conversation::LearntSoFar(store);
      EXPECT_TRUE(conversation::ForgetLearnt(store, learnt.back()));
    }
    // This has to come between the load and the save, so that the save meets a file other than the
    // one it loaded.
    if (!changedMeanwhile.empty()) WriteBytes(path, changedMeanwhile);
    EXPECT_TRUE(test::SaveShown(file, store, path, ui));
    return ReadBytes(path);
  }

  const std::string Original = Sjis("＠最初の挨拶\r\n　やあ\r\nラーメン\r\n　おいしい\r\n");
  TempDir dir;
  test::ScriptedUi ui;
};

TEST_F(ForgetBeforeSavingTest, TheSavedFileIsTheOneOfARunThatNeverLearntIt) {
  const std::vector<Step> kept{{"＠受け流し", "そうだったの", false}, {"ラーメン", "みそがいい"}};
  // カレー stands first, which makes it the line that RunAndSave forgets. The steps after it are the
  // same as in the run that never learnt it.
  std::vector<Step> withForgotten{{"カレー", "からい"}};
  withForgotten.insert(withForgotten.end(), kept.begin(), kept.end());
  const std::string changed = Original + Sjis("うどん\r\n　つるつる\r\n");

  struct Case {
    const char* name;
    std::string changedMeanwhile;
  };
  for (const Case& c :
       {Case{"the file as it was loaded", ""}, Case{"a file another program changed meanwhile", changed}}) {
    SCOPED_TRACE(c.name);
    const std::string forgot = RunAndSave("forgot.dat", withForgotten, true, c.changedMeanwhile);
    const std::string never = RunAndSave("never.dat", kept, false, c.changedMeanwhile);
    EXPECT_EQ(forgot, never);
    // The category that the forgotten line alone made is not in the file.
    EXPECT_EQ(forgot.find(Sjis("カレー")), std::string::npos);
    EXPECT_NE(forgot.find(Sjis("　みそがいい\r\n")), std::string::npos);
  }
}

TEST_F(ForgetBeforeSavingTest, WhatIsSavedIsListedFirst) {
  RunAndSave("k.dat", {{"カレー", "からい"}, {"ラーメン", "みそがいい"}}, true);
  // The fixture is new for each test, so the one list here comes from the single save above.
  ASSERT_EQ(ui.learntBeforeSaving.size(), 1u);
  EXPECT_EQ(ui.learntBeforeSaving[0], std::vector<std::string>{"ラーメン: みそがいい"});
}

}  // namespace
}  // namespace pecharin::knowledge
