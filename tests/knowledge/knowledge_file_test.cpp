// SPDX-License-Identifier: MIT
#include "knowledge/knowledge_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "knowledge/atomic_file.h"
#include "knowledge/store.h"
#include "program/file_codec.h"
#include "program/session.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/program_driver.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "tests/support/store_rows.h"
#include "text/limits.h"
#include "text/sjis.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::ReadBytes;
using test::Row;
using test::Rows;
using test::Sjis;
using test::TempDir;
using test::Utf8;
using test::WriteBytes;

const std::string Marker = Sjis("　");
const std::string LoadEvents[] = {"status:知識ファイルを読み込み中です", "hidestatus:"};

Row R(std::initializer_list<const char*> utf8) {
  Row row;
  for (const char* cell : utf8) row.push_back(Sjis(cell));
  return row;
}

std::string Show(const std::vector<Row>& rows) {
  std::string out;
  for (const Row& row : rows) {
    for (const std::string& cell : row) out.append("[").append(Utf8(cell)).append("]");
    out += "\n";
  }
  return out;
}

std::string File(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Fills the store as the loader must, one AddResponse per offered response line.
void ReferenceLoad(KnowledgeBase& store, const std::vector<std::string>& lines) {
  store.Clear();
  std::string current;
  int offered = 0;
  for (const std::string& line : lines) {
    if (!text::StartsWithChars(line, Marker)) {
      current = line;
      offered = 0;
    } else if (!current.empty() && offered < MaxColumn) {
      store.AddResponse(current, text::CharsFrom(line, 1));
      ++offered;
    }
  }
}

// A store of 500 categories with 29 responses of 20 to 40 characters each.
void FillFullTable(KnowledgeBase& store, const std::string& flavour) {
  store.Clear();
  const std::string body = Sjis("今日はとても良い天気なので散歩に出かけたいと思いますがどうでしょう");
  for (int c = 1; c <= MaxCategory; ++c) {
    const std::string name = Sjis("話題") + std::to_string(c);
    for (int r = 1; r < MaxColumn; ++r) {
      const std::size_t chars = 20 + static_cast<std::size_t>((c * 7 + r * 3) % 21);
      store.AddResponse(name, flavour + std::to_string(r) + std::string(text::FirstChars(body, chars)));
    }
  }
}

// The system calls the next save writes and flushes with.
ssize_t (*FileWriteCall)(int, const void*, std::size_t) = ::write;
int (*FileSyncCall)(int) = ::fsync;

// The fault seam: a disk that takes BytesLeft more bytes, a write that makes no
// progress, one that trickles a few bytes at a time, and a device that fails to flush.
std::size_t BytesLeft = 0;
bool Interrupted = false;

ssize_t FullDiskWrite(int fd, const void* buffer, std::size_t count) {
  if (BytesLeft == 0) {
    errno = ENOSPC;
    return -1;
  }
  const std::size_t taken = std::min(count, BytesLeft);
  BytesLeft -= taken;
  return ::write(fd, buffer, taken);
}

ssize_t StuckWrite(int, const void*, std::size_t) { return 0; }

ssize_t TrickleWrite(int fd, const void* buffer, std::size_t count) {
  if (!Interrupted) {
    Interrupted = true;
    errno = EINTR;
    return -1;
  }
  return ::write(fd, buffer, std::min<std::size_t>(count, 7));
}

int FailingSync(int) {
  errno = EIO;
  return -1;
}

class KnowledgeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the store held before must never show through.
    store.AddResponse("stale", "stale");
    store.Clear();
    ui.events.clear();
  }
  void TearDown() override {
    FileWriteCall = ::write;
    FileSyncCall = ::fsync;
  }

  // Through the program's load and save, which show the status and the notices.
  void Load(const std::string& path) {
    knowledgePath = path;
    test::LoadShown(file, store, path, ui);
  }
  bool Save(const std::string& path) {
    knowledgePath = path;
    file.SetFileOps(FileOps{FileWriteCall, FileSyncCall});
    return test::SaveShown(file, store, path, ui);
  }
  // A save to the file loaded last.
  bool SaveKnowledge() { return Save(knowledgePath); }
  // A line learnt in the conversation, which a save would write.
  void LearnSomething() { store.AddResponse(Sjis("新しい言葉"), Sjis("覚えたこと")); }

  KnowledgeBase store;
  program::FileCodec codec;
  KnowledgeFile file{FileOps(), &codec};
  std::string knowledgePath;
  test::ScriptedUi ui;
  TempDir dir;
};

TEST_F(KnowledgeFileTest, LoadsEachKindOfLine) {
  std::vector<Row> thirtyOne{R({"カレー"})};
  for (int i = 1; i <= 29; ++i)
    thirtyOne[0].push_back(Sjis("返事") + (i < 10 ? "0" : "") + std::to_string(i));

  struct Case {
    const char* fixture;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases = {
      {"responses_before_first_category.dat", {R({"＠受け流し", "はいはい"})}},
      {"thirty_one_responses_in_one_block.dat", thirtyOne},
      {"empty_category_line_skips_responses.dat", {R({"犬", "わん"}), R({"猫", "にゃー"})}},
      {"one_name_in_two_blocks.dat", {R({"犬", "わん", "ばう", "くーん"}), R({"猫", "にゃー"})}},
      {"duplicate_responses.dat", {R({"＠空文", "黙ってないで"})}},
      // Nothing for an existing category; a new one comes into being without responses.
      {"marker_only_lines.dat", {R({"犬", "わん"}), R({"猫"})}},
      {"half_width_space_is_not_the_marker.dat", {R({" 犬", "わん"})}},
      {"lf_only_line_ends.dat", {R({"犬", "わん", "ばう"}), R({"猫", "にゃー"})}},
      {"last_line_without_line_end.dat", {R({"犬", "わん"}), R({"猫", "にゃー"})}},
      {"empty.dat", {}},
      // A lone lead byte, and one before the invalid trail byte 0x7F, are category
      // lines; NULs and a lead byte before CR LF are kept as they are.
      {"malformed_bytes.dat",
       {{std::string("\x81"), Sjis("応答")},
        {std::string("\x81\x7F"), Sjis("応答２")},
        {Sjis("犬") + std::string(1, '\0') + Sjis("猫"), Sjis("わ") + std::string(1, '\0') + Sjis("ん"),
         std::string("\x82")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    ui.events.clear();
    Load(std::string(PECHARIN_FIXTURE_DIR) + "/" + c.fixture);
    EXPECT_EQ(Rows(store), c.rows) << Show(Rows(store));
    EXPECT_EQ(ui.events, std::vector<std::string>(std::begin(LoadEvents), std::end(LoadEvents)));
  }
}

TEST_F(KnowledgeFileTest, BlocksOfOneNameShareTheCapOf29) {
  std::vector<std::string> lines{Sjis("犬")};
  for (int i = 1; i <= 20; ++i) lines.push_back(Marker + "a" + std::to_string(i));
  lines.push_back(Sjis("猫"));
  lines.push_back(Marker + "x");
  // The counter starts again in a new block; the category still holds no more than 29.
  lines.push_back(Sjis("犬"));
  for (int i = 1; i <= 30; ++i) lines.push_back(Marker + "b" + std::to_string(i));
  WriteBytes(dir.File("k.dat"), File(lines));
  Load(dir.File("k.dat"));

  ASSERT_EQ(store.CategoryCount(), 2);
  EXPECT_EQ(store.CountResponses(1), 29);
  EXPECT_EQ(store.Response(1, 20), "a20");
  EXPECT_EQ(store.Response(1, 21), "b1");
  EXPECT_EQ(store.Response(1, 29), "b9");
  EXPECT_EQ(store.Response(1, 30), "");
}

TEST_F(KnowledgeFileTest, LoadGivesWhatAddResponsePerLineGives) {
  // Many blocks over 700 names fill the table past its 500 categories, with
  // repeated names, duplicates, marker-only lines, long blocks and empty names.
  std::mt19937 random(12345);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<std::string> lines{Marker + "orphan"};
  for (int block = 0; block < 3000; ++block) {
    const int kind = pick(20);
    lines.push_back(kind == 0 ? std::string() : Sjis("名前") + std::to_string(pick(700)));
    const int responses = kind == 1 ? 35 : pick(8);
    for (int r = 0; r < responses; ++r) {
      const int text = pick(45);
      lines.push_back(Marker + (text == 0 ? std::string() : Sjis("返事") + std::to_string(text)));
    }
  }
  ReferenceLoad(store, lines);
  ASSERT_EQ(store.CategoryCount(), MaxCategory);
  const std::vector<Row> expected = Rows(store);

  store.AddResponse("stale", "stale");
  WriteBytes(dir.File("k.dat"), File(lines));
  Load(dir.File("k.dat"));
  EXPECT_TRUE(Rows(store) == expected);
}

TEST_F(KnowledgeFileTest, UnreadablePathGivesTheDefaultSet) {
  std::filesystem::create_directory(dir.File("folder.dat"));
  const std::string defaults =
      File({Sjis("＠受け流し"), Sjis("　はいはい"), Sjis("＠最初の挨拶"), Sjis("　こんにちは"),
            Sjis("＠別れの挨拶"), Sjis("　さようなら"), Sjis("＠繰り返し"), Sjis("　同じことばっかり"),
            Sjis("＠空文"), Sjis("　黙ってないで")});
  struct Case {
    const char* what;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"missing file", dir.File("missing.dat")},
      {"directory", dir.File("folder.dat")},
      {"missing directory", dir.File("nowhere/k.dat")},
      // Opens as a regular file, and its first read fails.
      {"file that cannot be read", "/proc/self/mem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.AddResponse("old", "row");
    ui.events.clear();
    Load(c.path);
    EXPECT_EQ(ui.events, std::vector<std::string>(std::begin(LoadEvents), std::end(LoadEvents)));
    ASSERT_EQ(store.CategoryCount(), 5);
    // Loading writes nothing; the first save creates the file, ten lines.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder.dat"});
    Save(dir.File("saved.dat"));
    EXPECT_EQ(ReadBytes(dir.File("saved.dat")), defaults);
    std::filesystem::remove(dir.File("saved.dat"));
  }
}

TEST_F(KnowledgeFileTest, SaveWritesCrLfLinesInRowOrder) {
  store.AddResponse(Sjis("犬"), Sjis("わん"));
  store.AddResponse(Sjis("犬"), Sjis("　ばう"));
  store.AddResponse(Sjis("猫"), "");
  store.AddResponse(Sjis("＠空文"), Sjis("黙ってないで"));
  ui.events.clear();
  Save(dir.File("k.dat"));

  EXPECT_EQ(ReadBytes(dir.File("k.dat")), File({Sjis("犬"), Sjis("　わん"), Sjis("　　ばう"), Sjis("猫"),
                                                Sjis("＠空文"), Sjis("　黙ってないで")}));
  EXPECT_EQ(ui.events, (std::vector<std::string>{"status:知識ファイルに保存中です", "hidestatus:"}));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"k.dat"});
}

TEST_F(KnowledgeFileTest, SaveThenLoadGivesTheSameRows) {
  FillFullTable(store, "A");
  store.AddResponse(std::string("\x81"), Sjis("　先頭に空白"));  // a lone lead byte as a name
  const std::vector<Row> saved = Rows(store);
  Save(dir.File("k.dat"));
  store.AddResponse("stale", "stale");
  store.Clear();
  Load(dir.File("k.dat"));
  EXPECT_TRUE(Rows(store) == saved);
}

TEST_F(KnowledgeFileTest, MarkerNamedCategoryStaysInMemoryButIsNotWritten) {
  store.AddResponse(Sjis("犬"), Sjis("わん"));
  store.AddResponse(Sjis("　猫"), Sjis("にゃー"));
  store.AddResponse(Sjis("鳥"), Sjis("ぴよ"));
  Save(dir.File("k.dat"));

  EXPECT_EQ(store.CategoryCount(), 3);
  EXPECT_EQ(ReadBytes(dir.File("k.dat")), File({Sjis("犬"), Sjis("　わん"), Sjis("鳥"), Sjis("　ぴよ")}));
  Load(dir.File("k.dat"));
  EXPECT_EQ(Rows(store), (std::vector<Row>{R({"犬", "わん"}), R({"鳥", "ぴよ"})}));
}

TEST_F(KnowledgeFileTest, MalformedBytesReadBackUnchanged) {
  const std::string fixture = std::string(PECHARIN_FIXTURE_DIR) + "/malformed_bytes.dat";
  Load(fixture);
  Save(dir.File("k.dat"));
  EXPECT_EQ(ReadBytes(dir.File("k.dat")), ReadBytes(fixture));
}

TEST_F(KnowledgeFileTest, FailedSaveLeavesEverythingAsItWas) {
  const std::string old = File({Sjis("古い"), Sjis("　中身")});
  struct Case {
    const char* what;
    void (*prepare)(const TempDir& dir, const std::string& old);
    std::string path;
    const char* cause;  // the line below the notice
  };
  const std::vector<Case> cases = {
      {"path is a non-empty directory",
       [](const TempDir& d, const std::string& o) {
         std::filesystem::create_directory(d.File("k.dat"));
         WriteBytes(d.File("k.dat/inside"), o);
       },
       "k.dat", "同じ名前のフォルダなどがあって、ファイルを置けません"},
      {"directory is missing", [](const TempDir&, const std::string&) {}, "missing/k.dat",
       "ファイルを置くフォルダがありません"},
      {"disk full at once",
       [](const TempDir& d, const std::string& o) {
         WriteBytes(d.File("k.dat"), o);
         BytesLeft = 0;
         FileWriteCall = FullDiskWrite;
       },
       "k.dat", "ディスクがいっぱいです"},
      {"disk full after one byte",
       [](const TempDir& d, const std::string& o) {
         WriteBytes(d.File("k.dat"), o);
         BytesLeft = 1;
         FileWriteCall = FullDiskWrite;
       },
       "k.dat", "ディスクがいっぱいです"},
      {"disk full near the end",
       [](const TempDir& d, const std::string& o) {
         WriteBytes(d.File("k.dat"), o);
         BytesLeft = 5000;
         FileWriteCall = FullDiskWrite;
       },
       "k.dat", "ディスクがいっぱいです"},
      {"write makes no progress",
       [](const TempDir& d, const std::string& o) {
         WriteBytes(d.File("k.dat"), o);
         FileWriteCall = StuckWrite;
       },
       "k.dat", "ディスクがいっぱいです"},
      {"flush to disk fails",
       [](const TempDir& d, const std::string& o) {
         WriteBytes(d.File("k.dat"), o);
         FileSyncCall = FailingSync;
       },
       "k.dat", "ファイルの読み書きでエラーが起きました（EIO）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir place;
    c.prepare(place, old);
    const std::vector<std::string> names = place.Names();
    store.Clear();
    for (int i = 0; i < 200; ++i)
      store.AddResponse(Sjis("新しい") + std::to_string(i), Sjis("中身は長めの文です"));
    const std::vector<Row> before = Rows(store);
    ui.events.clear();
    ui.notices.clear();

    Save(place.File(c.path));
    FileWriteCall = ::write;
    FileSyncCall = ::fsync;

    EXPECT_EQ(ui.events, (std::vector<std::string>{"status:知識ファイルに保存中です",
                                                   std::string("notice:知識保存/知識が保存できませんでした\n") + c.cause,
                                                   "hidestatus:"}));
    EXPECT_EQ(place.Names(), names) << "no temporary file is left";
    if (std::filesystem::is_regular_file(place.File("k.dat"))) {
      EXPECT_EQ(ReadBytes(place.File("k.dat")), old);
    }
    if (std::filesystem::is_directory(place.File("k.dat"))) {
      EXPECT_EQ(ReadBytes(place.File("k.dat/inside")), old);
    }
    EXPECT_TRUE(Rows(store) == before);
  }
}

TEST_F(KnowledgeFileTest, ShortAndInterruptedWritesStillSaveEverything) {
  FillFullTable(store, "A");
  Save(dir.File("whole.dat"));
  Interrupted = false;
  FileWriteCall = TrickleWrite;
  Save(dir.File("trickled.dat"));
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_TRUE(ReadBytes(dir.File("trickled.dat")) == ReadBytes(dir.File("whole.dat")));
}

TEST_F(KnowledgeFileTest, SaveKeepsPermissionsAndLinks) {
  store.AddResponse(Sjis("犬"), Sjis("わん"));
  WriteBytes(dir.File("old.dat"), "old");
  chmod(dir.File("old.dat").c_str(), 0640);
  Save(dir.File("old.dat"));
  struct stat info {};
  ASSERT_EQ(stat(dir.File("old.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  struct Case {
    mode_t umask;
    mode_t mode;
  };
  for (const Case c : {Case{022, 0644}, Case{077, 0600}}) {
    const mode_t previous = umask(c.umask);
    Save(dir.File("new" + std::to_string(c.umask) + ".dat"));
    umask(previous);
    ASSERT_EQ(stat(dir.File("new" + std::to_string(c.umask) + ".dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode) << "umask " << c.umask;
  }

  // A link to the knowledge file stays a link; the file it names gets the new text.
  std::filesystem::create_directory(dir.File("real"));
  WriteBytes(dir.File("real/k.dat"), "old");
  std::filesystem::create_symlink(dir.File("real/k.dat"), dir.File("link.dat"));
  Save(dir.File("link.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.dat")));
  EXPECT_EQ(ReadBytes(dir.File("real/k.dat")), File({Sjis("犬"), Sjis("　わん")}));
}

TEST_F(KnowledgeFileTest, SaveRemovesTemporaryFilesOfSavesThatWereKilled) {
  // A process that has ended: its pid names no one until the system reuses it.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string dead = ".pecharin-" + std::to_string(child) + "-1.tmp";
  const std::string live = ".pecharin-" + std::to_string(getppid()) + "-1.tmp";
  for (const std::string& name : {dead, live, std::string(".pecharin-x-1.tmp"), std::string("notes.tmp")}) {
    WriteBytes(dir.File(name), "left over");
    // As a killed save leaves its file: without permission bits.
    chmod(dir.File(name).c_str(), 0);
  }
  store.AddResponse(Sjis("犬"), Sjis("わん"));
  Save(dir.File("k.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir.File(dead)));
  EXPECT_TRUE(std::filesystem::exists(dir.File(live)));
  EXPECT_TRUE(std::filesystem::exists(dir.File(".pecharin-x-1.tmp")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("notes.tmp")));
}

TEST_F(KnowledgeFileTest, SaveKilledAtAnyPointLeavesOldOrNewWhole) {
  const std::string path = dir.File("k.dat");
  KnowledgeBase other;
  FillFullTable(other, "B");
  test::SaveShown(file, other, path, ui);
  const std::string contentB = ReadBytes(path);
  FillFullTable(store, "A");
  const auto start = std::chrono::steady_clock::now();
  Save(path);
  const auto saveTime = std::chrono::steady_clock::now() - start;
  const std::string contentA = ReadBytes(path);
  ASSERT_NE(contentA, contentB);

  // Kill points spread over about three saves, so that every stage gets hit.
  constexpr int Points = 16;
  int seenB = 0;
  for (int point = 0; point < Points; ++point) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (bool b = true;; b = !b) test::SaveShown(file, b ? other : store, path, ui);
    }
    std::this_thread::sleep_for(saveTime * 3 * point / Points);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string content = ReadBytes(path);
    EXPECT_TRUE(content == contentA || content == contentB)
        << "killed at point " << point << ", " << content.size() << " bytes";
    if (content == contentB) ++seenB;
  }
  RecordProperty("saves_seen_whole", seenB);
}

TEST_F(KnowledgeFileTest, BundledKnowledgeFilesReadBackUnchanged) {
  const std::filesystem::path data = std::filesystem::path(PECHARIN_SOURCE_DIR) / "data";
  int checked = 0;
  if (std::filesystem::is_directory(data)) {
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      const std::filesystem::path file = entry.path();
      if (file.extension() != ".dat" || file.filename() == "namelist.dat") continue;
      SCOPED_TRACE(file.filename().string());
      Load(file.string());
      EXPECT_GT(store.CategoryCount(), 0);
      Save(dir.File("copy.dat"));
      EXPECT_TRUE(ReadBytes(dir.File("copy.dat")) == ReadBytes(file.string()));
      ++checked;
    }
  }
  if (checked == 0) GTEST_SKIP() << "data/ holds no knowledge file yet";
}

// Files that are not knowledge files in Shift-JIS or UTF-8: loading says so and
// talks with the default set; saving fails with its message and leaves the file as
// it was.
TEST_F(KnowledgeFileTest, AFileThatIsNotKnowledgeTextIsNeverSavedOver) {
  std::string binary("\x89PNG\r\n\x1A\n", 8);
  binary.append(std::string(4096, '\0'));
  // ＠最初の挨拶 / 　やっほ in UTF-16 LE: without the mark, hiragana are bytes below 0x80.
  const std::string utf16 = std::string("\x20\xFF\x00\x67\x1D\x52\x6E\x30\x28\x63\x36\x62\r\0\n\0", 16) +
                            std::string("\x00\x30\x84\x30\x63\x30\x7B\x30\r\0\n\0", 12);
  struct Case {
    const char* name;
    std::string bytes;
    const char* notice;
  };
  const std::vector<Case> cases = {
      {"UTF-16 with a byte-order mark", "\xFF\xFE" + utf16,
       "この相手の知識ファイルは Shift-JIS か UTF-8 のテキストではないので読み込めません。"
       "ファイルには手を付けず、既定の知識で話します（覚えたことは保存されません）"},
      {"UTF-16 without a byte-order mark", utf16, nullptr},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0c\0a\0t\0\r\0\n", 12), nullptr},
      {"binary", binary, nullptr},
      {"UTF-8 mark before binary", "\xEF\xBB\xBF" + binary, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("k.dat");
    WriteBytes(path, c.bytes);
    ui.notices.clear();
    Load(path);
    EXPECT_EQ(store.CategoryCount(), 5) << "the default set";
    ASSERT_EQ(ui.notices.size(), 1U);
    if (c.notice != nullptr) {
      EXPECT_EQ(Utf8(ui.notices[0]), c.notice);
    }
    LearnSomething();
    EXPECT_FALSE(SaveKnowledge());
    EXPECT_EQ(Utf8(ui.notices.back()), "知識が保存できませんでした\n読み込めなかったファイルなので、上書きしません");
    EXPECT_TRUE(ReadBytes(path) == c.bytes);
  }
}

// The UTF-8 lines of a knowledge file, each ended with the line end.
std::string Utf8File(const std::vector<std::string>& lines, const std::string& lineEnd, bool bom) {
  std::string out = bom ? "\xEF\xBB\xBF" : "";
  for (const std::string& line : lines) out += line + lineEnd;
  return out;
}

// A file in UTF-8 is read, and saved in UTF-8 with its mark and its line ends: every
// line the engine kept stays byte for byte, with the characters code page 932 lacks.
TEST_F(KnowledgeFileTest, AUtf8FileKeepsItsEncodingLineEndsAndEveryUntouchedByte) {
  const std::vector<std::string> lines = {"＠最初の挨拶", "　こんにちは😀", "　𠮷野家でね",
                                          "犬",           "　わん〜",      "　ばう−‖"};
  struct Case {
    const char* name;
    bool bom;
    const char* lineEnd;
  };
  const Case cases[] = {
      {"with the mark, CR LF", true, "\r\n"},
      {"with the mark, LF", true, "\n"},
      {"without the mark, CR LF", false, "\r\n"},
      {"without the mark, LF", false, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("k.dat");
    WriteBytes(path, Utf8File(lines, c.lineEnd, c.bom));
    ui.notices.clear();
    Load(path);
    EXPECT_TRUE(ui.notices.empty());
    EXPECT_EQ(file.Encoding(), c.bom ? FileEncoding::Utf8WithBom : FileEncoding::Utf8);
    EXPECT_EQ(Show(Rows(store)),
              Show({R({"＠最初の挨拶", "こんにちは〓", "〓野家でね"}), R({"犬", "わん～", "ばう－∥"})}));
    // Untouched, it saves as it was.
    ASSERT_TRUE(SaveKnowledge());
    EXPECT_EQ(ReadBytes(path), Utf8File(lines, c.lineEnd, c.bom));
    // Learnt lines go under their categories, in UTF-8 with the same line ends.
    store.AddResponse(Sjis("犬"), Sjis("くーん"));
    store.AddResponse(Sjis("猫"), Sjis("にゃー～"));
    ASSERT_TRUE(SaveKnowledge());
    EXPECT_EQ(ReadBytes(path), Utf8File({"＠最初の挨拶", "　こんにちは😀", "　𠮷野家でね", "犬", "　わん〜",
                                         "　ばう−‖", "　くーん", "猫", "　にゃー～"},
                                        c.lineEnd, c.bom));
  }
}

// What the conversation learnt from a typed line is written as it was typed: the
// store keeps the line's origin, the codec the spelling of that origin.
TEST_F(KnowledgeFileTest, ALearntLineIsWrittenToAUtf8FileAsItWasTyped) {
  const std::string path = dir.File("k.dat");
  WriteBytes(path, "犬\n　わん\n");
  Load(path);
  const std::string learnt = Sjis("〓野家の犬　〓～");
  codec.KeepSpelling(1, "𠮷野家の犬　👍〜");
  store.LearnResponse(Sjis("犬"), learnt, 1);
  ASSERT_TRUE(SaveKnowledge());
  EXPECT_EQ(ReadBytes(path), "犬\n　わん\n　𠮷野家の犬　👍〜\n");
  // A Shift-JIS file holds what code page 932 holds.
  WriteBytes(path, File({Sjis("犬"), Sjis("　わん")}));
  Load(path);
  store.LearnResponse(Sjis("犬"), learnt, 1);
  ASSERT_TRUE(SaveKnowledge());
  EXPECT_EQ(ReadBytes(path), File({Sjis("犬"), Sjis("　わん"), Sjis("　〓野家の犬　〓～")}));
}

// The origin, not the text, tells a line's spelling: two learnt lines that code page
// 932 cannot tell apart keep theirs, through another program's save meanwhile and
// the taking back of a line before them; a category made of a whole line keeps its.
TEST_F(KnowledgeFileTest, EachLearntLineIsSpeltByItsOrigin) {
  const std::string path = dir.File("k.dat");
  WriteBytes(path, "犬\n　わん\n");
  Load(path);
  codec.KeepSpelling(1, "𠮷だよ");
  codec.KeepSpelling(2, "😀だよ");
  codec.KeepSpelling(3, "😺");
  store.LearnResponse(Sjis("犬"), Sjis("ねこ"));
  store.LearnResponse(Sjis("犬"), Sjis("〓だよ"), 1);
  store.LearnResponse(Sjis("〓"), Sjis("〓だよ"), 2, 3);
  ASSERT_TRUE(store.TakeBack(0));
  WriteBytes(path, "犬\n　わん\n　くーん\n");
  ASSERT_TRUE(SaveKnowledge());
  EXPECT_EQ(ReadBytes(path), "犬\n　わん\n　くーん\n　𠮷だよ\n😺\n　😀だよ\n");
}

// Another program's save of a UTF-8 file meanwhile is merged, and the file stays UTF-8
// with the other program's lines as it wrote them.
TEST_F(KnowledgeFileTest, ASaveMergesWithWhatAnotherProgramSavedInUtf8) {
  const std::string path = dir.File("k.dat");
  WriteBytes(path, "\xEF\xBB\xBF犬\n　わん𠮷\n");
  Load(path);
  store.AddResponse(Sjis("犬"), Sjis("ばう"));
  store.AddResponse(Sjis("鳥"), Sjis("ぴよ"));
  WriteBytes(path, "\xEF\xBB\xBF犬\n　わん𠮷\n　くーん😀\n猫\n　にゃー\n");
  ASSERT_TRUE(SaveKnowledge());
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF犬\n　わん𠮷\n　くーん😀\n　ばう\n猫\n　にゃー\n鳥\n　ぴよ\n");
  // The other program wrote the file in Shift-JIS: the save follows it.
  store.AddResponse(Sjis("猫"), Sjis("みゃお"));
  WriteBytes(path, File({Sjis("犬"), Sjis("　わん")}));
  ASSERT_TRUE(SaveKnowledge());
  EXPECT_EQ(ReadBytes(path), File({Sjis("犬"), Sjis("　わん"), Sjis("猫"), Sjis("　みゃお")}));
}

TEST_F(KnowledgeFileTest, AFileOverTheSizeLimitIsRefusedWithoutReadingIt) {
  struct Case {
    const char* name;
    off_t size;
  };
  // A sparse file takes no room, however large it says it is.
  const std::vector<Case> cases = {
      {"one byte over the limit", static_cast<off_t>(text::MaxKnowledgeBytes) + 1},
      {"64 GiB", off_t{64} << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("big.dat");
    ASSERT_EQ(truncate(path.c_str(), 0) == 0 || errno == ENOENT, true);
    WriteBytes(path, Sjis("犬\r\n　わん\r\n"));
    ASSERT_EQ(truncate(path.c_str(), c.size), 0);
    ui.notices.clear();
    Load(path);
    EXPECT_EQ(store.CategoryCount(), 5) << "the default set";
    ASSERT_EQ(ui.notices.size(), 1U);
    EXPECT_NE(ui.notices[0].find("16 MB"), std::string::npos) << Utf8(ui.notices[0]);
    EXPECT_FALSE(SaveKnowledge());
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, c.size);
  }
}

// Line ends that grow to CR LF on saving count against the limit as well.
TEST_F(KnowledgeFileTest, AFileJustUnderTheLimitThatWouldGrowPastItIsRefused) {
  std::string lines;
  while (lines.size() + 4 <= text::MaxKnowledgeBytes)
    lines +=
        "a\n\x81\x40"
        "b\n";
  const std::string path = dir.File("k.dat");
  WriteBytes(path, lines);
  Load(path);
  EXPECT_EQ(ui.notices.size(), 1U);
  EXPECT_EQ(store.CategoryCount(), 5);
}

// The store refuses what would take it past the size limit, so a saved file can
// always be read back.
TEST_F(KnowledgeFileTest, WhatIsSavedStaysUnderTheSizeLimit) {
  // The longest line there is: a thousand double-byte characters.
  std::string line;
  for (std::size_t i = 0; i < text::MaxLineChars; ++i) line += Sjis("あ");
  int stored = 0;
  for (int c = 1; c <= MaxCategory; ++c) {
    for (int r = 1; r < MaxColumn; ++r) {
      if (store.AddResponse("k" + std::to_string(c), std::to_string(r) + line) > 0) ++stored;
    }
  }
  EXPECT_LE(store.StoredBytes(), text::MaxKnowledgeBytes);
  EXPECT_GT(store.StoredBytes(), text::MaxKnowledgeBytes - line.size() - 10);
  EXPECT_LT(stored, MaxCategory * (MaxColumn - 1));
  Save(dir.File("k.dat"));
  EXPECT_EQ(ReadBytes(dir.File("k.dat")).size(), store.StoredBytes());
  ui.notices.clear();
  Load(dir.File("k.dat"));
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(KnowledgeFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
  const std::string path = dir.File("k.dat");
  const std::string old = File({Sjis("犬"), Sjis("　わん")});
  for (const mode_t mode : {0444, 0400, 0000}) {
    SCOPED_TRACE(mode);
    WriteBytes(path, old);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    Load(path);
    LearnSomething();
    ui.notices.clear();
    // Root may write anything; the mode bits still decide, as the user set them.
    EXPECT_FALSE(SaveKnowledge());
    // Without any permission a user cannot read the file again before the save either.
    const char* cause = mode == 0000 && geteuid() != 0 ? "保存の前にファイルを読み直せませんでした"
                                                          : "書き込みが許されていません";
    EXPECT_EQ(ui.notices, std::vector<std::string>{Sjis(std::string("知識が保存できませんでした\n") + cause)});
    chmod(path.c_str(), 0600);
    EXPECT_TRUE(ReadBytes(path) == old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"k.dat"});
  }
}

// What another program saved in the meantime stays, and what this one learnt is
// added to it.
TEST_F(KnowledgeFileTest, ASaveKeepsWhatAnotherProgramSavedMeanwhile) {
  const std::string path = dir.File("k.dat");
  WriteBytes(path, File({Sjis("犬"), Sjis("　わん")}));
  Load(path);
  store.AddResponse(Sjis("犬"), Sjis("ばう"));
  store.AddResponse(Sjis("鳥"), Sjis("ぴよ"));
  // The other program learnt under the same word and under a new one.
  WriteBytes(path, File({Sjis("犬"), Sjis("　わん"), Sjis("　くーん"), Sjis("猫"), Sjis("　にゃー")}));
  EXPECT_TRUE(SaveKnowledge());
  EXPECT_EQ(ReadBytes(path), File({Sjis("犬"), Sjis("　わん"), Sjis("　くーん"), Sjis("　ばう"), Sjis("猫"),
                                   Sjis("　にゃー"), Sjis("鳥"), Sjis("　ぴよ")}));
  // Unchanged since this save, the file takes the store as it stands.
  store.AddResponse(Sjis("猫"), Sjis("みゃお"));
  EXPECT_TRUE(SaveKnowledge());
  EXPECT_EQ(ReadBytes(path), File({Sjis("犬"), Sjis("　わん"), Sjis("　くーん"), Sjis("　ばう"), Sjis("猫"),
                                   Sjis("　にゃー"), Sjis("　みゃお"), Sjis("鳥"), Sjis("　ぴよ")}));
}

TEST_F(KnowledgeFileTest, LoadingRemovesTheTemporaryFilesOfKilledSaves) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string stale = ".pecharin-" + std::to_string(child) + "-1.tmp";
  const std::string live = ".pecharin-" + std::to_string(getpid()) + "-1.tmp";
  WriteBytes(dir.File(stale), "half a save");
  WriteBytes(dir.File(live), "a save going on");
  // Both as a save leaves its file until it is complete: without permission bits.
  chmod(dir.File(stale).c_str(), 0);
  chmod(dir.File(live).c_str(), 0);
  WriteBytes(dir.File("k.dat"), File({Sjis("犬"), Sjis("　わん")}));
  Load(dir.File("k.dat"));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{live, "k.dat"}));
}

}  // namespace
}  // namespace pecharin::knowledge
