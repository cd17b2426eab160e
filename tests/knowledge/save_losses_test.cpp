// SPDX-License-Identifier: MIT
// What a save cannot keep is never dropped without a word: the lines a merge has no
// room for, the lines a load skipped, a file emptied meanwhile, a text file taken
// for binary data.

#include "knowledge/knowledge_file.h"

#include <gtest/gtest.h>

#include "knowledge/knowledge_check.h"
#include "knowledge/store.h"
#include "program/file_codec.h"
#include "program/session.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/program_driver.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::ReadBytes;
using test::Sjis;
using test::TempDir;
using test::Utf8;
using test::WriteBytes;

// The lines in code page 932, each ended with CR LF.
std::string File(const std::vector<std::string>& utf8Lines) {
  std::string out;
  for (const std::string& line : utf8Lines) out += Sjis(line) + "\r\n";
  return out;
}

// A category line and its responses その1, その2 and so on.
std::vector<std::string> Category(const std::string& name, int responses) {
  std::vector<std::string> lines{name};
  for (int i = 1; i <= responses; ++i) lines.push_back("　" + name + "その" + std::to_string(i));
  return lines;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Categories 話題1 to 話題n, of one response each.
std::vector<std::string> Categories(int n) {
  std::vector<std::string> lines;
  for (int c = 1; c <= n; ++c) lines = Join(lines, Category("話題" + std::to_string(c), 1));
  return lines;
}

class SaveLossesTest : public ::testing::Test {
 protected:
  void Load() { test::LoadShown(file, store, path, ui); }
  bool Save() { return test::SaveShown(file, store, path, ui); }
  void Learn(const std::string& keyword, const std::string& sentence) {
    ASSERT_GT(store.LearnResponse(Sjis(keyword), Sjis(sentence)), 0);
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> shown;
    for (const std::string& notice : ui.notices) shown.push_back(Utf8(notice));
    return shown;
  }

  TempDir dir;
  const std::string path = dir.File("k.dat");
  KnowledgeBase store;
  program::FileCodec codec;
  KnowledgeFile file{FileOps(), &codec};
  test::ScriptedUi ui;
};

// Another program filled the category or the table meanwhile: the line that no longer
// fits is named with the reason, the save reports it, and every other line is kept.
TEST_F(SaveLossesTest, ALearntLineTheMergeHasNoRoomForIsNamedAndTheSaveFails) {
  struct Case {
    const char* name;
    std::vector<std::string> other;  // what the other program saved
    const char* keyword;
    const char* notice;
  };
  const Case cases[] = {
      {"the category is full", Join(Category("犬", 29), {"猫", "　にゃー"}), "犬",
       "知識ファイルがいっぱいになっていたので、覚えたことのうち次のものは保存できませんでした："
       "「犬」の「犬はかわいい」（この言葉の返事は 29 個でいっぱいです）"},
      {"the table is full", Join({"猫", "　にゃー"}, Categories(MaxCategory - 1)), "鳥",
       "知識ファイルがいっぱいになっていたので、覚えたことのうち次のものは保存できませんでした："
       "「鳥」の「鳥はかわいい」（カテゴリが 500 個でいっぱいです）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, File({"犬", "　わん", "猫", "　にゃー"}));
    Load();
    Learn(c.keyword, std::string(c.keyword) + "はかわいい");
    Learn("猫", "猫もかわいい");
    WriteBytes(path, File(c.other));
    ui.notices.clear();

    EXPECT_FALSE(Save()) << "not all that was learnt is saved";
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    const std::string saved = Utf8(ReadBytes(path));
    EXPECT_EQ(saved.find("はかわいい"), std::string::npos);
    EXPECT_NE(saved.find("　猫もかわいい\r\n"), std::string::npos) << "what fits is kept";
    for (const std::string& line : c.other) EXPECT_NE(saved.find(line + "\r\n"), std::string::npos) << line;
  }
}

// Emptied by something else during the conversation, the file holds nothing to merge
// with: the whole store is written, as for a missing file.
TEST_F(SaveLossesTest, AFileEmptiedMeanwhileGetsTheWholeStore) {
  const std::string old = File({"犬", "　わん", "猫", "　にゃー"});
  // Every way a user empties a file: truncated, `echo > file`, an editor's line end,
  // blanks, a byte-order mark left alone.
  for (const char* emptied : {"", "\n", "\r\n", " \r\n\t\n", "\xEF\xBB\xBF", "\xEF\xBB\xBF\n"}) {
    SCOPED_TRACE(testing::PrintToString(emptied));
    WriteBytes(path, old);
    Load();
    Learn("鳥", "ぴよ");
    WriteBytes(path, emptied);
    EXPECT_TRUE(Save());
    EXPECT_EQ(ReadBytes(path), old + File({"鳥", "　ぴよ"}));
  }
}

// A load skips what does not fit the format or the table; before the save that drops
// it, the file is kept beside it as it was, and the notice names the copy.
TEST_F(SaveLossesTest, WhatTheLoadSkippedIsKeptInABackupBeforeTheSaveDropsIt) {
  const std::string good = File({"犬", "　わん", "猫", "　にゃー"});
  // Text enough to tell the file for text, and 60 % of bytes of every value after it.
  const std::string text = File(Categories(400));
  std::string binary;
  for (std::size_t i = 0; i < text.size() * 3 / 2; ++i)
    binary.push_back(static_cast<char>((i * 97 + 13) % 256));
  struct Case {
    const char* name;
    std::string bytes;
    const char* keyword = "鳥";
  };
  const Case cases[] = {
      {"an appended UTF-8 block", good + "\xE9\xB3\xA5\r\n\xE3\x80\x80\xE3\x81\xB4\xE3\x82\x88\r\n"},
      {"an appended EUC-JP block", good + "\xC4\xBB\r\n\xA1\xA1\xA4\xD4\xA4\xE8\r\n"},
      {"replies indented with ASCII spaces", good + File({"鳥", "  ぴよ", "  ちゅん"})},
      {"a binary tail", text + binary},
      {"categories past 500", File(Categories(MaxCategory + 1)), "話題1"},
      {"replies past 29", File(Category("犬", 31))},
      {"replies before the first category", File(Join({"　迷子の返事"}, Category("犬", 1)))},
      {"a category of tag lines without replies", File({"＠最初の挨拶", "＠空文"})},
      {"a UTF-8 file with replies before the first category", "　迷子の返事\n犬\n　わん\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.File("k.dat.bak"));
    WriteBytes(path, c.bytes);
    Load();
    EXPECT_TRUE(ui.notices.empty()) << "a text file is read: " << Utf8(ui.notices.front());
    Learn(c.keyword, "ぴよぴよ");
    ui.notices.clear();

    EXPECT_TRUE(Save());
    EXPECT_TRUE(ReadBytes(dir.File("k.dat.bak")) == c.bytes);
    EXPECT_EQ(Notices(),
              std::vector<std::string>{"この相手の知識ファイルには読み込めなかった行があり、保存すると消える"
                                       "ので、保存の前のファイルを「k.dat.bak」として残しました"});
    const std::string saved = ReadBytes(path);
    EXPECT_TRUE(Utf8(saved).find("　ぴよぴよ\r\n") != std::string::npos ||
                saved.find("　ぴよぴよ\n") != std::string::npos)
        << saved;

    // The next save drops nothing more: no notice, and the backup stays as it is.
    Load();
    Learn(c.keyword, "ちゅんちゅん");
    ui.notices.clear();
    EXPECT_TRUE(Save());
    EXPECT_TRUE(ui.notices.empty());
    EXPECT_TRUE(ReadBytes(dir.File("k.dat.bak")) == c.bytes);
  }
}

// The same losses again (the old file put back) find their backup made; other losses
// get a backup of their own, and no backup is ever written over.
TEST_F(SaveLossesTest, ABackupIsMadeOnceAndNeverWrittenOver) {
  const std::string first = File({"　迷子の返事", "犬", "　わん"});
  const std::string second = File({"　もうひとつの迷子", "犬", "　わん"});
  for (const std::string& bytes : {first, first, second, second}) {
    WriteBytes(path, bytes);
    Load();
    Learn("鳥", "ぴよ");
    EXPECT_TRUE(Save());
  }
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"k.dat", "k.dat.bak", "k.dat.bak2"}));
  EXPECT_EQ(ReadBytes(dir.File("k.dat.bak")), first);
  EXPECT_EQ(ReadBytes(dir.File("k.dat.bak2")), second);
}

// A link that leads nowhere under the backup's name is not written through: the next
// name takes the backup.
TEST_F(SaveLossesTest, ALinkToNothingUnderTheBackupsNameIsPassedBy) {
  const std::string bytes = File({"　迷子の返事", "犬", "　わん"});
  WriteBytes(path, bytes);
  std::filesystem::create_symlink(dir.File("nowhere"), dir.File("k.dat.bak"));
  Load();
  Learn("鳥", "ぴよ");
  EXPECT_TRUE(Save());
  EXPECT_EQ(ReadBytes(dir.File("k.dat.bak2")), bytes);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("k.dat.bak")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}

// A file that keeps every line gets no backup, also when a merge reads it anew.
TEST_F(SaveLossesTest, AFileThatLosesNothingGetsNoBackup) {
  WriteBytes(path, File({"犬", "　わん"}));
  Load();
  Learn("鳥", "ぴよ");
  WriteBytes(path, File({"犬", "　わん", "　くーん"}));
  EXPECT_TRUE(Save());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"k.dat"});
  EXPECT_TRUE(ui.notices.empty());
}

// Text is told from binary data by its bytes, never by what the store keeps of it.
TEST_F(SaveLossesTest, ATextFileIsNeverRefusedAsNotText) {
  const std::string tags = File({"＠最初の挨拶", "＠最後の挨拶", "＠受け流し", "＠繰り返し", "＠空文"});
  EXPECT_EQ(file.Load(path, store), LoadResult::Missing);
  WriteBytes(path, tags);
  EXPECT_EQ(file.Load(path, store), LoadResult::Read);
  const KnowledgeCheck check = CheckKnowledge(tags, codec);
  ASSERT_FALSE(check.findings.empty());
  for (const Finding& finding : check.findings) EXPECT_NE(finding.kind, FindingKind::NotKnowledgeText);

  // Binary data and UTF-16 are refused all the same.
  std::string png("\x89PNG\r\n\x1A\n", 8);
  png.append(std::string(64, '\0'));
  std::mt19937 generator(5);
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>(generator() & 0xFF));
  const std::string utf16 = std::string("\xFF\xFE\x42\x30\x44\x30", 6);
  for (const std::string& bytes : {png, noise, utf16, std::string("\x1A\x02\x03\x04", 4)}) {
    WriteBytes(path, bytes);
    EXPECT_EQ(file.Load(path, store), LoadResult::NotText);
    EXPECT_EQ(CheckKnowledge(bytes, codec).findings.front().kind, FindingKind::NotKnowledgeText);
  }
}

// What a save writes is read back, never refused as binary data: rather no save.
TEST_F(SaveLossesTest, ASaveNeverWritesWhatTheNextLoadWouldRefuse) {
  const std::string old = File({"犬", "　わん"});
  WriteBytes(path, old);
  Load();
  ASSERT_GT(store.AddResponse(Sjis("犬"), std::string(40, '\x01')), 0);
  EXPECT_FALSE(Save());
  EXPECT_EQ(ReadBytes(path), old);
}

}  // namespace
}  // namespace pecharin::knowledge
