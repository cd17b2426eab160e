// SPDX-License-Identifier: MIT
#include "knowledge/partner_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "knowledge/store.h"
#include "program/file_codec.h"
#include "program/session.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/scripted_ui.h"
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

// The scripted provider, keeping every entry added (the window forgets them when
// it closes), and optionally confirming the selection as it stands after a few
// rounds of events, the way pressing OK without touching the list does.
class PartnerUi : public test::ScriptedUi {
 public:
  std::vector<std::string> added;
  int confirmAfter = 0;

  void AddPartnerEntry(const std::string& entry) override {
    added.push_back(entry);
    ScriptedUi::AddPartnerEntry(entry);
  }
  void ProcessPendingEvents() override {
    if (confirmAfter == 0) return ScriptedUi::ProcessPendingEvents();
    ++processCalls;
    if (processCalls == confirmAfter) EndWait();
  }
};

class PartnerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    appDir = dir.Slashed();
    choice.partnerName = "before";
    choice.knowledgeFilePath = "before";
  }

  // Runs the partner window; true when a partner was chosen.
  bool Choose() {
    choice = program::ChoosePartner(appDir, ui, &codec);
    return choice.chosen;
  }

  void WriteList(const std::string& bytes) { WriteBytes(dir.File("namelist.dat"), bytes); }

  std::vector<std::string> Added() const {
    std::vector<std::string> readable;
    for (const std::string& entry : ui.added) readable.push_back(Utf8(entry));
    return readable;
  }

  PartnerUi ui;
  program::FileCodec codec;
  TempDir dir;
  std::string appDir;
  program::PartnerChoice choice;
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
  ui.choices = {0};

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
  ui.choices = {0};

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
  ui.choices = {0};

  EXPECT_TRUE(Choose());
  EXPECT_EQ(Added(), (std::vector<std::string>{"良い　　　　namelist.dat.bak", "良い２　　　peko.dat"}));
}

TEST_F(PartnerListTest, AListOverTheSizeLimitIsRefusedWithItsOwnMessage) {
  WriteList(Sjis("たろう,taro.dat\r\n"));
  ASSERT_EQ(truncate(dir.File("namelist.dat").c_str(), off_t{64} << 30), 0);

  EXPECT_FALSE(Choose());
  EXPECT_TRUE(choice.listUnusable);
  EXPECT_EQ(ui.events, (std::vector<std::string>{
                           "notice:オープンエラー/namelist.dat が 1 MB を超えているので読み込めません",
                           "closepartnerwindow:"}));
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
    ui.events.clear();
    ui.processCalls = 0;
    choice.listUnusable = false;

    EXPECT_FALSE(Choose());
    EXPECT_TRUE(choice.listUnusable);
    EXPECT_EQ(ui.processCalls, 0);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"notice:オープンエラー/ファイルがオープンできません",
                                                   "closepartnerwindow:"}));
    EXPECT_EQ(choice.partnerName, "");
    EXPECT_EQ(choice.knowledgeFilePath, "");
  }
}

TEST_F(PartnerListTest, FirstEntryIsChosenWhenTheUserConfirmsAtOnce) {
  WriteList(Sjis("一番目,first.dat\r\n二番目,second.dat\r\n"));
  ui.confirmAfter = 3;
  // The wait starts afresh even when an earlier one was left ended.
  ui.EndWait();

  EXPECT_TRUE(Choose());
  EXPECT_EQ(ui.processCalls, 3);
  EXPECT_EQ(Utf8(choice.partnerName), "一番目　");
  EXPECT_EQ(choice.knowledgeFilePath, dir.Slashed() + "first.dat");
}

TEST_F(PartnerListTest, ChosenEntrySetsNameAndPath) {
  WriteList(Sjis("あ,a.dat\r\nいろはにほへと,いろは.dat\r\nう,u.dat\r\n"));
  ui.choices = {1};
  choice.listUnusable = true;

  EXPECT_TRUE(Choose());
  EXPECT_FALSE(choice.listUnusable);
  EXPECT_EQ(Utf8(choice.partnerName), "いろはに");
  EXPECT_EQ(choice.knowledgeFilePath, dir.Slashed() + Sjis("いろは.dat"));
  EXPECT_EQ(ui.events.back(), "closepartnerwindow:");
  EXPECT_FALSE(ui.partnerWindowOpen);
}

// A list in UTF-8: the names read as UTF-8, and the chosen file is opened by its
// UTF-8 name, which is how the file system spells it.
TEST_F(PartnerListTest, AUtf8ListIsReadAsUtf8WithOrWithoutTheMark) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "without the mark" : "with the mark");
    WriteList(mark + "ぺこ,peko.dat\n\"いろは,に\",いろは.dat\n𠮷野,yoshino.dat\n");
    ui = PartnerUi();
    ui.choices = {1};
    ASSERT_TRUE(Choose());
    EXPECT_EQ(Added(), (std::vector<std::string>{"ぺこ　　　　peko.dat", "いろは,　　いろは.dat",
                                                 "〓野　　　　yoshino.dat"}));
    EXPECT_EQ(Utf8(choice.partnerName), "いろは,");
    EXPECT_EQ(choice.knowledgeFilePath, dir.Slashed() + "いろは.dat");
  }
  // A list in Shift-JIS stays one, also where its bytes would pass for UTF-8 at first.
  // (ﾃｽ is C3 BD, which is ý in UTF-8.)
  WriteList(Sjis("ﾃｽ,tesu.dat\r\n"));
  ui = PartnerUi();
  ui.choices = {0};
  ASSERT_TRUE(Choose());
  EXPECT_EQ(Added(), std::vector<std::string>{"ﾃｽ　　　　tesu.dat"});
}

TEST_F(PartnerListTest, DismissedWindowChoosesNobody) {
  WriteList(Sjis("あ,a.dat\r\n"));
  ui.choices = {test::ScriptedUi::DismissPartnerWindow};
  choice.listUnusable = true;

  EXPECT_FALSE(Choose());
  EXPECT_FALSE(choice.listUnusable);
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_FALSE(ui.partnerWindowOpen);
  EXPECT_EQ(choice.partnerName, "");
  EXPECT_EQ(choice.knowledgeFilePath, "");
}

TEST_F(PartnerListTest, BundledListNamesThreePartnersWhoseFilesExist) {
  const std::filesystem::path data = std::filesystem::path(PECHARIN_SOURCE_DIR) / "data";
  if (!std::filesystem::exists(data / "namelist.dat")) GTEST_SKIP() << "data/namelist.dat does not exist yet";
  appDir = data.string() + "/";
  ui.choices = {0};

  ASSERT_TRUE(Choose());
  ASSERT_EQ(ui.added.size(), 3u);
  for (const std::string& entry : ui.added) {
    const std::string file(text::CharsFrom(entry, 6));
    EXPECT_TRUE(std::filesystem::is_regular_file(data / file)) << Utf8(entry);
  }
}

}  // namespace
}  // namespace pecharin::knowledge
