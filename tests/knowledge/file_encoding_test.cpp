// SPDX-License-Identifier: MIT
#include "knowledge/file_encoding.h"

#include <gtest/gtest.h>

#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::Sjis;

// Pins down how a file's raw bytes decide its encoding and its line ends. Hand-written byte
// strings cover the borderline cases, then the real .dat files on disk go through the same
// RecognizeEncoding call. The remaining tests count line ends and pick out the first one. The
// tests share no state, so they can run in any order.
const char* Name(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::ShiftJis:
      return "Shift-JIS";
    case FileEncoding::Utf8:
      return "UTF-8";
    case FileEncoding::Utf8WithBom:
      return "UTF-8 with the mark";
  }
  // Reached only by a value outside the three enumerators.
  return "?";
}

TEST(FileEncodingTest, RecognizesEachCase) {
  struct Case {
    const char* name;
    // A std::string, so that a row can hold NUL bytes by giving its length, as the UTF-16 row does
    // with 8.
    std::string bytes;
    FileEncoding expected;
  };
  // Valid UTF-8 alone is not enough: ﾃｽ and ﾄｷ are C3 BD and C4 B7, well-formed throughout, yet
  // Shift-JIS is expected. In the kanji row E3 81 82 is well-formed too, but the 81 opening the
  // next line cannot start a UTF-8 character.
  const std::vector<Case> cases = {
      {"empty", "", FileEncoding::ShiftJis},
      {"ASCII only reads the same either way", "cat\r\n\x81\x40meow\r\n", FileEncoding::ShiftJis},
      {"plain ASCII", "abc\r\ndef\r\n", FileEncoding::ShiftJis},
      {"Shift-JIS Japanese", Sjis("＠最初の挨拶\r\n　こんにちは\r\n"), FileEncoding::ShiftJis},
      {"Shift-JIS without a response line", Sjis("あいうえお\r\n"), FileEncoding::ShiftJis},
      // ﾃｽ is C3 BD and ﾄ゛ is C4 81 4A: valid UTF-8 until で.
      {"Shift-JIS valid as UTF-8 at its start", Sjis("ﾃｽﾄ゛です\r\n"), FileEncoding::ShiftJis},
      {"Shift-JIS half-width katakana that is valid UTF-8 throughout", Sjis("ﾃｽ\r\nﾄｷ\r\n"),
       FileEncoding::ShiftJis},
      {"Shift-JIS kanji spelt like a UTF-8 sequence, then a response line", "\xE3\x81\x82\r\n\x81\x40x\r\n",
       FileEncoding::ShiftJis},
      {"Shift-JIS with a lone lead byte at the end", Sjis("犬\r\n") + "\x81", FileEncoding::ShiftJis},
      {"UTF-8 Japanese", "＠最初の挨拶\r\n　こんにちは\r\n", FileEncoding::Utf8},
      {"UTF-8 with LF only", "犬\n　わん\n", FileEncoding::Utf8},
      {"UTF-8 with a character beyond code page 932", "𠮷\n　😀\n", FileEncoding::Utf8},
      {"UTF-8 with the mark", "\xEF\xBB\xBF犬\r\n　わん\r\n", FileEncoding::Utf8WithBom},
      {"the mark alone", "\xEF\xBB\xBF", FileEncoding::Utf8WithBom},
      {"the mark before ASCII",
       "\xEF\xBB\xBF"
       "cat\n",
       FileEncoding::Utf8WithBom},
      {"UTF-8 broken by one byte", "犬\r\n　わん\xFF\r\n", FileEncoding::ShiftJis},
      {"UTF-8 cut inside its last character", std::string("犬\r\n　わ", 12) + "\xE3\x82",
       FileEncoding::ShiftJis},
      {"UTF-8 overlong slash", "\xC0\xAF\r\n", FileEncoding::ShiftJis},
      {"UTF-8 surrogate", "\xED\xA0\x80\r\n", FileEncoding::ShiftJis},
      {"UTF-16 with its mark", std::string("\xFF\xFE\x4A\x30\r\0\n\0", 8), FileEncoding::ShiftJis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing names instead of enumerators makes a failure print readable text.
    EXPECT_STREQ(Name(RecognizeEncoding(c.bytes)), Name(c.expected));
  }
}

// No bundled partner file and no test fixture in Shift-JIS is ever taken for UTF-8.
TEST(FileEncodingTest, EveryBundledFileAndFixtureInShiftJisStaysShiftJis) {
  int checked = 0;
  for (const char* folder : {PECHARIN_SOURCE_DIR "/data", PECHARIN_FIXTURE_DIR}) {
    // Does not descend into subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::filesystem::path file = entry.path();
      if (file.extension() != ".dat") continue;
      SCOPED_TRACE(file.filename().string());
      // True only when the name starts with utf8_, since rfind from position 0 can match nowhere
      // else.
      const bool utf8 = file.filename().string().rfind("utf8_", 0) == 0;
      const FileEncoding found = RecognizeEncoding(test::ReadBytes(file.string()));
      if (utf8) {
        // Accepts UTF-8 with or without the mark.
        EXPECT_NE(found, FileEncoding::ShiftJis);
      } else {
        EXPECT_EQ(found, FileEncoding::ShiftJis);
      }
      ++checked;
    }
  }
  // Without this, folders holding no .dat file would pass with nothing checked.
  EXPECT_GT(checked, 10);
}

TEST(FileEncodingTest, CountsLineEnds) {
  // The LF inside a CR LF is not counted again: two pairs and the bare LF after b give 2 and 1,
  // and the trailing d leaves the last line open.
  const LineEndCounts mixed = CountLineEnds("a\r\nb\nc\r\nd");
  EXPECT_EQ(mixed.crLf, 2U);
  EXPECT_EQ(mixed.lf, 1U);
  EXPECT_FALSE(mixed.lastLineEnded);
  // Empty input has no unfinished line, so it counts as ended.
  EXPECT_TRUE(CountLineEnds("").lastLineEnded);
  EXPECT_EQ(CountLineEnds("\n").lf, 1U);
}

TEST(FileEncodingTest, FindsTheLineEndOfTheFirstLine) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string knowledgeFile;  // a lone CR is part of its line
    std::string partnerList;    // a lone CR ends a line
  };
  const std::vector<Case> cases = {
      {"no line end", "abc", "", ""},
      {"empty", "", "", ""},
      {"CR LF", "a\r\nb\n", "\r\n", "\r\n"},
      {"LF", "a\nb\r\n", "\n", "\n"},
      {"LF first of all", "\na", "\n", "\n"},
      {"a lone CR", "a\rb", "", "\r"},
      {"a lone CR before an LF", "a\rb\nc", "\n", "\r"},
      {"a lone CR before a CR LF", "a\rb\r\n", "\r\n", "\r"},
      {"CR at the very end", "a\r", "", "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FirstLineEnd(c.bytes, false), c.knowledgeFile);
    // The flag changes only lone CRs: a\rb\r\n gives CR here but CR LF above, while a\r\nb\n gives
    // the whole pair both times.
    EXPECT_EQ(FirstLineEnd(c.bytes, true), c.partnerList);
  }
}

}  // namespace
}  // namespace pecharin::knowledge
