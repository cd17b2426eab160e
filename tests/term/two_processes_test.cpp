// SPDX-License-Identifier: MIT
// Two pecharin-term processes talking with the same partner at the same time, both
// keeping what they learn: neither save may drop what the other one learnt.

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

class TwoProcessesTest : public ::testing::Test {
 protected:
  TwoProcessesTest() {
    std::string pattern = (fs::temp_directory_path() / "two-processes-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    std::ofstream(dir_ / "namelist.dat", std::ios::binary) << test::Sjis("みき,miki.dat\r\n");
  }
  ~TwoProcessesTest() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Name, first partner, keep what is learnt; the first line is learnt as a greeting.
  static void Open(Talker& talker, const std::string& greeting) {
    talker.Say("ゆうき");
    talker.Say("1");
    talker.Say("y");
    talker.Say(greeting);
  }
  static void Close(Talker& talker) {
    talker.Say("さようなら");
    talker.Say("y");
  }

  std::string Knowledge() const { return test::Utf8(ReadAll(dir_ / "miki.dat")); }

  fs::path dir_;
};

TEST_F(TwoProcessesTest, BothKeepWhatTheyLearnt) {
  struct Case {
    const char* name;
    bool firstSavesFirst;
    bool fileExists;
  };
  const Case cases[] = {
      {"the first to start saves first", true, true},
      {"the last to start saves first", false, true},
      {"no file yet", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "miki.dat");
    if (c.fileExists) {
      std::ofstream(dir_ / "miki.dat", std::ios::binary)
          << test::Sjis("＠最初の挨拶\r\n　こんにちは、みきです\r\n＠最後の挨拶\r\n　またね\r\n");
    }
    Talker one(dir_);
    Talker two(dir_);
    Open(one, "ひとりめのあいさつ");
    Open(two, "ふたりめのあいさつ");
    // Both have read the file and answered their first line.
    ASSERT_TRUE(one.WaitUntilItWantsTheNextLine());
    ASSERT_TRUE(two.WaitUntilItWantsTheNextLine());
    Talker& first = c.firstSavesFirst ? one : two;
    Talker& second = c.firstSavesFirst ? two : one;
    Close(first);
    EXPECT_EQ(first.Finish(), 0);
    Close(second);
    EXPECT_EQ(second.Finish(), 0);

    const std::string knowledge = Knowledge();
    EXPECT_NE(knowledge.find("　ひとりめのあいさつ\r\n"), std::string::npos) << knowledge;
    EXPECT_NE(knowledge.find("　ふたりめのあいさつ\r\n"), std::string::npos) << knowledge;
  }
}

// Saves at the same moment take turns; every learnt line is kept, the file whole.
TEST_F(TwoProcessesTest, SavesAtTheSameMomentKeepEverything) {
  const std::vector<std::string> greetings = {"おはよう", "こんにちは", "こんばんは",
                                              "やあ",     "どうも",     "ただいま"};
  std::vector<std::unique_ptr<Talker>> talkers;
  for (const std::string& greeting : greetings) {
    talkers.push_back(std::make_unique<Talker>(dir_));
    Open(*talkers.back(), greeting);
  }
  for (auto& talker : talkers) ASSERT_TRUE(talker->WaitUntilItWantsTheNextLine());
  for (auto& talker : talkers) Close(*talker);
  for (auto& talker : talkers) EXPECT_EQ(talker->Finish(), 0);

  const std::string knowledge = Knowledge();
  for (const std::string& greeting : greetings) {
    EXPECT_NE(knowledge.find("　" + greeting + "\r\n"), std::string::npos) << greeting << "\n" << knowledge;
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
  EXPECT_EQ(names.size(), 2U) << "no temporary file is left";
}

}  // namespace
}  // namespace pecharin::term
