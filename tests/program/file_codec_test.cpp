// SPDX-License-Identifier: MIT
#include "program/file_codec.h"

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;

// The spelling a typed line is written with in a UTF-8 file: as typed, but with what
// the conversation changes (half-width characters, the spaces at the ends, the Enter
// line break) as the conversation has it, so that it reads back as what was learnt.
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
      {"half-width letters become full-width", "abc 𠮷", "ａｂｃ　〓", "ａｂｃ　𠮷"},
      {"half-width katakana become hiragana", "ｶﾞ𠮷", "か゛〓", "か゛𠮷"},
      {"the ends and the line break", "  𠮷です  \r\n", "〓です", "𠮷です"},
      {"an emoji of several code points is one mark", "👨‍👩‍👧です", "〓です",
       "👨‍👩‍👧です"},
      {"nothing the bridge would spell otherwise", "こんにちは", "こんにちは", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LearntLine(c.typed), Sjis(c.learnt));
    FileCodec codec;
    const knowledge::KnowledgeBase store;
    codec.RememberTypedLine(c.typed, store);
    std::string spelled;
    codec.AppendAddedLineToUtf8(Sjis(c.learnt), spelled);
    EXPECT_EQ(spelled, c.written.empty() ? c.learnt : c.written);
    codec.ForgetTypedLines();
    spelled.clear();
    codec.AppendAddedLineToUtf8(Sjis(c.learnt), spelled);
    EXPECT_EQ(spelled, c.learnt);
  }
}

// What the codec learns of each character from the lines it needs not keep must not
// hide a line that mixes those characters with one the bridge spells otherwise.
TEST(FileCodecTest, ASpellingIsKeptAmongCharactersSeenInPlainLines) {
  struct Case {
    const char* name;
    std::string typed;
    std::string learnt;   // in UTF-8
    std::string written;  // "" when the bridge's spelling is the same
  };
  const std::vector<Case> cases = {
      {"a wave dash after plain hiragana", "またね〜", "またね～", "またね〜"},
      {"a minus sign among digits", "１２−３", "１２－３", "１２−３"},
      {"a combining mark after its base", "か\u3099きた", "がきた", "か\u3099きた"},
      {"half-width digits beside an emoji", "また123😀", "また１２３〓", "また１２３😀"},
      {"the same characters, plain again", "また１２３きた", "また１２３きた", ""},
  };
  FileCodec codec;
  const knowledge::KnowledgeBase store;
  // Every character of the cases, each spelt as the bridge spells it.
  for (const char* plain : {"またねか", "１２３きた", "また123", "ね－～"})
    codec.RememberTypedLine(plain, store);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(LearntLine(c.typed), Sjis(c.learnt));
    codec.RememberTypedLine(c.typed, store);
    std::string spelled;
    codec.AppendAddedLineToUtf8(Sjis(c.learnt), spelled);
    EXPECT_EQ(spelled, c.written.empty() ? c.learnt : c.written);
  }
}

}  // namespace
}  // namespace pecharin::program
