// SPDX-License-Identifier: MIT
// Lines the system's dictionary splits in a misleading way, read as a user means them:
// the stance, and the category the line reaches.
#include "program/dictionary.h"

#include <gtest/gtest.h>

#include "conversation/word_search.h"
#include "knowledge/store.h"
#include "tests/support/sjis_convert.h"
#include "text/word_reading.h"

#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;
using test::Utf8;
using text::Stance;

struct Category {
  const char* name;
  const char* otherNames = nullptr;  // the words of its 【別名】 line
};

struct Case {
  const char* line;
  std::vector<Category> categories;
  const char* category;  // "" when none is reached
  Stance stance;
  const char* keyword = nullptr;  // the main keyword, where it is the point
};

TEST(Dictionary, MisleadingSplitsAreReadAsMeant) {
  const Case cases[] = {
      // い・ぬ・か・いたい: the wish to keep a dog, not a pain.
      {"いぬかいたいな～", {{"痛い"}, {"ペット", "いぬ"}}, "ペット", Stance::Plan},
      // After が, いたい is the pain, not い・たい (to wish to stay).
      {"あたまがいたい", {{"痛い"}}, "痛い", Stance::BadNews},
      {"おなかいたい", {{"痛い"}}, "痛い", Stance::BadNews},  // a noun with no particle
      // パン is no part of パンク.
      {"自転車パンクした", {{"パン"}}, "", Stance::BadNews},
      {"パン焼いた", {{"パン"}}, "パン", Stance::Plain},
      // 今日は is the greeting only alone.
      {"今日は雨だね", {{"こんにちは", "今日は"}}, "", Stance::Plain},
      {"今日は！", {{"こんにちは", "今日は"}}, "こんにちは", Stance::Greeting},
      // Long kana lines, where a word began at a small kana (き・ょうは…, し・ゅくだい…)
      // and the rest was one unknown run, or the whole line was (ぱぱかえってこない).
      {"きょうはがっこうでしけんがあった", {{"試験"}}, "試験", Stance::Plain},
      {"しゅくだいわすれてないよ", {{"宿題"}}, "宿題", Stance::GoodNews},
      {"ぱぱかえってこない", {}, "", Stance::Negation, "ぱぱ"},
      // すきない・ろ: a stray kana word gives way to a reading without one (すき・な・いろ).
      {"すきないろ", {{"色", "いろ"}}, "色", Stance::Plain},
      // え・ん・そく: the kana around the stray read as one word, found by its reading.
      {"あしたのえんそく、はれるって", {{"明日"}, {"遠足"}}, "遠足", Stance::Plain},
      // 誕生・日: the news word is a part of a compound.
      {"誕生日プレゼントあげた", {{"誕生日"}}, "誕生日", Stance::Plain, "誕生日プレゼント"},
      // Ａ is a mark to the dictionary, but a letter at the end of the line.
      {"健康診断オールＡ", {}, "", Stance::GoodNews},
      // What falls is the symptom before it, past a time word.
      {"娘の熱、朝には下がってました", {}, "", Stance::GoodNews},
      // ｗ after the question mark is laughter, not a letter that goes on.
      {"試験に受かったの？ｗ", {}, "", Stance::Question},
      {"試験に受かったの？ｗｗｗ", {}, "", Stance::Question},  // a noun to the dictionary
      // 推し is a verb to the dictionary, so that its が begins a clause.
      {"推しが卒業する", {}, "", Stance::BadNews},
      // 辛い is always つらい to the dictionary; ない of ないた an adjective of its own.
      {"辛いラーメンが好き", {{"つらい", "辛い"}}, "", Stance::Plain},
      {"仕事が辛い", {{"つらい", "辛い"}}, "つらい", Stance::BadNews},
      {"行ったことがないんです", {{"泣く", "泣いた、ないた"}}, "", Stance::Negation},
      // The question in the middle, where the end of the line tells nothing.
      {"友達の結婚祝い、何が喜ばれるかな？予算は1万円くらい", {}, "", Stance::Question},
  };
  Dictionary dictionary;
  ASSERT_TRUE(dictionary.Open()) << "the packages libmecab2 and mecab-ipadic-utf8 are needed";
  const auto analyser = dictionary.NewAnalyser();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    knowledge::KnowledgeBase store;
    store.AddResponse(Sjis("＠言葉の探しかた"), Sjis("辞書"));
    for (const Category& category : c.categories) {
      const std::int16_t row = store.AddResponse(Sjis(category.name), Sjis("はい"));
      if (category.otherNames != nullptr)
        store.AddMarkedLine(row, Sjis(std::string("【別名】") + category.otherNames), true);
    }
    conversation::WordSearch search;
    search.Update(store, *analyser);
    const std::string line = Sjis(c.line);
    text::AnalysedLine words;
    analyser->Analyse(line, words);
    const auto found = search.Candidates(line, words, store, conversation::SearchWays::Of(store));
    EXPECT_EQ(found.empty() ? std::string() : Utf8(store.CategoryName(found.front().row)), c.category);
    EXPECT_EQ(static_cast<int>(text::ReadStance(line, words, search.Lists())), static_cast<int>(c.stance));
    if (c.keyword != nullptr) {
      const text::Keywords keywords =
          text::KeywordsOf(line, words, text::ContentWords(line, words, search.Lists()));
      EXPECT_EQ(Utf8(keywords.list[keywords.main]), c.keyword);
    }
  }
}

}  // namespace
}  // namespace pecharin::program
