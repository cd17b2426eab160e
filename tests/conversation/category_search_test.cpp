// SPDX-License-Identifier: MIT
// The ways of looking for a category that a partner's file can ask for: what follows a
// keyword in the line, a name anywhere in the line, and words looked at last.
#include <gtest/gtest.h>

#include "conversation/conversation.h"
#include "knowledge/store.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "text/words.h"

#include <string>
#include <utility>
#include <vector>

namespace pecharin::conversation {
namespace {

using test::Sjis;
using test::Utf8;

// Each category answers with its own name in brackets, so a reply shows which was found.
// clang-format off
constexpr const char* Categories[] = {
    "焼肉", "焼き芋", "元気いっぱい", "元気", "病院", "うれし", "うれしい", "ほっと", "つかれ",
    "雨", "寒い", "今日", "明日", "週末", "あしか", "あした", "はいはい", "手", "もう", "おやすみ", "行", "＠受け流し",
};
// clang-format on

class CategorySearchTest : public ::testing::Test {
 protected:
  // A store with the categories above and the search tags given, each a category
  // followed by its responses.
  void FillStore(const std::vector<std::pair<const char*, std::vector<const char*>>>& tags) {
    store.Clear();
    for (const char* name : Categories) store.AddResponse(Sjis(name), Sjis(std::string("［") + name + "］"));
    for (const auto& [tag, responses] : tags) {
      for (const char* response : responses) store.AddResponse(Sjis(tag), Sjis(response));
    }
  }

  // The reply to the line, with its keywords chosen as an ordinary turn chooses them.
  std::string ReplyTo(const char* line) {
    conv.InputSentence() = Sjis(line);
    conv.CurrentKeywords() =
        text::SelectKeywords(conv.InputSentence(), text::SplitWords(conv.InputSentence()));
    conv.LearnFlag() = true;
    picks.draws = 0;
    conv.ComposeReply();
    return Utf8(conv.ReplySentence());
  }

  knowledge::KnowledgeBase store;
  test::ScriptedUi ui;
  test::ScriptedPicks picks;
  Conversation conv{store, picks, ui, {Sjis("あなた　"), Sjis("ぺちゃ　")}};
};

TEST_F(CategorySearchTest, EachWayFindsWhatItPromisesAndOnlyWhenTheFileAsks) {
  struct Case {
    const char* name;
    const char* line;
    const char* plain;     // the search tag with 広く alone
    const char* extended;  // 広く, 続きも and 文中も, with 今日 and 明日 looked at last
  };
  // ［＠受け流し］ is the fall-back path (the scripted draw gives a parry).
  const Case cases[] = {
      {"what follows the keyword picks the longer name", "焼き芋を買ってきたよ", "［焼肉］", "［焼き芋］"},
      {"the first name that begins with it when none stands there", "焼そばを買ってきた", "［焼肉］",
       "［焼肉］"},
      {"the name itself before a longer one that does not stand there", "元気がでないんです",
       "［元気いっぱい］", "［元気］"},
      {"a name in hiragana anywhere in the line", "めっちゃうれしいことあった", "［＠受け流し］",
       "［うれしい］"},
      {"the earliest of names equally long", "やっとほっとして、つかれた", "［＠受け流し］", "［ほっと］"},
      {"the topic at the end of a compound", "明日病院なんですよ", "［明日］", "［病院］"},
      {"a name inside a line in kana before the front of the line", "もうねるね、おやすみ", "［もう］",
       "［おやすみ］"},
      {"a keyword of one character after the names inside", "明日病院に行くんだ", "［行］", "［病院］"},
      {"a word looked at last gives way to another keyword", "明日は雨かもしれない", "［明日］", "［雨］"},
      {"and to a name inside the line", "今日はつかれたよー", "［今日］", "［つかれ］"},
      {"a late word glued to the front of a keyword is left off", "今日寒くないですか", "［今日］",
       "［寒い］"},
      {"a late word is never cut to a shorter one", "今週はいそがしい", "［＠受け流し］", "［＠受け流し］"},
      {"a late word is not left off the front of a kana line", "あしたは？", "［あした］", "［あした］"},
      {"the front of a kana line is never cut into a late word", "あしたはなにしようかな", "［あした］",
       "［あした］"},
      {"it still answers a line with nothing else", "今日はなにしようかな", "［今日］", "［今日］"},
  };
  const std::vector<std::pair<const char*, std::vector<const char*>>> plain = {
      {"＠言葉の探しかた", {"広く"}}};
  const std::vector<std::pair<const char*, std::vector<const char*>>> extended = {
      {"＠言葉の探しかた", {"広く", "続きも", "文中も"}},
      {"＠後回し", {"今日", "昨日、明日、今、今週", "あした"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillStore(plain);
    EXPECT_EQ(ReplyTo(c.line), c.plain);
    FillStore(extended);
    EXPECT_EQ(ReplyTo(c.line), c.extended);
    const bool fromCategory = std::string(c.extended) != "［＠受け流し］";
    // One draw from the category found, and nothing learnt from it; the fall-back path
    // draws its kind and then its parry.
    EXPECT_EQ(picks.draws, fromCategory ? 1 : 2);
    EXPECT_EQ(conv.LearnFlag(), !fromCategory);
  }
}

// The ways are separate: each response switches on its own, and the words looked at
// last need no other.
TEST_F(CategorySearchTest, EachWaySwitchesOnAlone) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::vector<const char*>>> tags;
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"what follows, without 広く",
       {{"＠言葉の探しかた", {"続きも"}}},
       "焼き芋を買ってきたよ",
       "［焼き芋］"},
      {"inside the line, without 広く", {{"＠言葉の探しかた", {"文中も"}}}, "明日病院なんですよ", "［明日］"},
      {"inside the line when the main keyword finds nothing",
       {{"＠言葉の探しかた", {"文中も"}}},
       "ほっとしたんだよね",
       "［ほっと］"},
      {"a late main keyword, without 広く, waits for the names inside",
       {{"＠後回し", {"今日"}}, {"＠言葉の探しかた", {"文中も"}}},
       "今日はつかれたよー",
       "［つかれ］"},
      {"a late word alone: no other keyword is tried without 広く",
       {{"＠後回し", {"明日"}}},
       "明日は雨かもしれない",
       "［明日］"},
      {"late words are whole words between commas",
       {{"＠言葉の探しかた", {"広く"}}, {"＠後回し", {"明、日"}}},
       "明日は雨かもしれない",
       "［明日］"},
      {"a word looked at first answers before the main keyword",
       {{"＠優先", {"つかれ"}}},
       "病院でつかれたよ",
       "［つかれ］"},
      {"the longest of the words looked at first",
       {{"＠優先", {"ほっと、つかれ", "うれしい"}}},
       "ほっとして、うれしいし、つかれた",
       "［うれしい］"},
      {"then the earliest", {{"＠優先", {"ほっと、つかれ"}}}, "つかれたけどほっとした", "［つかれ］"},
      {"one that finds no category is passed over",
       {{"＠優先", {"ねむい、ほっと"}}},
       "病院でねむいしほっとした",
       "［ほっと］"},
      {"a response the engine does not know changes nothing",
       {{"＠言葉の探しかた", {"狭く"}}},
       "焼き芋を買ってきたよ",
       "［焼肉］"},
      {"a name of one character is never found inside",
       {{"＠言葉の探しかた", {"文中も"}}},
       "ドキドキして手がつめたい",
       "［＠受け流し］"},
      {"the tag names themselves are never found inside",
       {{"＠言葉の探しかた", {"文中も"}}},
       "＠言葉の探しかたって",
       "［＠受け流し］"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillStore(c.tags);
    EXPECT_EQ(ReplyTo(c.line), c.expected);
  }
}

}  // namespace
}  // namespace pecharin::conversation
