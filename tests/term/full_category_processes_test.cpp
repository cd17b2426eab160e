// SPDX-License-Identifier: MIT
// Many pecharin-term processes learning under one category at the same time, more
// than it has room for: each line is in the file, or its program says it is not and
// ends with status 1. None is announced as kept and lost.

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"
#include "tests/term/talker.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace pecharin::term {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FullCategoryProcesses, EachLineIsSavedOrSaidNotToBe) {
  std::string pattern = (fs::temp_directory_path() / "full-category-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  std::ofstream(dir / "namelist.dat", std::ios::binary) << test::Sjis("みき,miki.dat\r\n");
  // Room for four more greetings; the first line of each conversation is learnt as one.
  constexpr int Room = 4;
  constexpr int Talkers = 12;
  std::string knowledge = "＠最初の挨拶\r\n";
  for (int i = 1; i <= 29 - Room; ++i) knowledge += "　あいさつ" + std::to_string(i) + "\r\n";
  std::ofstream(dir / "miki.dat", std::ios::binary) << test::Sjis(knowledge + "＠最後の挨拶\r\n　またね\r\n");

  const char* const numbers[Talkers] = {"いち", "に",   "さん",   "よん",   "ご",         "ろく",
                                        "なな", "はち", "きゅう", "じゅう", "じゅういち", "じゅうに"};
  std::vector<std::unique_ptr<Talker>> talkers;
  std::vector<std::string> greetings;
  for (int i = 0; i < Talkers; ++i) {
    greetings.push_back(std::string("やっほー") + numbers[i]);
    talkers.push_back(std::make_unique<Talker>(dir, dir / ("err" + std::to_string(i) + ".txt")));
    for (const std::string& line :
         {std::string("ゆうき"), std::string("1"), std::string("y"), greetings.back()})
      talkers.back()->Say(line);
  }
  for (auto& talker : talkers) ASSERT_TRUE(talker->WaitUntilItWantsTheNextLine());
  for (auto& talker : talkers) {
    talker->Say("さようなら");
    talker->Say("y");
  }

  std::vector<int> statuses;
  for (auto& talker : talkers) statuses.push_back(talker->Finish());

  const std::string saved = test::Utf8(ReadAll(dir / "miki.dat"));
  int kept = 0;
  for (int i = 0; i < Talkers; ++i) {
    SCOPED_TRACE(greetings[i]);
    const int status = statuses[i];
    const std::string errors = ReadAll(dir / ("err" + std::to_string(i) + ".txt"));
    const bool inFile = saved.find("　" + greetings[i] + "\r\n") != std::string::npos;
    const bool toldLost = errors.find("「＠最初の挨拶」の「" + greetings[i] +
                                      "」（この言葉の返事は 29 個でいっぱいです）") != std::string::npos;
    EXPECT_NE(inFile, toldLost) << errors;
    EXPECT_EQ(status, inFile ? 0 : 1) << errors;
    if (inFile) ++kept;
  }
  EXPECT_EQ(kept, Room);
  EXPECT_NE(saved.find("　またね\r\n"), std::string::npos);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace pecharin::term
