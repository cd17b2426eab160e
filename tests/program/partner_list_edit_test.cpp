// SPDX-License-Identifier: MIT
#include "program/partner_list_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "knowledge/partner_list.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::ReadBytes;
using test::Sjis;
using test::TempDir;
using test::WriteBytes;

std::string BundledList() { return ReadBytes(std::string(PECHARIN_SOURCE_DIR) + "/data/namelist.dat"); }

TEST(PartnerListFormTest, TheListIsWrittenInTheFormItHas) {
  struct Case {
    const char* name;
    std::string content;
    bool utf8;
    std::string lineEnd;
  };
  const Case cases[] = {
      {"the bundled list", BundledList(), false, "\r\n"},
      {"code page 932 with LF", Sjis("ぺこ,peko.dat\nみけ,mike.dat\n"), false, "\n"},
      // é in UTF-8, then code page 932: the whole is not UTF-8.
      {"code page 932 that starts like UTF-8", "\xC3\xA9" + Sjis("あ,a.dat\r\n"), false, "\r\n"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFpeko,peko.dat\r\n", true, "\r\n"},
      {"UTF-8 without one", "ぺこ,peko.dat\nみけ,mike.dat\n", true, "\n"},
      // Half-width katakana ﾃｽ is also valid UTF-8 (ý); the list is still code page 932.
      {"half-width katakana only", "\xC3\xBD,tesu.dat\r\n", false, "\r\n"},
      {"ASCII only", "peko,peko.dat\n", false, "\n"},
      {"empty", "", false, "\r\n"},
      {"one line without a line end", Sjis("ぺこ,peko.dat"), false, "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListForm form = ListFormOf(c.content);
    EXPECT_EQ(form.utf8, c.utf8);
    EXPECT_EQ(form.lineEnd, c.lineEnd);
  }
}

TEST(PartnerListFormTest, TheAdditionIsOneLineThatReadsBackAsTheEntry) {
  struct Case {
    const char* name;
    std::string content;
    const char* nameUtf8;
    std::string addition;
    std::string entry;
  };
  const Case cases[] = {
      {"after a code page 932 list", Sjis("ぺこ,peko.dat\r\n"), "ぽち", Sjis("ぽち,pochi.dat\r\n"),
       Sjis("ぽち　　　　pochi.dat")},
      {"after a last line without a line end", Sjis("ぺこ,peko.dat\nみけ,mike.dat"), "ぽち",
       Sjis("\nぽち,pochi.dat\n"), Sjis("ぽち　　　　pochi.dat")},
      {"into a UTF-8 list", "\xEF\xBB\xBFぺこ,peko.dat\r\n", "ぽち", "ぽち,pochi.dat\r\n", ""},
      {"a name with a comma is quoted", "", "a,b", "\"a,b\",pochi.dat\r\n", Sjis("a,b　　　pochi.dat")},
      {"spaces at either end are kept by quotes", "", " ab", "\" ab\",pochi.dat\r\n",
       Sjis(" ab　　　pochi.dat")},
      {"a double quote becomes the full-width one", "", "a\"b", Sjis("a＂b,pochi.dat\r\n"),
       Sjis("a＂b　　　pochi.dat")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string addition = PartnerListAddition(c.content, c.nameUtf8, "pochi.dat");
    EXPECT_EQ(addition, c.addition);
    if (c.entry.empty()) continue;
    const std::vector<std::string> entries = knowledge::PartnerEntries(c.content + addition);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), c.entry);
  }
}

TEST(PartnerListFormTest, CopiesGetSafeAsciiNames) {
  struct Case {
    const char* chosen;
    const char* safe;
  };
  for (const Case& c : {Case{"/home/u/pochi.dat", "pochi.dat"}, Case{"/home/u/My Bot 2.txt", "MyBot2.txt"},
                        Case{"/home/u/ぽち.dat", "partner.dat"}, Case{"/home/u/ぽち2.DAT", "2.DAT"},
                        Case{"/home/u/noext", "noext.dat"}, Case{"/home/u/.hidden", "partner.hidden"},
                        Case{"/home/u/a.b.c", "ab.c"}, Case{"/home/u/x.日本", "x.dat"},
                        Case{"../../etc/passwd", "passwd.dat"}}) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(SafeKnowledgeFileName(c.chosen), c.safe);
  }
}

class PartnerEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir.File("namelist.dat"), list);
    WriteBytes(dir.File("peko.dat"), "peko's own");
    WriteBytes(outside.File("pochi.dat"), source);
  }

  std::string ListNow() const { return ReadBytes(dir.File("namelist.dat")); }

  TempDir dir;
  TempDir outside;
  const std::string list = BundledList();
  const std::string source = Sjis("＠最初の挨拶\r\n　わん\r\n");
};

TEST_F(PartnerEditTest, AddingCopiesTheFileAndAddsOneLine) {
  const AddedPartner added = AddPartner(dir.Slashed(), outside.File("pochi.dat"), "ぽち");
  ASSERT_EQ(added.result, PartnerEdit::Done);
  EXPECT_EQ(added.fileName, "pochi.dat");
  EXPECT_EQ(added.entry, Sjis("ぽち　　　　pochi.dat"));
  EXPECT_EQ(ListNow(), list + Sjis("ぽち,pochi.dat\r\n"));
  EXPECT_EQ(ReadBytes(dir.File("pochi.dat")), source);
  EXPECT_EQ(knowledge::PartnerEntries(ListNow()).back(), added.entry);
}

TEST_F(PartnerEditTest, ACopyNeverTakesTheNameOfAFileThereNorOfTheProgramsOwn) {
  WriteBytes(dir.File("pochi.dat"), "another partner");
  WriteBytes(outside.File("namelist.dat"), source);
  WriteBytes(outside.File("PECHA01.HLP"), source);
  struct Case {
    std::string chosen;
    const char* copy;
  };
  for (const Case& c :
       {Case{outside.File("pochi.dat"), "pochi-2.dat"}, Case{outside.File("pochi.dat"), "pochi-3.dat"},
        Case{outside.File("namelist.dat"), "namelist-2.dat"},
        Case{outside.File("PECHA01.HLP"), "PECHA01-2.HLP"}}) {
    SCOPED_TRACE(c.copy);
    const AddedPartner added = AddPartner(dir.Slashed(), c.chosen, "ぽち");
    ASSERT_EQ(added.result, PartnerEdit::Done);
    EXPECT_EQ(added.fileName, c.copy);
    EXPECT_EQ(ReadBytes(dir.File(c.copy)), source);
  }
  EXPECT_EQ(ReadBytes(dir.File("pochi.dat")), "another partner");
  EXPECT_EQ(ListNow(), list + Sjis("ぽち,pochi-2.dat\r\nぽち,pochi-3.dat\r\nぽち,namelist-2.dat\r\n"
                                   "ぽち,PECHA01-2.HLP\r\n"));
}

TEST_F(PartnerEditTest, AFailedAddLeavesEverythingAsItWas) {
  const std::vector<std::string> before = dir.Names();
  EXPECT_EQ(AddPartner(dir.Slashed(), outside.File("missing.dat"), "ぽち").result,
            PartnerEdit::SourceUnreadable);
  EXPECT_EQ(dir.Names(), before);

  // A list the user may not write is not replaced (also for root), and the copy goes again.
  chmod(dir.File("namelist.dat").c_str(), 0444);
  EXPECT_EQ(AddPartner(dir.Slashed(), outside.File("pochi.dat"), "ぽち").result, PartnerEdit::ListNotWritten);
  EXPECT_EQ(dir.Names(), before);
  EXPECT_EQ(ListNow(), list);
}

TEST_F(PartnerEditTest, RemovingTakesOutTheEntrysLineOnly) {
  // A line that gives no entry (a program file) sits between the entries.
  const std::string three = Sjis("ぺこ,peko.dat\r\nだめ,namelist.dat\r\nみけ,mike.dat\r\nほー,hoo.dat");
  struct Case {
    const char* name;
    int index;
    std::string entry;
    PartnerEdit result;
    std::string after;
  };
  const Case cases[] = {
      {"the first", 0, Sjis("ぺこ　　　　peko.dat"), PartnerEdit::Done,
       Sjis("だめ,namelist.dat\r\nみけ,mike.dat\r\nほー,hoo.dat")},
      {"one after an unusable line", 1, Sjis("みけ　　　　mike.dat"), PartnerEdit::Done,
       Sjis("ぺこ,peko.dat\r\nだめ,namelist.dat\r\nほー,hoo.dat")},
      {"the last, without a line end", 2, Sjis("ほー　　　　hoo.dat"), PartnerEdit::Done,
       Sjis("ぺこ,peko.dat\r\nだめ,namelist.dat\r\nみけ,mike.dat\r\n")},
      {"an index that moved: the entry is found by its text", 0, Sjis("みけ　　　　mike.dat"),
       PartnerEdit::Done, Sjis("ぺこ,peko.dat\r\nだめ,namelist.dat\r\nほー,hoo.dat")},
      {"an entry no longer there", 1, Sjis("ぽち　　　　pochi.dat"), PartnerEdit::NotFound, three},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir.File("namelist.dat"), three);
    EXPECT_EQ(RemovePartner(dir.Slashed(), c.index, c.entry), c.result);
    EXPECT_EQ(ListNow(), c.after);
    // The knowledge file stays.
    EXPECT_EQ(ReadBytes(dir.File("peko.dat")), "peko's own");
  }
}

// A UTF-8 list shows its names in code page 932, so its line is found by the file name.
TEST_F(PartnerEditTest, RemovingFromAUtf8ListFindsTheLineByItsFileName) {
  const std::string list = "ぺこ,peko.dat\nみけ,mike.dat\n";
  WriteBytes(dir.File("namelist.dat"), list);
  EXPECT_EQ(RemovePartner(dir.Slashed(), 1, Sjis("みけ　　　　mike.dat")), PartnerEdit::Done);
  EXPECT_EQ(ListNow(), "ぺこ,peko.dat\n");
}

}  // namespace
}  // namespace pecharin::program
