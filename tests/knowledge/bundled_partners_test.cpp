// SPDX-License-Identifier: MIT
// The bundled partners keep the shape a conversation relies on: room left for what a
// user teaches, replies that fit the reply box, enough parries, the partner's own
// wording for its questions and quotes. A file that reads words with a dictionary also
// keeps its marked lines (after an empty line under a category) sound: known marks,
// stance replies that fit the box, a plain reply to fall back on, parries for the
// stances that need them most, and no other name that reaches two categories.
#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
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

// One category of a bundled file: its plain replies, and the lines after the empty
// line that ends them, each split into its mark and the rest.
struct Category {
  std::vector<std::string> replies;
  std::vector<std::pair<std::string, std::string>> marked;
};

constexpr const char* OtherNamesMark = "【別名】";
constexpr const char* StanceMarks[] = {"【質問】", "【良い知らせ】", "【悪い知らせ】",
                                       "【否定】", "【予定】", "【挨拶】"};

// The mark at the front of a marked line, or "" when it has none the notation knows.
std::string MarkOf(const std::string& line) {
  if (line.rfind(OtherNamesMark, 0) == 0) return OtherNamesMark;
  for (const char* mark : StanceMarks)
    if (line.rfind(mark, 0) == 0) return mark;
  return "";
}

// Category name → its replies. An empty line ends the plain replies of the category
// above it; the response lines after it are that category's marked lines.
std::map<std::string, Category> Categories(const std::filesystem::path& path) {
  const std::string marker = "\u3000";
  std::map<std::string, Category> categories;
  std::string current;
  bool afterEmptyLine = false;
  for (const std::string& line : Utf8Lines(path)) {
    if (line.empty()) {
      afterEmptyLine = true;
    } else if (line.rfind(marker, 0) == 0) {
      const std::string response = line.substr(marker.size());
      if (afterEmptyLine) {
        const std::string mark = MarkOf(response);
        categories[current].marked.emplace_back(mark, response.substr(mark.size()));
      } else {
        categories[current].replies.push_back(response);
      }
    } else {
      current = line;
      categories[current];
      afterEmptyLine = false;
    }
  }
  return categories;
}

bool ReadsWithDictionary(const std::map<std::string, Category>& categories) {
  const auto way = categories.find("＠言葉の探しかた");
  if (way == categories.end()) return false;
  for (const std::string& reply : way->second.replies)
    if (reply == "辞書") return true;
  return false;
}

std::vector<std::string> SplitNames(const std::string& list) {
  const std::string comma = "、";
  std::vector<std::string> names;
  for (std::size_t from = 0;;) {
    const std::size_t at = list.find(comma, from);
    names.push_back(list.substr(from, at - from));
    if (at == std::string::npos) return names;
    from = at + comma.size();
  }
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
    for (const auto& [name, category] : categories) {
      SCOPED_TRACE(name);
      const std::vector<std::string>& replies = category.replies;
      EXPECT_FALSE(replies.empty());
      if (name.rfind("＠", 0) != 0 && replies.size() < 3) ++fewReplyWords;
      // The tags that say how to look a line up hold lists of words, never shown.
      const bool wordLists = name == "＠言葉の探しかた" || name == "＠後回し" || name == "＠優先";
      for (const std::string& reply : replies) {
        if (wordLists) continue;
        EXPECT_LE(Chars(reply), MaxReplyChars) << reply;
      }
      for (const auto& [mark, rest] : category.marked) {
        EXPECT_FALSE(mark.empty()) << "a line after the empty line without a known mark: " << rest;
        EXPECT_FALSE(rest.empty()) << mark;
        // Other names and the news words under ＠言葉の探しかた are lists, never shown.
        if (mark == OtherNamesMark || wordLists) continue;
        EXPECT_LE(Chars(rest), MaxReplyChars) << mark << rest;
      }
    }
    EXPECT_LE(fewReplyWords, MaxFewReplyWords);
    for (const char* tag : {"＠最初の挨拶", "＠最後の挨拶", "＠空文", "＠繰り返し", "＠言葉の探しかた"}) {
      EXPECT_TRUE(categories.count(tag)) << tag;
    }
    const std::size_t parries = categories.count("＠受け流し") ? categories.at("＠受け流し").replies.size() : 0;
    EXPECT_GE(parries, 15u);
    EXPECT_LE(parries, 20u);
    for (const char* tag : {"＠質問", "＠引用"}) {
      ASSERT_TRUE(categories.count(tag)) << tag;
      for (const std::string& wording : categories.at(tag).replies)
        EXPECT_NE(wording.find("＊"), std::string::npos) << wording;
    }
    if (!ReadsWithDictionary(categories)) {
      for (const auto& [name, category] : categories)
        EXPECT_TRUE(category.marked.empty()) << name << ": marked lines a file without 辞書 never reads";
      continue;
    }
    // After bad news a parry is sympathy, after good news joy, after a question an
    // honest "I don't know": the plain parries cannot say all three.
    std::map<std::string, int> stanceParries;
    if (categories.count("＠受け流し"))
      for (const auto& [mark, rest] : categories.at("＠受け流し").marked) ++stanceParries[mark];
    for (const char* mark : {"【悪い知らせ】", "【良い知らせ】", "【質問】"})
      EXPECT_GE(stanceParries[mark], 2) << mark;
    // A word that two categories name would reach whichever the program met first.
    std::map<std::string, std::string> owner;
    for (const auto& [name, category] : categories) {
      if (name.rfind("＠", 0) == 0) continue;
      std::vector<std::string> names{name};
      for (const auto& [mark, rest] : category.marked)
        if (mark == OtherNamesMark)
          for (const std::string& other : SplitNames(rest)) names.push_back(other);
      for (const std::string& word : names) {
        EXPECT_FALSE(word.empty()) << name;
        const auto [at, fresh] = owner.emplace(word, name);
        EXPECT_TRUE(fresh || at->second == name) << word << " names " << at->second << " and " << name;
      }
    }
  }
}

}  // namespace
}  // namespace pecharin::knowledge
