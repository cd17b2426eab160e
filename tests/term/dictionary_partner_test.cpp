// SPDX-License-Identifier: MIT
// A partner whose file reads words with the dictionary, through the built terminal
// program: with the system's dictionary, and with none to open.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pecharin::term {
namespace {

namespace fs = std::filesystem;

// UTF-8 files with LF, as a partner author may write them.
const std::string Knowledge =
    "＠言葉の探しかた\n　辞書\n\n　【悪い知らせ】赤点\n"
    "＠最初の挨拶\n　こんにちは\n＠最後の挨拶\n　またね\n"
    "孫\n　［孫］\n生まれた\n　［生まれた］\n\n　【良い知らせ】［おめでとう］\n"
    "頭\n　［頭］\n痛い\n　［痛い］\n試験\n　［試験］\n\n　【悪い知らせ】［残念］\n"
    "寝不足\n　［寝不足］\n\n　【別名】寝れなかった、眠れない\n"
    "＠受け流し\n　［ふーん］\n\n　【質問】［わからない］\n";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DictionaryTest : public ::testing::Test {
 protected:
  DictionaryTest() {
    std::string pattern = (fs::temp_directory_path() / "dictionary-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    std::ofstream(dir_ / "namelist.dat", std::ios::binary) << "みき,miki.dat\n";
    std::ofstream(dir_ / "miki.dat", std::ios::binary) << Knowledge;
  }
  ~DictionaryTest() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the program on the input with the environment given; its standard output.
  std::string Run(const std::string& input, const std::string& environment) {
    std::ofstream(dir_ / "input.txt", std::ios::binary) << input;
    const std::string command = environment + " '" + PECHARIN_TERM_PROGRAM + "' --dir '" + dir_.string() +
                                "' --seed 5 < '" + (dir_ / "input.txt").string() + "' > '" +
                                (dir_ / "out.txt").string() + "' 2> '" + (dir_ / "err.txt").string() + "'";
    status_ = std::system(command.c_str());
    err_ = ReadAll(dir_ / "err.txt");
    return ReadAll(dir_ / "out.txt");
  }

  fs::path dir_;
  int status_ = -1;
  std::string err_;
};

const std::string DictionaryNotice = "辞書（MeCab と IPA 辞書）が開けないので、辞書を使わずに話します";

TEST_F(DictionaryTest, APartnerThatAsksForTheDictionaryReadsWords) {
  const std::string out = Run(
      "ゆうこ\n1\ny\n孫が生まれました\n頭がいたい\n試験に落ちた\n寝れなかった\n好きな色は？\nばいばい\ny\n", "");
  ASSERT_EQ(status_, 0) << err_;
  EXPECT_EQ(err_.find(DictionaryNotice), std::string::npos) << err_;
  EXPECT_NE(out.find("［ゆうこ　］　孫が生まれました\n［みき　　］　［おめでとう］\n"), std::string::npos) << out;
  EXPECT_NE(out.find("［ゆうこ　］　頭がいたい\n［みき　　］　［痛い］\n"), std::string::npos) << out;
  EXPECT_NE(out.find("［ゆうこ　］　試験に落ちた\n［みき　　］　［残念］\n"), std::string::npos) << out;
  EXPECT_NE(out.find("［ゆうこ　］　寝れなかった\n［みき　　］　［寝不足］\n"), std::string::npos) << out;
  EXPECT_NE(out.find("［ゆうこ　］　好きな色は？\n［みき　　］　［わからない］\n"), std::string::npos) << out;
  // The save keeps every marked line where it was; the first line is learnt as a greeting.
  std::string expected = Knowledge;
  const std::string greeting = "＠最初の挨拶\n　こんにちは\n";
  expected.insert(expected.find(greeting) + greeting.size(), "　孫が生まれました\n");
  EXPECT_EQ(ReadAll(dir_ / "miki.dat"), expected);
}

TEST_F(DictionaryTest, WithoutADictionaryThePartnerSaysSoOnceAndTalksAsWithoutIt) {
  const std::string out =
      Run("ゆうこ\n1\nn\n孫が生まれました\nばいばい\nn\n1\nn\n孫が生まれました\nばいばい\ny\n", "MECABRC=/nonexistent");
  ASSERT_EQ(status_, 0) << err_;
  const std::size_t notice = err_.find(DictionaryNotice);
  ASSERT_NE(notice, std::string::npos) << err_;
  EXPECT_EQ(err_.find(DictionaryNotice, notice + 1), std::string::npos) << "told once: " << err_;
  // By character class, the main keyword is 孫.
  EXPECT_NE(out.find("［ゆうこ　］　孫が生まれました\n［みき　　］　［孫］\n"), std::string::npos) << out;
  EXPECT_EQ(ReadAll(dir_ / "miki.dat"), Knowledge);
}

// In a duet a partner whose file asks for the dictionary reads the other's lines with
// it, as it reads a user's; with none to open, that is said once and both talk on.
TEST_F(DictionaryTest, ADuetReadsTheOtherPartnersLinesWithTheDictionary) {
  std::ofstream(dir_ / "namelist.dat", std::ios::binary) << "みき,miki.dat\nたろう,taro.dat\n";
  std::ofstream(dir_ / "taro.dat", std::ios::binary) << "＠最初の挨拶\n　やあ\nこんにちは\n　孫が生まれました\n";
  const std::string arguments = "' --duet 2 1 --turns 2 --seed 5 > '";
  const auto duet = [&](const std::string& environment) {
    const std::string command = environment + " '" + PECHARIN_TERM_PROGRAM + "' --dir '" + dir_.string() +
                                arguments + (dir_ / "out.txt").string() + "' 2> '" + (dir_ / "err.txt").string() + "'";
    status_ = std::system(command.c_str());
    err_ = ReadAll(dir_ / "err.txt");
    return ReadAll(dir_ / "out.txt");
  };
  const std::string heard = "［たろう　］　孫が生まれました\n";

  const std::string withWords = duet("");
  EXPECT_EQ(status_, 0) << err_;
  EXPECT_EQ(err_, "");
  EXPECT_NE(withWords.find(heard + "［みき　　］　［おめでとう］\n"), std::string::npos) << withWords;

  const std::string without = duet("MECABRC=/nonexistent");
  EXPECT_EQ(status_, 0) << err_;
  EXPECT_EQ(err_.find(DictionaryNotice), err_.rfind(DictionaryNotice)) << err_;
  EXPECT_NE(err_.find(DictionaryNotice), std::string::npos) << err_;
  EXPECT_NE(without.find(heard + "［みき　　］　［孫］\n"), std::string::npos) << without;
}

}  // namespace
}  // namespace pecharin::term
