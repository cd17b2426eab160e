// SPDX-License-Identifier: MIT
#include "program/partner_list_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "knowledge/file_encoding.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/partner_list.h"
#include "knowledge/store.h"
#include "program/file_codec.h"
#include "program/flow.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"
#include "text/limits.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::ReadBytes;
using test::Sjis;
using test::TempDir;
using test::WriteBytes;

// The partners of a Shift-JIS list as the window shows them.
std::vector<std::string> Shown(const std::string& list) {
  std::vector<std::string> shown;
  for (const PartnerEntry& partner : knowledge::ParsePartnerList(list, nullptr).partners)
    shown.push_back(EntryText(partner));
  return shown;
}

std::string BundledList() { return ReadBytes(std::string(PECHARIN_SOURCE_DIR) + "/data/namelist.dat"); }

// ListFormOf judges the whole content. A byte-order mark makes a list UTF-8 even when the rest is
// ASCII; without one, plain ASCII and half-width katakana leave it code page 932. Where there is
// no line end to copy, as in an empty list or a single open line, the form falls back to CR LF.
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

// PartnerListAddition returns only the bytes to append, in the encoding and with the line ends of
// the content. When the last line is open, the addition ends it first: after mike.dat comes an LF,
// then the new line with the LF the list already uses. Without that leading LF the new name would
// run into the old file name.
TEST(PartnerListFormTest, TheAdditionIsOneLineThatReadsBackAsTheEntry) {
  struct Case {
    const char* name;
    std::string content;
    const char* nameUtf8;
    std::string addition;
    std::string entry;
  };
  // An entry fills its name with ideographic spaces to four characters and puts two more before
  // the file name: ぽち gets two and two, a,b gets one and two.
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
    // The UTF-8 row gives no entry, since Shown reads the list as code page 932; its addition is
    // still compared above.
    if (c.entry.empty()) continue;
    // Parsing the old content and the addition together shows that they join: the new partner must
    // come out as the last entry, not merged into the line before.
    const std::vector<std::string> entries = Shown(c.content + addition);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), c.entry);
  }
}

// The name is cut to its last path component and split at the last dot; Japanese characters,
// spaces and further dots drop out. A stem with nothing left becomes partner, an extension with
// nothing left becomes .dat: ぽち2.DAT gives 2.DAT, a.b.c gives ab.c, and .hidden counts as an
// extension without a stem.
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

// dir plays the program's folder, with the list and one partner's file in it, and outside the
// place the user picks a file from. They are two folders because adding copies the file across,
// under a name that must still be free in dir.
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
  EXPECT_EQ(added.partner.file, "pochi.dat");
  EXPECT_EQ(EntryText(added.partner), Sjis("ぽち　　　　pochi.dat"));
  EXPECT_EQ(ListNow(), list + Sjis("ぽち,pochi.dat\r\n"));
  EXPECT_EQ(ReadBytes(dir.File("pochi.dat")), source);
  // The partner handed back must equal the one a fresh reading gives, since RemovePartner looks
  // for it by that name and file.
  EXPECT_EQ(knowledge::ParsePartnerList(ListNow(), nullptr).partners.back(), added.partner);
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
    EXPECT_EQ(added.partner.file, c.copy);
    EXPECT_EQ(ReadBytes(dir.File(c.copy)), source);
  }
  EXPECT_EQ(ReadBytes(dir.File("pochi.dat")), "another partner");
  EXPECT_EQ(ListNow(), list + Sjis("ぽち,pochi-2.dat\r\nぽち,pochi-3.dat\r\nぽち,namelist-2.dat\r\n"
                                   "ぽち,PECHA01-2.HLP\r\n"));
}

TEST_F(PartnerEditTest, AFailedAddLeavesEverythingAsItWas) {
  // pochi.dat is not among these names, so a copy left behind after the refused list write would
  // show in the comparison below.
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

// A partner is added when its file loads: the size counted in code page 932 with CR LF,
// not the size on disk.
TEST_F(PartnerEditTest, AFileIsTooLargeToAddWhenItIsTooLargeToLoad) {
  constexpr std::size_t Limit = text::MaxKnowledgeBytes;
  struct Case {
    const char* what;
    std::string bytes;
    bool added;
  };
  // This line takes 4 bytes on disk and also 4 once saved with CR LF. For an even limit the loop
  // adds Limit - 18 bytes in code page 932, which makes Limit - 14 in all, while on disk the same
  // characters take one and a half times as much and pass the limit.
  std::string utf8 = "犬\n";
  // あ takes three bytes in UTF-8 and two in code page 932.
  for (std::size_t saved = 2; saved + 2 <= Limit - 16; saved += 2) utf8.append("あ");
  // Seven eighths of the limit on disk become about seven sixths of it once every 3 bytes turn
  // into 4.
  std::string lfLines;
  // Each line takes 3 bytes on disk and 4 once saved with CR LF.
  while (lfLines.size() < Limit - Limit / 8) lfLines.append("ab\n");
  const Case cases[] = {
      {"UTF-8 larger on disk than the limit, within it in code page 932", utf8, true},
      {"LF line ends within the limit on disk, past it with CR LF", lfLines, false},
  };
  const FileCodec codec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(outside.File("big.dat"), c.bytes);
    const AddedPartner added = AddPartner(dir.Slashed(), outside.File("big.dat"), "おおきい");
    EXPECT_EQ(added.result, c.added ? PartnerEdit::Done : PartnerEdit::SourceTooLarge);
    const auto store = std::make_unique<knowledge::KnowledgeBase>();
    knowledge::KnowledgeFile file(knowledge::FileOps(), &codec);
    // The load reads the same bytes from the same path, which ties the two decisions together: a
    // file AddPartner accepts must load, and one it calls too large must be too large for the load
    // as well.
    EXPECT_EQ(file.Load(outside.File("big.dat"), *store),
              c.added ? knowledge::LoadResult::Read : knowledge::LoadResult::TooLarge);
  }
}

// The index counts entries, not lines: みけ is entry 1 although its line is the third. The other
// lines keep their bytes, so taking out the open last line leaves the CR LF of the line before it,
// and a partner that is not found leaves the list whole.
TEST_F(PartnerEditTest, RemovingTakesOutTheEntrysLineOnly) {
  // A line that gives no entry (a program file) sits between the entries.
  const std::string three = Sjis("ぺこ,peko.dat\r\nだめ,namelist.dat\r\nみけ,mike.dat\r\nほー,hoo.dat");
  struct Case {
    const char* name;
    int index;
    PartnerEntry partner;
    PartnerEdit result;
    std::string after;
  };
  const Case cases[] = {
      {"the first",
       0,
       {Sjis("ぺこ　　"), "peko.dat", "peko.dat"},
       PartnerEdit::Done,
       Sjis("だめ,namelist.dat\r\nみけ,mike.dat\r\nほー,hoo.dat")},
      {"one after an unusable line",
       1,
       {Sjis("みけ　　"), "mike.dat", "mike.dat"},
       PartnerEdit::Done,
       Sjis("ぺこ,peko.dat\r\nだめ,namelist.dat\r\nほー,hoo.dat")},
      {"the last, without a line end",
       2,
       {Sjis("ほー　　"), "hoo.dat", "hoo.dat"},
       PartnerEdit::Done,
       Sjis("ぺこ,peko.dat\r\nだめ,namelist.dat\r\nみけ,mike.dat\r\n")},
      {"an index that moved: the partner is found by its name and file",
       0,
       {Sjis("みけ　　"), "mike.dat", "mike.dat"},
       PartnerEdit::Done,
       Sjis("ぺこ,peko.dat\r\nだめ,namelist.dat\r\nほー,hoo.dat")},
      {"a partner no longer there",
       1,
       {Sjis("ぽち　　"), "pochi.dat", "pochi.dat"},
       PartnerEdit::NotFound,
       three},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir.File("namelist.dat"), three);
    EXPECT_EQ(RemovePartner(dir.Slashed(), c.index, c.partner), c.result);
    EXPECT_EQ(ListNow(), c.after);
    // The knowledge file stays.
    EXPECT_EQ(ReadBytes(dir.File("peko.dat")), "peko's own");
  }
}

// A UTF-8 list shows its names in code page 932, so its line is found by the file name.
TEST_F(PartnerEditTest, RemovingFromAUtf8ListFindsTheLineByItsFileName) {
  // Hides the fixture's member of the same name. The ASCII file names read alike in both
  // encodings, which the names do not.
  const std::string list = "ぺこ,peko.dat\nみけ,mike.dat\n";
  WriteBytes(dir.File("namelist.dat"), list);
  EXPECT_EQ(RemovePartner(dir.Slashed(), 1, {Sjis("みけ　　"), "mike.dat", "mike.dat"}), PartnerEdit::Done);
  EXPECT_EQ(ListNow(), "ぺこ,peko.dat\n");
}

// The window shows the entries as the program reads the list, in code page 932 whatever
// the list's encoding; an edit must find the line by that same entry, and keep the
// rest of the list, its encoding, its mark and its line ends as they were.
class EditingByTheEntryTheWindowShowsTest : public ::testing::Test {
 protected:
  struct Line {
    const char* name;
    const char* fileName;
  };
  struct Case {
    const char* name;
    knowledge::FileEncoding encoding;
    const char* lineEnd;
    std::vector<Line> lines;
  };

  void SetUp() override { WriteBytes(outside.File("pochi.dat"), "pochi's own"); }

  // The list's bytes, each line ended.
  static std::string ListBytes(const Case& c, const std::vector<Line>& lines) {
    // The lines are put together in UTF-8 and converted as a whole at the end; the line ends are
    // ASCII and come through unchanged. The mark stands once, before the first line.
    std::string text;
    for (const Line& line : lines) text.append(line.name).append(",").append(line.fileName).append(c.lineEnd);
    if (c.encoding == knowledge::FileEncoding::ShiftJis) return Sjis(text);
    return c.encoding == knowledge::FileEncoding::Utf8WithBom ? std::string(knowledge::Utf8Bom) + text : text;
  }

  // Reads through the codec, unlike Shown with its null codec, so that a UTF-8 list gives its
  // names and file names in code page 932 too.
  std::vector<PartnerEntry> EntriesShown() const {
    return knowledge::ReadPartnerList(dir.Slashed(), &codec).partners;
  }
  std::string ListNow() const { return ReadBytes(dir.File("namelist.dat")); }

  // Three encodings, two kinds of file name and two line ends give 12 rows. The Japanese file
  // names matter because their bytes differ between UTF-8 and code page 932, so a search by the
  // entry's raw bytes would miss them in a UTF-8 list.
  static std::vector<Case> Cases() {
    using knowledge::FileEncoding;
    const std::vector<Line> ascii = {{"ぺこ", "peko.dat"}, {"たま", "tama.dat"}, {"みけ", "mike.dat"}};
    const std::vector<Line> japanese = {{"ぺこ", "ぺこ.dat"}, {"たま", "たま.dat"}, {"みけ", "みけ.dat"}};
    return {
        {"Shift-JIS, ASCII file names, CR LF", FileEncoding::ShiftJis, "\r\n", ascii},
        {"Shift-JIS, ASCII file names, LF", FileEncoding::ShiftJis, "\n", ascii},
        {"Shift-JIS, Japanese file names, CR LF", FileEncoding::ShiftJis, "\r\n", japanese},
        {"Shift-JIS, Japanese file names, LF", FileEncoding::ShiftJis, "\n", japanese},
        {"UTF-8, ASCII file names, CR LF", FileEncoding::Utf8, "\r\n", ascii},
        {"UTF-8, ASCII file names, LF", FileEncoding::Utf8, "\n", ascii},
        {"UTF-8, Japanese file names, CR LF", FileEncoding::Utf8, "\r\n", japanese},
        {"UTF-8, Japanese file names, LF", FileEncoding::Utf8, "\n", japanese},
        {"UTF-8 with the mark, ASCII file names, CR LF", FileEncoding::Utf8WithBom, "\r\n", ascii},
        {"UTF-8 with the mark, ASCII file names, LF", FileEncoding::Utf8WithBom, "\n", ascii},
        {"UTF-8 with the mark, Japanese file names, CR LF", FileEncoding::Utf8WithBom, "\r\n", japanese},
        {"UTF-8 with the mark, Japanese file names, LF", FileEncoding::Utf8WithBom, "\n", japanese},
    };
  }

  TempDir dir;
  TempDir outside;
  const FileCodec codec;
};

TEST_F(EditingByTheEntryTheWindowShowsTest, RemovingTakesOutThatLineInEveryFormOfTheList) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (std::size_t removed = 0; removed < c.lines.size(); ++removed) {
      std::vector<Line> rest = c.lines;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(removed));
      // The window's own index, and one that moved since the window read the list.
      for (const std::size_t index : {removed, (removed + 1) % c.lines.size()}) {
        SCOPED_TRACE("line " + std::to_string(removed) + " at index " + std::to_string(index));
        // Each removal starts from the full list again, since the one before took a line out.
        WriteBytes(dir.File("namelist.dat"), ListBytes(c, c.lines));
        const std::vector<PartnerEntry> shown = EntriesShown();
        ASSERT_EQ(shown.size(), c.lines.size());
        EXPECT_EQ(RemovePartner(dir.Slashed(), static_cast<int>(index), shown[removed]), PartnerEdit::Done);
        EXPECT_EQ(ListNow(), ListBytes(c, rest));
      }
    }
  }
}

TEST_F(EditingByTheEntryTheWindowShowsTest, AnAddedPartnerShowsAsTheListReadsItBackAndCanBeRemoved) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string before = ListBytes(c, c.lines);
    WriteBytes(dir.File("namelist.dat"), before);
    const AddedPartner added = AddPartner(dir.Slashed(), outside.File("pochi.dat"), "ぽち");
    ASSERT_EQ(added.result, PartnerEdit::Done);
    std::vector<Line> more = c.lines;
    more.push_back({"ぽち", "pochi.dat"});
    EXPECT_EQ(ListNow(), ListBytes(c, more));
    const std::vector<PartnerEntry> shown = EntriesShown();
    ASSERT_EQ(shown.size(), more.size());
    EXPECT_EQ(added.partner, shown.back());

    // The added partner is the last, so its index, counted from zero, is the old number of lines,
    // 3.
    EXPECT_EQ(RemovePartner(dir.Slashed(), static_cast<int>(c.lines.size()), added.partner),
              PartnerEdit::Done);
    EXPECT_EQ(ListNow(), before);
    // The copy stays with the knowledge files; the next case adds it again.
    EXPECT_EQ(ReadBytes(dir.File("pochi.dat")), "pochi's own");
    // With the copy still there the next AddPartner would choose pochi-2.dat, and the list would
    // no longer match the line expected above.
    std::filesystem::remove(dir.File("pochi.dat"));
  }
}

}  // namespace
}  // namespace pecharin::program
