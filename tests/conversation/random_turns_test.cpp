// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "conversation/conversation.h"
#include "conversation/random.h"
#include "conversation/reply_pipeline.h"
#include "knowledge/store.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "text/sjis.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pecharin::conversation {
namespace {

using test::Sjis;

constexpr int Turns = 10'000;
constexpr std::uint64_t Seed = 20261220;
constexpr int PrefilledKeywords = 300;

// The characters of a pool, each as its own string.
std::vector<std::string> Characters(const char* utf8) {
  std::vector<std::string> characters;
  const std::string sjis = Sjis(utf8);
  text::CharReader reader(sjis);
  text::SjisChar ch;
  while (reader.Next(ch)) characters.emplace_back(ch.bytes);
  return characters;
}

// Random lines as a user might type them, and some no user would.
class LineMaker {
 public:
  explicit LineMaker(std::uint64_t seed) : rng_(seed) {
    pools_ = {
        Characters("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ"
                   "をんがぎぐげござじずぞっゃゅょ"),
        Characters("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワ"
                   "ヲンガギグゲゴヴァィゥェォッャュョヶ"),
        Characters("猫犬鳥魚空海山川雨雪花木森林本日月火水金土人子女男大小中上下東西春夏秋冬朝昼夜今年時食飲"
                   "見話読書行来帰学校駅店家唐鰍汲撃浮奄"),
        Characters("ＡＢＣＤＥＦＧＸＹＺａｂｃｄｅｆｇｘｙｚ０１２３４５６７８９"),
        Characters("、。！？「」『』（）・＠＃％＆＊　々〓～ーαβγДЖ①"),
        Characters("abcXYZ019 !?@#()~`\\ｱｲｳｶﾞﾊﾟｰｯ｡｢"),
        // Malformed and odd bytes: lone lead bytes, a lead byte before a byte that
        // cannot trail, unassigned single bytes, control characters.
        {"\x81", "\x9F", "\xE0", "\xFC", "\x82\x20", "\x88\x0D", "\x80", "\xA0", "\xFD", "\xFE", "\xFF",
         std::string(1, '\0'), "\x7F", "\x09", "\x0A", "\x0D"},
    };
    farewells_ = {Sjis("ばいばい"), Sjis("バイバイ"), Sjis("さよなら"), Sjis("さようなら")};
  }

  test::TypedLine Next(bool farewell) {
    std::string line;
    const int kind = Draw(100);
    if (farewell || kind < 3) {
      line = Pieces(Draw(3)) + farewells_[Draw(4)] + Pieces(Draw(3));
    } else if (kind < 8) {
      line.clear();
    } else if (kind < 11) {
      line.assign(1 + Draw(5), ' ');
    } else if (kind < 22 && !history_.empty()) {
      line = Draw(2) == 0 ? history_.back() : history_[Draw(static_cast<int>(history_.size()))];
    } else if (kind < 25) {
      line = Pieces(60 + Draw(90));  // more words than the lists hold, more characters than the cap
    } else {
      line = Pieces(1 + Draw(20));
    }
    if (Draw(10) == 0) line = std::string(Draw(3), ' ') + line + std::string(Draw(3), ' ');
    history_.push_back(line);
    if (history_.size() > 200) history_.erase(history_.begin());
    return Typed(line);
  }

 private:
  int Draw(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

  std::string Pieces(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      // Mostly Japanese, now and then the odd bytes.
      static constexpr std::array<int, 7> Weights{30, 20, 25, 8, 8, 6, 3};
      int pick = Draw(100);
      std::size_t pool = 0;
      while (pick >= Weights[pool]) pick -= Weights[pool++];
      const std::vector<std::string>& characters = pools_[pool];
      for (int n = 1 + Draw(4); n > 0; --n) text += characters[Draw(static_cast<int>(characters.size()))];
    }
    return text;
  }

  // Enter pressed at the end or at some character of the line, with the break a
  // provider of either kind inserts.
  test::TypedLine Typed(const std::string& line) {
    static const std::array<std::string, 3> Breaks{"\r\n", "\n", "\r"};
    test::TypedLine typed{line, std::string::npos, Breaks[Draw(10) < 8 ? 0 : 1 + Draw(2)]};
    if (Draw(4) == 0) {
      std::vector<std::size_t> boundaries{0};
      text::CharReader reader(line);
      text::SjisChar ch;
      while (reader.Next(ch)) boundaries.push_back(reader.Position());
      typed.caret = boundaries[Draw(static_cast<int>(boundaries.size()))];
    }
    return typed;
  }

  std::mt19937_64 rng_;
  std::array<std::vector<std::string>, 7> pools_;
  std::vector<std::string> farewells_;
  std::vector<std::string> history_;
};

// What a partner's knowledge file holds: tags, and keyword categories from empty to full.
void LoadKnowledge(knowledge::KnowledgeBase& store) {
  store.Clear();
  store.AddResponse(Sjis("＠最初の挨拶"), Sjis("こんにちは"));
  store.AddResponse(Sjis("＠最初の挨拶"), Sjis("やあ"));
  store.AddResponse(Sjis("＠最後の挨拶"), Sjis("またね"));
  store.AddResponse(Sjis("＠受け流し"), Sjis("ふーん"));
  store.AddResponse(Sjis("＠受け流し"), Sjis("それで？"));
  store.AddResponse(Sjis("＠空文"), Sjis("何か言ってね"));
  store.AddResponse(Sjis("＠繰り返し"), "");  // a tag without responses
  const std::vector<std::string> kanji = Characters("猫犬鳥魚空海山川雨雪花木森林本日月火水金");
  const std::string response = Sjis("返事");
  for (int i = 0; i < PrefilledKeywords; ++i) {
    const std::string name = kanji[i % kanji.size()] + kanji[(i / kanji.size()) % kanji.size()];
    const int responses = i % 30;
    if (responses == 0) store.AddResponse(name, "");
    for (int r = 0; r < responses; ++r) store.AddResponse(name, response + std::to_string(r));
  }
}

// The bounds every turn must keep; "" when all hold. Rows whose count changed are
// checked for distinct responses; all rows when `everything` is set.
std::string Violation(const knowledge::KnowledgeBase& store, Conversation& conv,
                      std::vector<int>& knownCounts, bool everything) {
  if (store.CategoryCount() < 0 || store.CategoryCount() > knowledge::MaxCategory) {
    return "CategoryCount " + std::to_string(store.CategoryCount());
  }
  for (int row = 1; row <= store.CategoryCount(); ++row) {
    const auto cells = [&](int column) -> const std::string& {
      return store.Response(static_cast<std::int16_t>(row), column);
    };
    int count = 0;
    while (count < knowledge::MaxColumn - 1 && !cells(count + 1).empty()) ++count;
    if (!cells(count + 1).empty()) return "row " + std::to_string(row) + " holds more than 29 responses";
    if (count != store.CountResponses(static_cast<std::int16_t>(row)))
      return "row " + std::to_string(row) + " miscounts";
    if (!everything && knownCounts[row] == count) continue;
    knownCounts[row] = count;
    for (int a = 1; a <= count; ++a) {
      for (int b = a + 1; b <= count; ++b) {
        if (cells(a) == cells(b)) return "row " + std::to_string(row) + " holds a response twice";
      }
    }
  }
  if (everything) {
    for (int a = 1; a <= store.CategoryCount(); ++a) {
      for (int b = a + 1; b <= store.CategoryCount(); ++b) {
        if (store.CategoryName(static_cast<std::int16_t>(a)) ==
            store.CategoryName(static_cast<std::int16_t>(b)))
          return "two categories share a name";
      }
    }
  }
  for (int slot = 1; slot <= MemorySlots; ++slot) {
    const std::string& statement = conv.StatementMemory()[slot];
    if (!statement.empty() && text::CharCount(statement) < 8) return "a short statement is remembered";
  }
  const text::Keywords& keywords = conv.CurrentKeywords();
  if (keywords.list.size() > text::MaxWords || keywords.list.empty()) {
    return "keyword count " + std::to_string(keywords.list.size());
  }
  if (keywords.main >= keywords.list.size()) return "main keyword " + std::to_string(keywords.main);
  return std::string();
}

TEST(RandomTurns, TenThousandTurnsKeepEveryTableWithinItsBounds) {
  knowledge::KnowledgeBase store;
  LoadKnowledge(store);
  Generator random(Seed);
  LineMaker maker(Seed);
  std::mt19937_64 sessions(Seed + 1);
  test::ScriptedUi ui;
  Conversation conv(store, random, ui, {Sjis("あなた　"), Sjis("ぺちゃ　")});

  std::vector<int> knownCounts(knowledge::MaxCategory + 1, -1);
  int turns = 0;
  int conversations = 0;
  int fullTableTurns = 0;
  std::string violation;
  const auto check = [&] {
    if (!violation.empty()) return;
    violation = Violation(store, conv, knownCounts, turns % 1000 == 0);
    if (!violation.empty()) violation += " after turn " + std::to_string(turns);
    if (store.CategoryCount() == knowledge::MaxCategory) ++fullTableTurns;
  };
  // The engine asks for a line once the turn before is over.
  ui.onInputExhausted = [&] {
    check();
    ++turns;
    ui.Type(maker.Next(turns >= Turns || !violation.empty()));
  };

  while (turns < Turns && violation.empty()) {
    // A new conversation: the statements are forgotten and the count of repetitions
    // starts again; now and then the knowledge file is read afresh, learning lost.
    conv.ForgetStatements();
    conv.RepeatCount() = 0;
    if (sessions() % 8 == 0) {
      LoadKnowledge(store);
      knownCounts.assign(knownCounts.size(), -1);
    }
    ui.lineWaits = 0;
    ui.Run(conv);
    ++conversations;
    check();
    ui.log.clear();
    ui.replies.clear();
    ui.events.clear();
  }

  EXPECT_EQ(violation, "");
  EXPECT_GE(turns, Turns);
  EXPECT_GT(conversations, 50);
  // The table has been full for a good while, so the full-table paths ran.
  EXPECT_GT(fullTableTurns, 500);
}

}  // namespace
}  // namespace pecharin::conversation
