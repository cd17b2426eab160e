// SPDX-License-Identifier: MIT
#include "knowledge/partner_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "knowledge/store.h"
#include "program/file_codec.h"
#include "program/session.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"
#include "text/sjis.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::Sjis;
using test::TempDir;
using test::Utf8;
using test::WriteBytes;

class PartnerListTest : public ::testing::Test {
 protected:
  void SetUp() override { appDir = dir.Slashed(); }

  // Reads the list as the partner window shows it; true when it has a partner to choose.
  bool Choose() {
    read = program::ReadPartners(appDir, &codec);
    return read.notice == nullptr && !read.partners.empty();
  }

  void WriteList(const std::string& bytes) { WriteBytes(dir.File("namelist.dat"), bytes); }

  // The entries as the window lists them.
  std::vector<std::string> Added() const {
    std::vector<std::string> readable;
    for (const program::PartnerEntry& entry : read.partners)
      readable.push_back(Utf8(program::EntryText(entry)));
    return readable;
  }

  program::FileCodec codec;
  TempDir dir;
  std::string appDir;
  program::PartnerListRead read;
};

TEST_F(PartnerListTest, EntriesHoldTheNameInFourCharactersAndTheFileName) {
  struct Case {
    const char* line;
    const char* entry;
  };
  const std::vector<Case> cases = {
      {"あ,a.dat", "あ　　　　　a.dat"},
      {"あいう,b.dat", "あいう　　　b.dat"},
      {"あいうえ,c.dat", "あいうえ　　c.dat"},
      {"あいうえお,d.dat", "あいうえ　　d.dat"},
      {",e.dat", "　　　　　　e.dat"},
      {"\"あ,い\",f.dat", "あ,い　　　f.dat"},
      // Half-width katakana count one character each, as double-byte ones do.
      {"  ｱｲ  ,  g.dat  ", "ｱｲ　　　　g.dat"},
      {"ｶﾚｰﾗｲｽ,l.dat", "ｶﾚｰﾗ　　l.dat"},
      {"\" あ \",h.dat", " あ 　　　h.dat"},
      {"い,\"sub dir/i,j.dat\"", "い　　　　　sub dir/i,j.dat"},
      {"う,k.dat,extra", "う　　　　　k.dat"},
  };
  std::string list;
  std::vector<std::string> entries;
  for (const Case& c : cases) {
    list += Sjis(c.line) + "\r\n";
    entries.push_back(c.entry);
  }
  WriteList(list);
  EXPECT_TRUE(Choose());
  EXPECT_EQ(Added(), entries);
}

TEST_F(PartnerListTest, LinesWithoutASafeFileNameAreSkipped) {
  const std::string list = Sjis(
                               "\r\n"
                               "   \r\n"
                               "名前だけ\r\n"
                               "空,\r\n"
                               "絶対,/etc/passwd\r\n"
                               "上,../x.dat\r\n"
                               "奥,sub/../../x.dat\r\n"
                               "末尾,sub/..\r\n"
                               "点々,..\r\n"
                               "良い,sub/x.dat\r\n"
                               "点前,..x.dat\r\n"
                               "点中,x..dat\r\n") +
                           // 0x5C is not a separator here, and a NUL would cut the path short.
                           "back,a\\..\\b.dat\r\n" + std::string("nul,..\0/x.dat\r\n", 15) +
                           // A lone LF ends a line too, and so does the end of the file.
                           "lf,lf.dat\nlast,last.dat";
  WriteList(list);
  EXPECT_TRUE(Choose());
  EXPECT_EQ(Added(),
            (std::vector<std::string>{"良い　　　　sub/x.dat", "点前　　　　..x.dat", "点中　　　　x..dat",
                                      "back　　a\\..\\b.dat", "lf　　　　lf.dat", "last　　last.dat"}));
}

// A save would turn the program's own files into knowledge text.
TEST_F(PartnerListTest, LinesNamingTheProgramsOwnFilesAreSkipped) {
  WriteList(
      Sjis("一覧,namelist.dat\r\n"
           "大文字,NAMELIST.DAT\r\n"
           "ヘルプ,pecha01.hlp\r\n"
           "奥の一覧,sub/namelist.dat\r\n"
           "音,opening.wav\r\n"
           "音２,click3.wav\r\n"
           "絵,ending.bmp\r\n"
           "細かい絵,opening@2x.bmp\r\n"
           "印,icon256.png\r\n"
           "本体,pecharin-term\r\n"
           "良い,namelist.dat.bak\r\n"
           "良い２,peko.dat\r\n"));
  EXPECT_TRUE(Choose());
  EXPECT_EQ(Added(), (std::vector<std::string>{"良い　　　　namelist.dat.bak", "良い２　　　peko.dat"}));
}

TEST_F(PartnerListTest, AListOverTheSizeLimitIsRefusedWithItsOwnMessage) {
  WriteList(Sjis("たろう,taro.dat\r\n"));
  ASSERT_EQ(truncate(dir.File("namelist.dat").c_str(), off_t{64} << 30), 0);

  EXPECT_FALSE(Choose());
  ASSERT_NE(read.notice, nullptr);
  EXPECT_EQ(read.notice->readable, "namelist.dat が 1 MB を超えているので読み込めません");
}

TEST_F(PartnerListTest, UnusableListFailsWithoutWaiting) {
  struct Case {
    const char* what;
    void (*prepare)(const TempDir& dir);
  };
  const std::vector<Case> cases = {
      {"missing file", [](const TempDir&) {}},
      {"directory", [](const TempDir& d) { std::filesystem::create_directory(d.File("namelist.dat")); }},
      {"empty file", [](const TempDir& d) { WriteBytes(d.File("namelist.dat"), ""); }},
      {"no usable line",
       [](const TempDir& d) { WriteBytes(d.File("namelist.dat"), "\r\nname\r\nup,../x.dat\r\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir place;
    c.prepare(place);
    appDir = place.Slashed();

    EXPECT_FALSE(Choose());
    ASSERT_NE(read.notice, nullptr);
    EXPECT_EQ(read.notice->readable, "ファイルがオープンできません");
    EXPECT_TRUE(read.partners.empty());
  }
}

TEST_F(PartnerListTest, AnEntryHoldsTheNameAndTheFileAsTheFileSystemSpellsIt) {
  WriteList(Sjis("あ,a.dat\r\nいろはにほへと,いろは.dat\r\nう,u.dat\r\n"));

  ASSERT_TRUE(Choose());
  ASSERT_EQ(read.partners.size(), 3u);
  EXPECT_EQ(Utf8(read.partners[1].name), "いろはに");
  EXPECT_EQ(read.partners[1].file, Sjis("いろは.dat"));
  EXPECT_EQ(read.partners[1].fileName, Sjis("いろは.dat"));
}

// A list in UTF-8: the names read as UTF-8, and the chosen file is opened by its
// UTF-8 name, which is how the file system spells it.
TEST_F(PartnerListTest, AUtf8ListIsReadAsUtf8WithOrWithoutTheMark) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "without the mark" : "with the mark");
    WriteList(mark + "ぺこ,peko.dat\n\"いろは,に\",いろは.dat\n𠮷野,yoshino.dat\n");
    ASSERT_TRUE(Choose());
    EXPECT_EQ(Added(), (std::vector<std::string>{"ぺこ　　　　peko.dat", "いろは,　　いろは.dat",
                                                 "〓野　　　　yoshino.dat"}));
    EXPECT_EQ(Utf8(read.partners[1].name), "いろは,");
    EXPECT_EQ(read.partners[1].file, "いろは.dat");
  }
  // A list in Shift-JIS stays one, also where its bytes would pass for UTF-8 at first.
  // (ﾃｽ is C3 BD, which is ý in UTF-8.)
  WriteList(Sjis("ﾃｽ,tesu.dat\r\n"));
  ASSERT_TRUE(Choose());
  EXPECT_EQ(Added(), std::vector<std::string>{"ﾃｽ　　　　tesu.dat"});
}

TEST_F(PartnerListTest, BundledListNamesThreePartnersWhoseFilesExist) {
  const std::filesystem::path data = std::filesystem::path(PECHARIN_SOURCE_DIR) / "data";
  if (!std::filesystem::exists(data / "namelist.dat")) GTEST_SKIP() << "data/namelist.dat does not exist yet";
  appDir = data.string() + "/";

  ASSERT_TRUE(Choose());
  ASSERT_EQ(read.partners.size(), 3u);
  for (const program::PartnerEntry& entry : read.partners) {
    EXPECT_TRUE(std::filesystem::is_regular_file(data / entry.file)) << Utf8(entry.name);
  }
}

}  // namespace
}  // namespace pecharin::knowledge
