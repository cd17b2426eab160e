// SPDX-License-Identifier: MIT
// The bundled partners keep the shape a conversation relies on: room left for what a
// user teaches, replies that fit the reply box, enough parries, the partner's own
// wording for its questions and quotes.
#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::Utf8;

// At most this many categories, so that a hundred rows of the 500 stay free: learning
// under a new word needs a free row.
constexpr std::size_t MaxBundledCategories = 400;
// The reply box shows about this many full-width characters on one line.
constexpr std::size_t MaxReplyChars = 30;
// Word categories with fewer than three replies: only the handful the partner asks about.
constexpr int MaxFewReplyWords = 8;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> Utf8Lines(const std::filesystem::path& path) {
  const std::string bytes = ReadBytes(path);
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < bytes.size();) {
    std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(Utf8(bytes.substr(from, end - from)));
    from = end + 2;
  }
  return lines;
}

std::size_t Chars(const std::string& utf8) {
  std::size_t count = 0;
  for (const unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
  return count;
}

// Category name → its replies, in file order of first appearance.
std::map<std::string, std::vector<std::string>> Categories(const std::filesystem::path& path) {
  const std::string marker = "\u3000";
  std::map<std::string, std::vector<std::string>> categories;
  std::string current;
  for (const std::string& line : Utf8Lines(path)) {
    if (line.rfind(marker, 0) == 0) {
      categories[current].push_back(line.substr(marker.size()));
    } else {
      current = line;
      categories[current];
    }
  }
  return categories;
}

std::vector<std::filesystem::path> BundledPartnerFiles() {
  const std::filesystem::path data = std::filesystem::path(PECHARIN_SOURCE_DIR) / "data";
  std::vector<std::filesystem::path> files;
  for (const std::string& line : Utf8Lines(data / "namelist.dat")) {
    const std::size_t comma = line.find(',');
    if (comma != std::string::npos) files.push_back(data / line.substr(comma + 1));
  }
  return files;
}

TEST(BundledPartnersTest, KeepRoomToLearnRepliesThatFitAndTheirOwnWording) {
  const std::vector<std::filesystem::path> files = BundledPartnerFiles();
  ASSERT_EQ(files.size(), 3u);
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto categories = Categories(file);
    EXPECT_LE(categories.size(), MaxBundledCategories);
    int fewReplyWords = 0;
    for (const auto& [name, replies] : categories) {
      SCOPED_TRACE(name);
      EXPECT_FALSE(replies.empty());
      if (name.rfind("＠", 0) != 0 && replies.size() < 3) ++fewReplyWords;
      // The tags that say how to look a line up hold lists of words, never shown.
      const bool wordLists = name == "＠言葉の探しかた" || name == "＠後回し" || name == "＠優先";
      for (const std::string& reply : replies) {
        if (wordLists) continue;
        EXPECT_LE(Chars(reply), MaxReplyChars) << reply;
      }
    }
    EXPECT_LE(fewReplyWords, MaxFewReplyWords);
    for (const char* tag : {"＠最初の挨拶", "＠最後の挨拶", "＠空文", "＠繰り返し", "＠言葉の探しかた"}) {
      EXPECT_TRUE(categories.count(tag)) << tag;
    }
    const std::size_t parries = categories.count("＠受け流し") ? categories.at("＠受け流し").size() : 0;
    EXPECT_GE(parries, 15u);
    EXPECT_LE(parries, 20u);
    for (const char* tag : {"＠質問", "＠引用"}) {
      ASSERT_TRUE(categories.count(tag)) << tag;
      for (const std::string& wording : categories.at(tag))
        EXPECT_NE(wording.find("＊"), std::string::npos) << wording;
    }
  }
}

}  // namespace
}  // namespace pecharin::knowledge
