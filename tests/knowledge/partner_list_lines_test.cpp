// SPDX-License-Identifier: MIT
// Each entry of namelist.dat opens its own file: entries of a UTF-8 list whose names
// read the same in code page 932, and lists with any line ends.
#include "knowledge/partner_list.h"

#include <gtest/gtest.h>

#include "program/file_codec.h"
#include "program/partner_list_edit.h"
#include "program/session.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::Sjis;
using test::TempDir;
using test::WriteBytes;

TEST(PartnerListLinesTest, EachEntryOpensItsOwnFile) {
  struct Case {
    const char* name;
    std::string list;
    std::vector<std::string> files;  // the file each entry opens, in order
  };
  const std::vector<Case> cases = {
      {"UTF-8 file names that read the same in code page 932",
       "ぺこ,😀.dat\nぺこ,😺.dat\nぺこ,😸.dat\n",
       {"😀.dat", "😺.dat", "😸.dat"}},
      {"the same with the names apart", "ぺこ,😀.dat\nミケ,😺.dat\n", {"😀.dat", "😺.dat"}},
      {"a wave dash each way", "ぺこ,あ～.dat\nぺこ,あ〜.dat\n", {"あ～.dat", "あ〜.dat"}},
      {"CR line ends", Sjis("ぺこ,peko.dat\rミケ,mike.dat\r"), {"peko.dat", "mike.dat"}},
      {"CR line ends, the last line without", Sjis("ぺこ,peko.dat\rミケ,mike.dat"), {"peko.dat", "mike.dat"}},
      {"CR, CR LF and LF mixed",
       Sjis("ぺこ,peko.dat\r\nミケ,mike.dat\rホー,hoo.dat\n"),
       {"peko.dat", "mike.dat", "hoo.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir.File("namelist.dat"), c.list);
    const program::FileCodec codec;
    const program::PartnerListRead read = program::ReadPartners(dir.Slashed(), &codec);
    ASSERT_EQ(read.partners.size(), c.files.size());
    for (std::size_t i = 0; i < c.files.size(); ++i) EXPECT_EQ(read.partners[i].file, c.files[i]);
  }
}

// A partner added to a list with CR line ends is one more line of that list.
TEST(PartnerListLinesTest, APartnerAddedToAListWithCrLineEndsIsALineOfItsOwn) {
  TempDir dir;
  const std::string list = Sjis("ぺこ,peko.dat\r");
  EXPECT_EQ(program::PartnerListAddition(list, "ミケ", "mike.dat"), Sjis("ミケ,mike.dat\r"));
  const program::FileCodec codec;
  const PartnerList read =
      ParsePartnerList(list + program::PartnerListAddition(list, "ミケ", "mike.dat"), &codec);
  std::vector<std::string> files;
  for (const PartnerEntry& partner : read.partners) files.push_back(partner.file);
  EXPECT_EQ(files, (std::vector<std::string>{"peko.dat", "mike.dat"}));
}

}  // namespace
}  // namespace pecharin::knowledge
