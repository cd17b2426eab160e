// SPDX-License-Identifier: MIT
#include "program/file_codec.h"

#include <gtest/gtest.h>

#include "conversation/conversation.h"
#include "conversation/reply_pipeline.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;

// The spelling a typed line is written with in a UTF-8 file: as typed, but with what
// the conversation changes (half-width characters, the spaces at the ends, controls,
// the cut) as the conversation has it, so that it reads back as what was learnt.
TEST(FileCodecTest, ALearntLineIsSpeltAsTyped) {
  struct Case {
    const char* name;
    std::string typed;
    std::string learnt;   // in UTF-8
    std::string written;  // "" when the bridge's spelling is the same
  };
  const std::vector<Case> cases = {
      {"characters code page 932 lacks", "𠮷野家に行った😀", "〓野家に行った〓", "𠮷野家に行った😀"},
      {"a Linux input method's wave dash", "またね〜", "またね～", "またね〜"},
      {"a minus sign among digits", "１２−３", "１２－３", "１２−３"},
      {"half-width letters become full-width", "abc 𠮷", "ａｂｃ　〓", "ａｂｃ　𠮷"},
      {"half-width katakana become hiragana", "ｶﾞ𠮷", "か゛〓", "か゛𠮷"},
      {"half-width digits beside an emoji", "また123😀", "また１２３〓", "また１２３😀"},
      {"the spaces at the ends", "  𠮷です  ", "〓です", "𠮷です"},
      {"a line break inside the line", "𠮷で\r\nす", "〓です", "𠮷です"},
      {"controls dropped", "\x01𠮷\tで\x7Fす", "〓です", "𠮷です"},
      {"a combining mark after its base", "か\u3099き𠮷", "がき〓", "か\u3099き𠮷"},
      {"a variation selector with its character", "葛\U000E0100𠮷", "葛〓", "葛\U000E0100𠮷"},
      {"an emoji of several code points is one mark", "👨‍👩‍👧です", "〓です", "👨‍👩‍👧です"},
      {"a voiced mark that a dropped control kept apart", "か\x01\u3099", "か〓", ""},
      {"nothing the bridge would spell otherwise", "こんにちは", "こんにちは", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypedLine typed(c.typed);
    knowledge::KnowledgeBase store;
    test::ScriptedPicks picks;
    test::ScriptedUi clock;
    conversation::Conversation talk(store, picks, clock, conversation::Speakers{"a", "b"});
    talk.Open();
    const conversation::Conversation::Turn turn = talk.Respond(typed.Line(), 1);
    ASSERT_EQ(turn.line, Sjis(c.learnt));
    EXPECT_EQ(typed.SpellingOf(turn.line, turn.fates), c.written);
  }
}

// A line cut at the limit is spelt as far as it goes.
TEST(FileCodecTest, ACutLineIsSpeltAsFarAsItGoes) {
  std::string utf8 = "😀";
  for (int i = 0; i < 1000; ++i) utf8 += "〜";
  TypedLine typed(utf8);
  ASSERT_TRUE(conversation::CutToLineLimit(typed.Line()));
  ASSERT_TRUE(typed.SpeltItsOwnWay());
  knowledge::KnowledgeBase store;
  test::ScriptedPicks picks;
  test::ScriptedUi clock;
  conversation::Conversation talk(store, picks, clock, conversation::Speakers{"a", "b"});
  talk.Open();
  const conversation::Conversation::Turn turn = talk.Respond(typed.Line(), 1);
  EXPECT_EQ(typed.SpellingOf(turn.line, turn.fates), utf8.substr(0, utf8.size() - std::string("〜").size()));
}

// The spelling kept for an origin, and the bridge's for any other.
TEST(FileCodecTest, TheSpellingOfAnOriginIsKeptUntilLetGo) {
  FileCodec codec;
  codec.KeepSpelling(1, "𠮷だよ");
  codec.KeepSpelling(2, "😀だよ");
  const auto spelt = [&](knowledge::LineOrigin origin) {
    std::string out;
    codec.AppendAddedLineToUtf8(Sjis("〓だよ"), origin, out);
    return out;
  };
  EXPECT_EQ(spelt(1), "𠮷だよ");
  EXPECT_EQ(spelt(2), "😀だよ");
  EXPECT_EQ(spelt(0), "〓だよ");
  codec.KeepOnly({2});
  EXPECT_EQ(spelt(1), "〓だよ");
  EXPECT_EQ(spelt(2), "😀だよ");
}

}  // namespace
}  // namespace pecharin::program
