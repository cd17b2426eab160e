// SPDX-License-Identifier: MIT
// The choice among the categories a line reaches, when its file reads words with a
// dictionary: one line, the categories of the file, the category that answers.
#include "conversation/word_search.h"

#include <gtest/gtest.h>

#include "knowledge/store.h"
#include "tests/support/fake_analyser.h"
#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::conversation {
namespace {

using test::Sjis;
using test::Utf8;

// A null otherNames means the category gets no marked line at all.
struct Category {
  const char* name;
  const char* otherNames = nullptr;  // the words of its 【別名】 line
};

// The last two members default to null so that most cases can leave them out. Null means the tag
// is not added to the store, which differs from a tag with an empty list.
struct Case {
  const char* rule;
  std::vector<Category> categories;
  const char* line;
  const char* expected;  // "" when no category answers
  const char* first = nullptr;  // the words of ＠優先
  const char* late = nullptr;   // the words of ＠後回し
};

// Builds a fresh store and index for the case, so nothing carries over from the one before, and
// returns the name of the best candidate in UTF-8, or an empty string when there is none.
std::string Chosen(const Case& c, test::FakeAnalyser& analyser) {
  knowledge::KnowledgeBase store;
  // This response makes the file one that reads words with a dictionary. SearchWays::Of reads it
  // back from the store below, along with the two word lists.
  store.AddResponse(Sjis("＠言葉の探しかた"), Sjis("辞書"));
  for (const Category& category : c.categories) {
    // Rows follow the order of the case's list, after row 1, which the tag above has taken. The
    // cases that test order rely on this.
    const std::int16_t row = store.AddResponse(Sjis(category.name), Sjis("はい"));
    // The flag is true because this is the first marked line of its row.
    if (category.otherNames != nullptr) store.AddMarkedLine(row, Sjis(std::string("【別名】") + category.otherNames), true);
  }
  if (c.first != nullptr) store.AddResponse(Sjis("＠優先"), Sjis(c.first));
  if (c.late != nullptr) store.AddResponse(Sjis("＠後回し"), Sjis(c.late));
  WordSearch search;
  // The index has to be filled from the finished store before candidates are asked for, so this
  // comes after every AddResponse and AddMarkedLine.
  search.Update(store, analyser);
  const std::string line = Sjis(c.line);
  text::AnalysedLine words;
  // The search gets both the raw line and its analysed words, and the two must come from the same
  // text.
  analyser.Analyse(line, words);
  const std::vector<Candidate> found = search.Candidates(line, words, store, SearchWays::Of(store));
  // Candidates come best first, so the front one answers. The check for an empty result must come
  // first, as front() of an empty vector is undefined.
  return found.empty() ? std::string() : Utf8(store.CategoryName(found.front().row));
}

TEST(WordSearch, TheCategoryALineReaches) {
  // Many cases come in pairs that differ in one thing, so that the rule alone explains the change:
  // ケーキを誕生日に食べた reaches ケーキ, the earlier word, until ＠優先 holds 誕生日. In 猫と犬 the category 犬 has the
  // lower row, yet 猫 answers because it stands first in the line. A case with only ＠後回し needs a
  // nullptr in the place of ＠優先.
  const Case cases[] = {
      {"the news over the topic it comes with", {{"孫"}, {"生まれた"}}, "孫が生まれました", "生まれた"},
      {"a feeling over the topic, by its reading", {{"頭"}, {"痛い"}}, "頭がいたい", "痛い"},
      {"a verb by its base form", {{"痛い"}, {"飼う"}}, "飼いたい", "飼う"},
      {"a look-alike of another word reaches nothing", {{"痛い"}}, "飼いたい", ""},
      {"a kana line reaches a name in kanji", {{"会社"}}, "かいしゃ", "会社"},
      {"inside a long kana line, by reading", {{"明日"}, {"試験"}}, "あしたしけん", "試験"},
      {"the topic over a time word", {{"明日"}, {"試験"}}, "明日試験なんだ", "試験"},
      {"the longest among equals", {{"明日"}, {"また明日"}}, "また明日", "また明日"},
      {"the topic over a light verb", {{"行きた"}, {"焼肉"}}, "焼肉行きたい", "焼肉"},
      {"a light verb when nothing else", {{"行きた"}}, "焼肉行きたい", "行きた"},
      {"a one-character name only as a whole word", {{"気"}}, "天気がいい", ""},
      {"a whole word, not the character inside it", {{"気"}, {"天気"}}, "天気がいい", "天気"},
      {"a one-character name inside a word is nothing", {{"上"}}, "上司に怒られた", ""},
      {"another name of a category", {{"上"}, {"会社", "部長、上司"}}, "上司に怒られた", "会社"},
      {"another name by base form", {{"寝不足", "寝れなかった、眠れない"}}, "寝れなかった", "寝不足"},
      {"another name that is negated needs a negation", {{"寝不足", "寝れなかった"}}, "寝れた", ""},
      {"another name of a pet", {{"飼う"}, {"ペット", "ハムスター、インコ"}}, "ハムスター飼いたい", "ペット"},
      {"a whole word over a fragment", {{"うれし"}, {"ケーキ"}}, "ケーキうれしい", "ケーキ"},
      {"a fragment of two characters when nothing else", {{"うれし"}}, "めっちゃうれしいことあった", "うれし"},
      {"the earliest among equals, not the first row", {{"犬"}, {"猫"}}, "猫と犬", "猫"},
      {"a compound over its first noun", {{"日本"}, {"日本代表"}}, "日本代表負けた", "日本代表"},
      {"without ＠優先, the earliest", {{"ケーキ"}, {"誕生日"}}, "ケーキを誕生日に食べた", "ケーキ"},
      {"a word of ＠優先 first", {{"ケーキ"}, {"誕生日"}}, "ケーキを誕生日に食べた", "誕生日", "誕生日"},
      {"a word of ＠優先 inside a noun is nothing", {{"ねこ"}, {"会社"}}, "会社のねこ", "会社", "こ"},
      {"a word of ＠優先 that begins a noun and ends inside it is nothing", {{"ねこ"}, {"会社"}}, "会社のねこ", "会社", "ね"},
      {"a word of ＠優先 on a whole word", {{"ねこ"}, {"会社"}}, "会社のねこ", "ねこ", "ねこ"},
      {"a stem of ＠優先 inside a verb", {{"試験"}, {"受かる"}}, "受かった試験", "受かる", "受か"},
      {"a name is never ない alone", {{"泣く", "ないた"}}, "行ったことがない", ""},
      {"辛い of food is not つらい", {{"つらい", "辛い"}}, "辛いラーメン", ""},
      {"辛い of the rest is つらい", {{"つらい", "辛い"}}, "仕事が辛い", "つらい"},
      {"without ＠後回し, the longest", {{"先生"}, {"話"}}, "先生の話", "先生"},
      {"a word of ＠後回し last", {{"先生"}, {"話"}}, "先生の話", "話", nullptr, "先生、今日"},
      {"a tag is never reached", {{"＠受け流し"}}, "＠受け流し", ""},
      {"a name is no start of a longer kana word", {{"パン"}}, "自転車パンクした", ""},
      {"a name as a whole kana word", {{"パン"}}, "パンを食べた", "パン"},
      {"今日は and more is no greeting", {{"こんにちは", "今日は"}}, "今日は雨だね", ""},
      {"今日は alone is the greeting", {{"こんにちは", "今日は"}}, "今日は！", "こんにちは"},
  };
  test::FakeAnalyser analyser;
  for (const Case& c : cases) {
    // Names the rule in a failure message, since several cases share the same line.
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(Chosen(c, analyser), c.expected) << c.line;
  }
}

// The index follows the store: a category learnt in the conversation is reached at
// once, and a store emptied and filled again is read anew.
TEST(WordSearch, TheIndexFollowsTheStore) {
  test::FakeAnalyser analyser;
  knowledge::KnowledgeBase store;
  store.AddResponse(Sjis("ケーキ"), Sjis("あまい"));
  WordSearch search;
  search.Update(store, analyser);
  const std::string line = Sjis("猫とケーキ");
  text::AnalysedLine words;
  analyser.Analyse(line, words);
  // Only ケーキ is in the store yet, so 猫 in the line reaches nothing.
  ASSERT_EQ(search.Candidates(line, words, store, SearchWays::Of(store)).size(), 1u);

  store.AddResponse(Sjis("猫"), Sjis("にゃ"));
  // The analyser counts its calls, which shows how much an update reads: one call more means the
  // row of ケーキ was not read again.
  const int calls = analyser.calls;
  search.Update(store, analyser);
  EXPECT_EQ(analyser.calls, calls + 1) << "only the new row is read";
  // The line and its words are reused unchanged, so the second candidate can only come from the
  // updated index.
  EXPECT_EQ(search.Candidates(line, words, store, SearchWays::Of(store)).size(), 2u);

  // After the clear, 犬 takes row 1, which ケーキ held before. An index that went by row numbers alone
  // would take that row as already read and still offer the old names for this line.
  store.Clear();
  store.AddResponse(Sjis("犬"), Sjis("わん"));
  search.Update(store, analyser);
  EXPECT_TRUE(search.Candidates(line, words, store, SearchWays::Of(store)).empty());
}

}  // namespace
}  // namespace pecharin::conversation
