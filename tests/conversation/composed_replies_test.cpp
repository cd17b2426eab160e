// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "conversation/conversation.h"
#include "knowledge/store.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "text/fixed_texts.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace pecharin::conversation {
namespace {

using test::Sjis;
using test::Utf8;

// The statement a callback reply quotes in the fixture's memory.
constexpr const char* Remembered = "きのうは雨がふっていた";

class ComposedRepliesTest : public ::testing::Test {
 protected:
  void AddCategory(const char* name, std::initializer_list<const char*> responses) {
    if (responses.size() == 0) store.AddResponse(Sjis(name), "");
    for (const char* response : responses) store.AddResponse(Sjis(name), Sjis(response));
  }

  // A store whose least known word (two or more characters, not a tag) is ぞう.
  void FillStore() {
    AddCategory("ぺんぎん", {"さむいところ", "とべない"});
    AddCategory("ぞう", {"はながながい"});
    AddCategory("鳥", {});
    AddCategory("＠受け流し", {"ふーん"});
    AddCategory("＠空文", {"だまってないで"});
  }

  // Keywords as SelectKeywords leaves them, with the main keyword in second place.
  void SetKeywords(const char* main) { conv.CurrentKeywords() = text::Keywords{{Sjis("竹"), Sjis(main)}, 1}; }

  bool KeywordsNarrowedTo(const char* word) {
    const text::Keywords& keywords = conv.CurrentKeywords();
    return keywords.list == std::vector<std::string>{Sjis(word)} && keywords.main == 0;
  }

  // A conversation as it starts, on the same store.
  void ResetConversation() {
    conv.ForgetStatements();
    conv.CurrentKeywords() = text::Keywords{};
    conv.InputSentence().clear();
    conv.ReplySentence().clear();
    conv.PreviousInput().clear();
    conv.RepeatCount() = 0;
    conv.LearnFlag() = false;
  }

  knowledge::KnowledgeBase store;
  test::ScriptedUi ui;
  test::ScriptedPicks picks;
  Conversation conv{store, picks, ui, {Sjis("あなた　"), Sjis("ぺちゃ　")}};
};

// A statement of n characters, each the kana at position `kana` of a small set.
std::string Statement(int n, int kana) {
  const std::array<std::string, 4> Kana{Sjis("あ"), Sjis("い"), Sjis("う"), Sjis("え")};
  std::string s;
  for (int i = 0; i < n; ++i) s += Kana[kana % Kana.size()];
  return s;
}

TEST_F(ComposedRepliesTest, RemembersOnlyLinesOfEightCharactersOrMore) {
  struct Case {
    const char* line;
    bool kept;
  };
  const Case cases[] = {
      {"あいうえおかき", false},   // seven characters
      {"あいうえおかきく", true},  // eight
      {"ＡＢＣＤＥＦＧＨ", true},  // eight double-byte letters (sixteen bytes)
      {"ABCDEFGH", true},          // eight single bytes count as eight characters
      {"", false},
  };
  for (const Case& c : cases) {
    ResetConversation();
    conv.RememberStatement(Sjis(c.line));
    EXPECT_EQ(conv.StatementMemory()[1] == Sjis(c.line) && !conv.StatementMemory()[1].empty(), c.kept)
        << c.line;
  }
}

TEST_F(ComposedRepliesTest, ChoosesTheSlotOfANewStatement) {
  struct Case {
    const char* name;
    std::array<int, MemorySlots> lengths;  // characters held by slots 1..15; 0 is free
    int expectedSlot;
  };
  const Case cases[] = {
      {"all free", {}, 1},
      {"first free slot", {8, 8, 0, 8, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, 3},
      {"first of the shortest", {10, 9, 12, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9}, 2},
      {"all of 100 or more", {150, 100, 100, 120, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 101}, 1},
      {"one just under the cap",
       {100, 100, 100, 100, 100, 100, 99, 100, 100, 100, 100, 100, 100, 100, 100},
       7},
  };
  for (const Case& c : cases) {
    for (int slot = 1; slot <= MemorySlots; ++slot)
      conv.SetStatement(slot, Statement(c.lengths[slot - 1], 0));
    const std::string line = Statement(20, 3);
    conv.RememberStatement(line);
    for (int slot = 1; slot <= MemorySlots; ++slot) {
      const std::string expected = slot == c.expectedSlot ? line : Statement(c.lengths[slot - 1], 0);
      EXPECT_EQ(conv.StatementMemory()[slot], expected) << c.name << ", slot " << slot;
    }
  }
}

TEST_F(ComposedRepliesTest, SixteenthStatementReplacesTheFirstOfTheShortest) {
  // Fifteen lines of 8..22 characters, then one more: the 8-character line in slot 1 goes.
  for (int i = 0; i < MemorySlots; ++i) conv.RememberStatement(Statement(8 + i, 1));
  conv.RememberStatement(Statement(30, 2));
  EXPECT_EQ(conv.StatementMemory()[1], Statement(30, 2));
  for (int slot = 2; slot <= MemorySlots; ++slot)
    EXPECT_EQ(conv.StatementMemory()[slot], Statement(7 + slot, 1));
}

TEST_F(ComposedRepliesTest, RecallFromEmptyMemoryQuotesTheFixedSentenceWithoutADraw) {
  EXPECT_EQ(Utf8(conv.RecallStatement()), "誰がなんと言おうとカレーが好きだ");
  EXPECT_EQ(picks.draws, 0);
}

TEST_F(ComposedRepliesTest, RecallTakesTheDrawnStatementAndForgetsIt) {
  const std::array<const char*, 3> held{"あいうえおかきく", "さしすせそたちつ", "なにぬねのはひふ"};
  const std::array<int, 3> slots{2, 5, 9};
  for (int j = 1; j <= 3; ++j) {
    ResetConversation();
    for (int i = 0; i < 3; ++i) conv.SetStatement(slots[i], Sjis(held[i]));
    picks.Queue(j, 3);
    EXPECT_EQ(Utf8(conv.RecallStatement()), held[j - 1]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(conv.StatementMemory()[slots[i]].empty(), i == j - 1)
          << "pick " << j << ", slot " << slots[i];
    }
  }
}

TEST_F(ComposedRepliesTest, MatchingCategoryAnswers) {
  struct Case {
    const char* keyword;
    int k;
    const char* expected;
  };
  const Case cases[] = {
      {"カレー", 1, "からい"},  // カレーライス is the first name that begins with it
      {"カレー", 2, "あまい"},
      {"猫", 1, "あつい"},  // a one-character keyword is looked up as a prefix first
      {"カレーライス", 1, "からい"},
      {"空っぽ", 1, ""},  // a category without responses gives an empty reply
  };
  for (const Case& c : cases) {
    store.Clear();
    AddCategory("ビーフカレー", {"ぎゅうにく"});
    AddCategory("カレーライス", {"からい", "あまい"});
    AddCategory("カレー", {"こっちはあと"});
    AddCategory("猫舌", {"あつい"});
    AddCategory("空っぽ", {});
    SetKeywords(c.keyword);
    conv.LearnFlag() = true;
    const int count = store.CountResponses(store.FindCategoryPrefix(Sjis(c.keyword)));
    // RandomPick draws nothing from an empty category.
    if (count > 0) picks.Queue(c.k, count);
    picks.draws = 0;
    conv.ComposeReply();
    EXPECT_EQ(Utf8(conv.ReplySentence()), c.expected) << c.keyword;
    EXPECT_FALSE(conv.LearnFlag()) << c.keyword;
    EXPECT_EQ(conv.CurrentKeywords().list.size(), 2u) << c.keyword;
    EXPECT_EQ(picks.draws, count > 0 ? 1 : 0) << c.keyword;
  }
}

TEST_F(ComposedRepliesTest, FallBackRowsOfTheOrdinaryReply) {
  struct Case {
    int k;
    const char* keyword;
    const char* expected;
    bool learn;
    int draws;
    bool asksStoreWord;  // the store word became the only keyword
  };
  const Case cases[] = {
      {1, "パンダ", "ところで、「きのうは雨がふっていた」って言ったよね", false, 2, false},
      {2, "パンダ", "さっきこんなことを言ったね。「きのうは雨がふっていた」ってさ", false, 2, false},
      {3, "パンダ", "「きのうは雨がふっていた」って発言は納得いかないよ", false, 2, false},
      {4, "パンダ", "「パンダ」って何なの？", true, 1, false},
      {5, "パンダ", "「パンダ」について教えてね", true, 1, false},
      {6, "パンダ", "「パンダ」は知らないよ", true, 1, false},
      {7, "パンダ", "「パンダ」の意味を教えて", true, 1, false},
      {4, "子犬", "「子犬」って何なの？", true, 1, false},
      {4, "犬", "「ぞう」って何なの？", true, 1, true},
      {5, "犬", "「ぞう」について教えてね", true, 1, true},
      {6, "犬", "「ぞう」は知らないよ", true, 1, true},
      {7, "犬", "「ぞう」の意味を教えて", true, 1, true},
      {8, "パンダ", "ところで「ぞう」って何なの？", true, 1, true},
      {9, "パンダ", "あれっ、「ぞう」ってなんだったっけ？", true, 1, true},
      {10, "犬", "話は変わるけど、「ぞう」って言葉が気になって．．", true, 1, true},
      {11, "パンダ", "ねぇ、「ぞう」を説明して", true, 1, true},
      {13, "パンダ", "ふーん", true, 2, false},
      {35, "犬", "ふーん", true, 2, false},
  };
  for (const Case& c : cases) {
    ResetConversation();
    store.Clear();
    FillStore();
    conv.SetStatement(3, Sjis(Remembered));
    SetKeywords(c.keyword);
    conv.LearnFlag() = !c.learn;
    picks.draws = 0;
    picks.Queue(c.k, 35);
    picks.Queue(1, 1);  // the recalled statement or the parry response
    conv.ComposeReply();
    EXPECT_EQ(Utf8(conv.ReplySentence()), c.expected) << "k = " << c.k;
    EXPECT_EQ(conv.LearnFlag(), c.learn) << "k = " << c.k;
    EXPECT_EQ(picks.draws, c.draws) << "k = " << c.k;
    EXPECT_EQ(KeywordsNarrowedTo("ぞう"), c.asksStoreWord) << "k = " << c.k;
    EXPECT_EQ(conv.StatementMemory()[3].empty(), c.k <= 3) << "k = " << c.k;
    picks.queued.clear();
  }
}

TEST_F(ComposedRepliesTest, ReplyKindIsDrawnFromThirtyFiveOrTwenty) {
  struct Case {
    bool emptyLine;
    double fraction;
    const char* expected;
  };
  // Fractions at the edges between two rows: they land right only for the right count.
  const Case cases[] = {
      {false, 11.999 / 35, "今は９時だね"},
      {false, 12.001 / 35, "ふーん"},
      {false, 2.999 / 35, "「きのうは雨がふっていた」って発言は納得いかないよ"},
      {false, 3.001 / 35, "「パンダ」って何なの？"},
      {true, 11.999 / 20, "お願いだから「ぞう」を説明してよ"},
      {true, 12.001 / 20, "だまってないで"},
      {true, 3.999 / 20, "「きのうは雨がふっていた」って発言を詳しく聞かせてよ"},
      {true, 4.001 / 20, "もう９時なの？"},
  };
  for (const Case& c : cases) {
    ResetConversation();
    store.Clear();
    FillStore();
    conv.SetStatement(3, Sjis(Remembered));
    SetKeywords("パンダ");
    picks.QueueFraction(c.fraction);
    picks.Queue(1, 4);  // the hour, when a date remark is drawn
    if (c.emptyLine) {
      conv.ReplySentence() = conv.EmptyInputReply();
    } else {
      conv.ComposeReply();
    }
    EXPECT_EQ(Utf8(conv.ReplySentence()), c.expected) << c.fraction;
    picks.queued.clear();
  }
}

TEST_F(ComposedRepliesTest, CallbackWithEmptyMemoryQuotesTheFixedSentence) {
  SetKeywords("パンダ");
  picks.Queue(1, 35);
  conv.ComposeReply();
  EXPECT_EQ(Utf8(conv.ReplySentence()), "ところで、「誰がなんと言おうとカレーが好きだ」って言ったよね");
}

TEST_F(ComposedRepliesTest, StoreWordOfAStoreWithoutWordsIsProtein) {
  AddCategory("＠受け流し", {"ふーん"});
  AddCategory("鳥", {});
  SetKeywords("パンダ");
  picks.Queue(8, 35);
  conv.ComposeReply();
  EXPECT_EQ(Utf8(conv.ReplySentence()), "ところで「プロテイン」って何なの？");
  EXPECT_TRUE(KeywordsNarrowedTo("プロテイン"));
}

TEST_F(ComposedRepliesTest, QuotedWordEndingInALoneLeadByteKeepsTheClosingBracket) {
  // A category name read from a file may end in a lone lead byte (0x9C here).
  store.AddResponse(Sjis("ぞう") + "\x9c", Sjis("はながながい"));
  SetKeywords("パンダ");
  picks.Queue(8, 35);
  conv.ComposeReply();
  EXPECT_EQ(Utf8(conv.ReplySentence()), "ところで「ぞう〓」って何なの？");
  EXPECT_EQ(conv.CurrentKeywords().list[0], Sjis("ぞう") + "\x9c") << "the keyword itself is unchanged";
}

TEST_F(ComposedRepliesTest, MissingParryTagIsCreatedWithItsDefault) {
  SetKeywords("パンダ");
  picks.Queue(20, 35);
  conv.ComposeReply();
  EXPECT_EQ(Utf8(conv.ReplySentence()), "そうだったの");
  const std::int16_t row = store.FindCategory(text::ParryTag.sjis);
  ASSERT_NE(row, 0);
  EXPECT_EQ(store.CountResponses(row), 1);
  EXPECT_EQ(picks.draws, 1);
}

TEST_F(ComposedRepliesTest, DateRemarksOfTheOrdinaryReply) {
  struct Case {
    LocalTime now;
    int t;
    const char* expected;
  };
  const Case cases[] = {
      {{2026, 3, 5, 9, 0}, 1, "今は９時だね"},
      {{2026, 3, 5, 0, 0}, 1, "今は０時だね"},
      {{2026, 3, 5, 23, 59}, 1, "今は２３時だね"},
      {{2026, 3, 5, 9, 0}, 2, "確か今年は２０２６年だよね"},
      {{2026, 3, 5, 9, 0}, 3, "ところで今月は３月だね"},
      {{2026, 12, 5, 9, 0}, 3, "ところで今月は１２月だね"},
      {{2026, 3, 5, 9, 0}, 4, "今日は５日だね"},
      {{2026, 3, 31, 9, 0}, 4, "今日は３１日だね"},
  };
  for (const Case& c : cases) {
    ui.now = c.now;
    SetKeywords("パンダ");
    conv.LearnFlag() = true;
    picks.draws = 0;
    picks.Queue(12, 35);
    picks.Queue(c.t, 4);
    conv.ComposeReply();
    EXPECT_EQ(Utf8(conv.ReplySentence()), c.expected);
    EXPECT_FALSE(conv.LearnFlag());
    EXPECT_EQ(picks.draws, 2);
  }
}

TEST_F(ComposedRepliesTest, RowsOfTheEmptyLineReply) {
  struct Case {
    int k;
    const char* expected;
    bool learn;
    int draws;
  };
  const Case cases[] = {
      {1, "確か「きのうは雨がふっていた」って言ってたよ", false, 2},
      {2, "「きのうは雨がふっていた」って言ってたの覚えてる？", false, 2},
      {3, "この前の「きのうは雨がふっていた」って発言は納得できないよ", false, 2},
      {4, "「きのうは雨がふっていた」って発言を詳しく聞かせてよ", false, 2},
      {5, "もう９時なの？", false, 1},
      {6, "今年は２０２６年だったね", false, 1},
      {7, "３月って忙しいよね", false, 1},
      {8, "あれ、今日は５日なんですね", false, 1},
      {9, "ところであなた、「ぞう」って知ってる？", true, 1},
      {10, "ねぇ、暇だったら「ぞう」って教えてよ", true, 1},
      {11, "「ぞう」について詳しく知りたいんだけど", true, 1},
      {12, "お願いだから「ぞう」を説明してよ", true, 1},
      {13, "だまってないで", false, 2},
      {20, "だまってないで", false, 2},
  };
  for (const Case& c : cases) {
    ResetConversation();
    store.Clear();
    FillStore();
    conv.SetStatement(3, Sjis(Remembered));
    SetKeywords("パンダ");
    conv.LearnFlag() = !c.learn;
    picks.draws = 0;
    picks.Queue(c.k, 20);
    picks.Queue(1, 1);  // the recalled statement or the ＠空文 response
    EXPECT_EQ(Utf8(conv.EmptyInputReply()), c.expected) << "k = " << c.k;
    EXPECT_EQ(conv.LearnFlag(), c.learn) << "k = " << c.k;
    EXPECT_EQ(picks.draws, c.draws) << "k = " << c.k;
    EXPECT_EQ(KeywordsNarrowedTo("ぞう"), c.k >= 9 && c.k <= 12) << "k = " << c.k;
    EXPECT_EQ(conv.StatementMemory()[3].empty(), c.k <= 4) << "k = " << c.k;
    picks.queued.clear();
  }
}

TEST_F(ComposedRepliesTest, EmptyLineDateRemarksAtMidnightAndInDecember) {
  ui.now = {2025, 12, 31, 0, 0};
  const std::vector<std::pair<int, const char*>> cases{{5, "もう０時なの？"},
                                                       {6, "今年は２０２５年だったね"},
                                                       {7, "１２月って忙しいよね"},
                                                       {8, "あれ、今日は３１日なんですね"}};
  for (const auto& [k, expected] : cases) {
    picks.Queue(k, 20);
    EXPECT_EQ(Utf8(conv.EmptyInputReply()), expected);
  }
}

TEST_F(ComposedRepliesTest, MissingEmptyLineTagIsCreatedWithItsDefault) {
  picks.Queue(13, 20);
  EXPECT_EQ(Utf8(conv.EmptyInputReply()), "何か言ってね");
  const std::int16_t row = store.FindCategory(text::EmptyLineTag.sjis);
  ASSERT_NE(row, 0);
  EXPECT_EQ(store.CountResponses(row), 1);
  EXPECT_EQ(Utf8(store.Response(row, 1)), "何か言ってね");
  EXPECT_EQ(picks.draws, 1);
}

// With ＠質問 and ＠引用 templates, every word question and callback takes the
// partner's own wording; the row drawn, the word, the statement recalled and
// forgotten, the keywords and the learning switch stay as they are, and the template
// is drawn last. Responses without ＊ are no templates (＝本 holds the bytes of ＊
// across a character boundary).
TEST_F(ComposedRepliesTest, VoiceTagsGiveThePartnersOwnWording) {
  struct Case {
    bool emptyLine;
    int k;
    const char* keyword;
    int voice;  // the template drawn, of two
    const char* expected;
    bool learn;
    bool recalls;
    bool asksStoreWord;
  };
  const Case cases[] = {
      {false, 1, "パンダ", 1, "さっき「きのうは雨がふっていた」って言ってたね", false, true, false},
      {false, 3, "パンダ", 2, "きのうは雨がふっていた……なるほど", false, true, false},
      {false, 4, "パンダ", 1, "「パンダ」ってなあに？", true, false, false},
      {false, 7, "パンダ", 2, "パンダ？　パンダって何のこと？", true, false, false},
      {false, 5, "犬", 1, "「ぞう」ってなあに？", true, false, true},
      {false, 8, "パンダ", 1, "「ぞう」ってなあに？", true, false, true},
      {false, 11, "パンダ", 2, "ぞう？　ぞうって何のこと？", true, false, true},
      {true, 2, "パンダ", 1, "さっき「きのうは雨がふっていた」って言ってたね", false, true, false},
      {true, 4, "パンダ", 2, "きのうは雨がふっていた……なるほど", false, true, false},
      {true, 9, "パンダ", 1, "「ぞう」ってなあに？", true, false, true},
      {true, 12, "パンダ", 2, "ぞう？　ぞうって何のこと？", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.emptyLine ? "empty line, k = " : "ordinary line, k = ") + std::to_string(c.k));
    ResetConversation();
    store.Clear();
    FillStore();
    AddCategory("＠質問", {"「＊」ってなあに？", "＝本", "＊？　＊って何のこと？"});
    AddCategory("＠引用", {"さっき「＊」って言ってたね", "＊……なるほど"});
    conv.SetStatement(3, Sjis(Remembered));
    SetKeywords(c.keyword);
    conv.LearnFlag() = !c.learn;
    picks.draws = 0;
    picks.Queue(c.k, c.emptyLine ? 20 : 35);
    if (c.recalls) picks.Queue(1, 1);
    picks.Queue(c.voice, 2);
    if (c.emptyLine) {
      conv.ReplySentence() = conv.EmptyInputReply();
    } else {
      conv.ComposeReply();
    }
    EXPECT_EQ(Utf8(conv.ReplySentence()), c.expected);
    EXPECT_EQ(conv.LearnFlag(), c.learn);
    EXPECT_EQ(picks.draws, c.recalls ? 3 : 2);
    EXPECT_EQ(conv.StatementMemory()[3].empty(), c.recalls);
    EXPECT_EQ(KeywordsNarrowedTo("ぞう"), c.asksStoreWord);
    picks.queued.clear();
  }
}

// ＠話題 words the questions about a word of the partner's own (a stored word), and
// ＠質問 then only those about the line's main keyword; without a template in ＠話題,
// ＠質問 words both.
TEST_F(ComposedRepliesTest, TheTopicTagWordsTheQuestionsAboutStoredWords) {
  struct Case {
    bool emptyLine;
    int k;
    const char* keyword;
    const char* withTopic;
    const char* withoutTopic;
  };
  const Case cases[] = {
      {false, 4, "パンダ", "「パンダ」ってなあに？", "「パンダ」ってなあに？"},
      {false, 5, "犬", "ところで、「ぞう」って知ってる？", "「ぞう」ってなあに？"},
      {false, 8, "パンダ", "ところで、「ぞう」って知ってる？", "「ぞう」ってなあに？"},
      {true, 9, "パンダ", "ところで、「ぞう」って知ってる？", "「ぞう」ってなあに？"},
  };
  for (const bool topic : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(topic ? "with ＠話題, " : "＠話題 without a template, ") +
                   (c.emptyLine ? "empty line, k = " : "k = ") + std::to_string(c.k));
      ResetConversation();
      store.Clear();
      FillStore();
      AddCategory("＠質問", {"「＊」ってなあに？"});
      AddCategory("＠話題", {topic ? "ところで、「＊」って知ってる？" : "ところで"});
      SetKeywords(c.keyword);
      picks.draws = 0;
      picks.Queue(c.k, c.emptyLine ? 20 : 35);
      picks.Queue(1, 1);
      if (c.emptyLine) {
        conv.ReplySentence() = conv.EmptyInputReply();
      } else {
        conv.ComposeReply();
      }
      EXPECT_EQ(Utf8(conv.ReplySentence()), topic ? c.withTopic : c.withoutTopic);
      EXPECT_TRUE(conv.LearnFlag());
      EXPECT_EQ(picks.draws, 2);
      picks.queued.clear();
    }
  }
}

// A voice tag without a template, and the replies that are neither questions nor
// callbacks, keep the fixed texts and draw nothing more.
TEST_F(ComposedRepliesTest, VoiceTagsWithoutTemplatesChangeNothing) {
  struct Case {
    int k;
    const char* expected;
    int draws;
  };
  const Case cases[] = {
      {1, "ところで、「きのうは雨がふっていた」って言ったよね", 2},
      {4, "「パンダ」って何なの？", 1},
      {12, "今は９時だね", 2},
      {13, "ふーん", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    ResetConversation();
    store.Clear();
    FillStore();
    AddCategory("＠質問", {"＝本", "なあに"});
    AddCategory("＠引用", {"覚えてるよ"});
    conv.SetStatement(3, Sjis(Remembered));
    SetKeywords("パンダ");
    picks.draws = 0;
    picks.Queue(c.k, 35);
    picks.Queue(1, c.k == 12 ? 4 : 1);
    conv.ComposeReply();
    EXPECT_EQ(Utf8(conv.ReplySentence()), c.expected);
    EXPECT_EQ(picks.draws, c.draws);
    picks.queued.clear();
  }
}

// ＠日付 gives the date remarks of both tables the partner's own wording, the value
// with its unit at the mark; the remark drawn and the learning switch stay, and the
// template is drawn last.
TEST_F(ComposedRepliesTest, TheDateTagGivesDateRemarksThePartnersOwnWording) {
  struct Case {
    bool emptyLine;
    int k;
    int t;  // the date value drawn on an ordinary line
    const char* fixed;
    const char* voiced;
  };
  const Case cases[] = {
      {false, 12, 1, "今は９時だね", "ほう、もう９時ですか"},
      {false, 12, 2, "確か今年は２０２６年だよね", "ほう、もう２０２６年ですか"},
      {false, 12, 3, "ところで今月は１２月だね", "ほう、もう１２月ですか"},
      {false, 12, 4, "今日は５日だね", "ほう、もう５日ですか"},
      {true, 5, 0, "もう９時なの？", "ほう、もう９時ですか"},
      {true, 6, 0, "今年は２０２６年だったね", "ほう、もう２０２６年ですか"},
      {true, 7, 0, "１２月って忙しいよね", "ほう、もう１２月ですか"},
      {true, 8, 0, "あれ、今日は５日なんですね", "ほう、もう５日ですか"},
  };
  for (const bool voiced : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(voiced ? "voiced, " : "fixed, ") +
                   (c.emptyLine ? "empty line, k = " : "k = ") + std::to_string(c.k) +
                   ", t = " + std::to_string(c.t));
      ResetConversation();
      store.Clear();
      FillStore();
      // A template without the mark is never drawn.
      if (voiced) AddCategory("＠日付", {"日付", "ほう、もう＊ですか"});
      ui.now = {2026, 12, 5, 9, 0};
      SetKeywords("パンダ");
      conv.LearnFlag() = true;
      picks.draws = 0;
      picks.Queue(c.k, c.emptyLine ? 20 : 35);
      if (!c.emptyLine) picks.Queue(c.t, 4);
      picks.Queue(1, 1);
      if (c.emptyLine) {
        conv.ReplySentence() = conv.EmptyInputReply();
      } else {
        conv.ComposeReply();
      }
      EXPECT_EQ(Utf8(conv.ReplySentence()), voiced ? c.voiced : c.fixed);
      EXPECT_FALSE(conv.LearnFlag());
      EXPECT_EQ(picks.draws, (c.emptyLine ? 1 : 2) + (voiced ? 1 : 0));
      picks.queued.clear();
    }
  }
}

TEST_F(ComposedRepliesTest, AVoicedWordEndingInALoneLeadByteKeepsTheTemplatesText) {
  FillStore();
  AddCategory("＠質問", {"「＊」ってなあに？"});
  conv.CurrentKeywords() = text::OnlyKeyword(Sjis("ねこ") + "\x82");
  picks.Queue(4, 35);
  picks.Queue(1, 1);
  conv.ComposeReply();
  EXPECT_EQ(Utf8(conv.ReplySentence()), "「ねこ〓」ってなあに？");
}

// With ＠言葉の探しかた holding 広く, a line whose main keyword begins no category is
// answered by its other keywords (longest first, kanji before katakana before Latin
// letters, then in line order), then by the front of its main keyword, down to two
// characters; one draw, from the category found, and nothing learnt.
TEST_F(ComposedRepliesTest, WideSearchTriesTheOtherKeywordsThenTheFrontOfTheMainOne) {
  struct Case {
    const char* name;
    std::vector<const char*> keywords;  // the first is the main keyword
    const char* expected;               // "" for the fall-back path
  };
  const Case cases[] = {
      {"another keyword", {"明日病院", "猫"}, "ねこだね"},
      {"the longer of two", {"明日病院", "猫", "カメラ"}, "かめらだね"},
      {"kanji before katakana", {"明日病院", "ペン", "子猫"}, "こねこだね"},
      {"in line order on a tie", {"明日病院", "子猫", "子犬"}, "こねこだね"},
      {"the front of the main keyword", {"雪だるま作り", "ＸＹＺ"}, "ゆきだるまだね"},
      {"the front, down to two characters", {"雪山登山", "ＸＹＺ"}, "ゆきやまだね"},
      {"never one character", {"雨具入れ"}, ""},
      {"a keyword twice is tried once", {"明日病院", "明日病院"}, ""},
  };
  for (const bool wide : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(wide ? "wide: " : "as designed: ") + c.name);
      ResetConversation();
      store.Clear();
      FillStore();
      AddCategory("猫", {"ねこだね"});
      AddCategory("カメラ", {"かめらだね"});
      AddCategory("子猫", {"こねこだね"});
      AddCategory("子犬", {"こいぬだね"});
      AddCategory("雪だるま", {"ゆきだるまだね"});
      AddCategory("雪山", {"ゆきやまだね"});
      AddCategory("雨", {"あめだね"});
      AddCategory("＠言葉の探しかた", {wide ? "広く" : "狭く"});
      conv.CurrentKeywords() = text::Keywords{};
      for (const char* keyword : c.keywords) conv.CurrentKeywords().list.push_back(Sjis(keyword));
      conv.LearnFlag() = true;
      picks.draws = 0;
      picks.Queue(13, 35);  // a parry on the fall-back path
      conv.ComposeReply();
      if (wide && *c.expected != '\0') {
        EXPECT_EQ(Utf8(conv.ReplySentence()), c.expected);
        EXPECT_FALSE(conv.LearnFlag());
        EXPECT_EQ(picks.draws, 1);
      } else {
        EXPECT_EQ(Utf8(conv.ReplySentence()), "ふーん");
      }
      picks.queued.clear();
    }
  }
}

}  // namespace
}  // namespace pecharin::conversation
