// SPDX-License-Identifier: MIT
// Faults of the world around a knowledge file: a folder that changes under a
// conversation, a disk without room, a save killed at any moment.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "knowledge/atomic_file.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/partner_list.h"
#include "knowledge/store.h"
#include "program/session.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/program_driver.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"
#include "tests/support/store_rows.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::ReadBytes;
using test::Row;
using test::Rows;
using test::Sjis;
using test::TempDir;
using test::WriteBytes;

// A failed save's notice, with its cause on the line below.
std::vector<std::string> SaveFailed(const std::string& cause) {
  return {"status:知識ファイルに保存中です", "notice:知識保存/知識が保存できませんでした\n" + cause, "hidestatus:"};
}
const std::vector<std::string> Saved{"status:知識ファイルに保存中です", "hidestatus:"};

// categories × responses different sentences of about 20 characters, marked with flavour.
void FillTable(KnowledgeBase& store, const std::string& flavour, int categories, int responses) {
  store.Clear();
  const std::string body = Sjis("今日はとても良い天気なので散歩に出かけたいと思います");
  for (int c = 1; c <= categories; ++c) {
    const std::string name = Sjis("話題") + std::to_string(c);
    for (int r = 1; r <= responses; ++r) store.AddResponse(name, flavour + std::to_string(r) + body);
  }
}

// The system calls the next save writes and flushes with.
ssize_t (*FileWriteCall)(int, const void*, std::size_t) = ::write;
int (*FileSyncCall)(int) = ::fsync;

// The names of the temporary files that saves leave beside the knowledge file.
std::vector<std::string> TemporaryFiles(const TempDir& dir) {
  std::vector<std::string> names = dir.Names();
  std::erase_if(names, [](const std::string& name) { return name.rfind(".pecharin-", 0) != 0; });
  return names;
}

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override { ui.events.clear(); }
  void TearDown() override {
    FileWriteCall = ::write;
    FileSyncCall = ::fsync;
  }

  void Save(const std::string& path) {
    ui.events.clear();
    knowledgePath = path;
    SaveKnowledge();
  }
  // Through the program's load and save, on the file named last.
  bool SaveKnowledge() {
    file.SetFileOps(FileOps{FileWriteCall, FileSyncCall});
    return test::SaveShown(file, store, knowledgePath, ui);
  }
  void LoadKnowledge() { test::LoadShown(file, store, knowledgePath, ui); }

  KnowledgeBase store;
  KnowledgeFile file;
  std::string knowledgePath;
  test::ScriptedUi ui;
  TempDir dir;
};

TEST_F(FaultTest, FolderChangingUnderAConversationFailsOneSaveOnly) {
  struct Case {
    const char* what;
    void (*breakFolder)(const TempDir& dir);
    void (*mendFolder)(const TempDir& dir);
    const char* cause;
  };
  const std::vector<Case> cases = {
      {"the partner's folder is removed",
       [](const TempDir& d) { std::filesystem::remove_all(d.File("partner")); },
       [](const TempDir& d) { std::filesystem::create_directory(d.File("partner")); },
       "ファイルを置くフォルダがありません"},
      {"the knowledge file becomes a directory",
       [](const TempDir& d) {
         std::filesystem::remove(d.File("partner/k.dat"));
         std::filesystem::create_directory(d.File("partner/k.dat"));
         WriteBytes(d.File("partner/k.dat/inside"), "kept");
       },
       [](const TempDir& d) { std::filesystem::remove_all(d.File("partner/k.dat")); },
       "同じ名前のフォルダなどがあって、ファイルを置けません"},
      {"the knowledge file becomes a named pipe",
       [](const TempDir& d) {
         std::filesystem::remove(d.File("partner/k.dat"));
         ASSERT_EQ(mkfifo(d.File("partner/k.dat").c_str(), 0644), 0);
       },
       [](const TempDir& d) { std::filesystem::remove(d.File("partner/k.dat")); },
       "同じ名前のフォルダなどがあって、ファイルを置けません"},
  };
  const std::string path = dir.File("partner/k.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directories(dir.File("partner"));
    FillTable(store, "A", 20, 3);
    Save(path);
    knowledgePath = path;
    LoadKnowledge();
    store.AddResponse(Sjis("学んだこと"), Sjis("新しい返事"));
    const std::vector<Row> learnt = Rows(store);

    c.breakFolder(dir);
    Save(path);
    EXPECT_EQ(ui.events, SaveFailed(c.cause));
    EXPECT_TRUE(Rows(store) == learnt) << "the store is unchanged";
    if (std::filesystem::is_directory(path)) {
      EXPECT_EQ(ReadBytes(path + "/inside"), "kept");
    }

    // Nothing of the failed save stands in the way of the next one.
    c.mendFolder(dir);
    Save(path);
    EXPECT_EQ(ui.events, Saved);
    LoadKnowledge();
    EXPECT_TRUE(Rows(store) == learnt);
    EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>{});
    std::filesystem::remove_all(dir.File("partner"));
  }
}

// The fault seam's full disk: BytesLeft more bytes fit, then every write fails.
std::size_t BytesLeft = 0;

ssize_t FullDiskWrite(int fd, const void* buffer, std::size_t count) {
  if (BytesLeft == 0) {
    errno = ENOSPC;
    return -1;
  }
  const std::size_t taken = std::min(count, BytesLeft);
  BytesLeft -= taken;
  return ::write(fd, buffer, taken);
}

TEST_F(FaultTest, DiskFullAtAnyByteOfASaveKeepsTheOldFile) {
  const std::string path = dir.File("k.dat");
  const std::string old = Sjis("古い\r\n　中身\r\n");
  FillTable(store, "N", 40, 5);
  Save(dir.File("whole.dat"));
  const std::string whole = ReadBytes(dir.File("whole.dat"));
  std::filesystem::remove(dir.File("whole.dat"));

  // Every byte up to the last one, in steps, and the last one itself; with exactly
  // the room it needs, the save succeeds.
  std::vector<std::size_t> rooms;
  for (std::size_t room = 0; room < whole.size(); room += whole.size() / 40 + 1) rooms.push_back(room);
  rooms.push_back(whole.size() - 1);
  rooms.push_back(whole.size());
  for (const std::size_t room : rooms) {
    SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(whole.size()) + " bytes");
    WriteBytes(path, old);
    BytesLeft = room;
    FileWriteCall = FullDiskWrite;
    Save(path);
    FileWriteCall = ::write;
    const bool fits = room >= whole.size();
    EXPECT_EQ(ui.events, fits ? Saved : SaveFailed("ディスクがいっぱいです"));
    EXPECT_TRUE(ReadBytes(path) == (fits ? whole : old));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"k.dat"});
  }
}

// Gives this process a mount namespace of its own with a tmpfs of the given options
// on dir; false, with the reason, when the system does not allow it.
bool WithOwnTmpfs(const std::string& dir, const std::string& options, std::string& why) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    why = std::string("no mount namespace: ") + std::strerror(errno);
    return false;
  }
  if (mount("pecharin-test", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    why = std::string("no tmpfs: ") + std::strerror(errno);
    return false;
  }
  return true;
}

unsigned long long FreeBlocks(const std::string& dir) {
  struct statvfs info {};
  statvfs(dir.c_str(), &info);
  return info.f_bfree;
}

TEST_F(FaultTest, RealFileSystemWithoutRoomKeepsTheOldFile) {
  FillTable(store, "N", 100, 20);  // about 100 KB
  Save(dir.File("whole.dat"));
  const std::string whole = ReadBytes(dir.File("whole.dat"));
  ASSERT_GT(whole.size(), 96'000u);

  struct Case {
    const char* what;
    const char* options;
    std::string old;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"too small for the new text", "size=64k", "old\r\n", false},
      {"no inode left for the new file", "size=1m,nr_inodes=2", "old\r\n", false},
      // The old file stays until the new one is whole, so both must fit at once.
      {"room for the new text only without the old", "size=160k", whole, false},
      {"room enough", "size=1m", "old\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case in a child process, whose mount namespace dies with it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::filesystem::create_directory(dir.File("disk"));
      std::string why;
      if (!WithOwnTmpfs(dir.File("disk"), c.options, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        _exit(77);
      }
      const std::string path = dir.File("disk/k.dat");
      WriteBytes(path, c.old);
      const unsigned long long free = FreeBlocks(dir.File("disk"));
      ui.notices.clear();
      knowledgePath = path;
      SaveKnowledge();
      int failures = 0;
      const auto check = [&failures](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "%s\n", what), ++failures;
      };
      check(ui.notices.size() == (c.fits ? 0u : 1u), "the save did not report as it should");
      check(ReadBytes(path) == (c.fits ? whole : c.old), "the file is neither old nor new whole");
      const auto files = std::distance(std::filesystem::directory_iterator(dir.File("disk")), {});
      check(files == 1, "a file beside the knowledge file is left");
      check(c.fits || FreeBlocks(dir.File("disk")) == free, "a failed save keeps disk space");
      _exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this system allows no tmpfs of our own";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the messages above";
  }
}

// The temporary file a save writes, as the write seam sees it.
std::string LastTemporaryName;

ssize_t NamingWrite(int fd, const void* buffer, std::size_t count) {
  std::string link(512, '\0');
  const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link.data(), link.size());
  if (length > 0)
    LastTemporaryName = std::filesystem::path(link.substr(0, static_cast<std::size_t>(length))).filename();
  return ::write(fd, buffer, count);
}

TEST_F(FaultTest, SaveKilledAtRandomMomentsLeavesOldOrNewWhole) {
  const std::string path = dir.File("k.dat");
  FillTable(store, "A", MaxCategory, MaxColumn - 1);
  Save(path);
  const std::string oldContent = ReadBytes(path);
  const std::vector<Row> oldRows = Rows(store);
  FillTable(store, "B", MaxCategory, MaxColumn - 1);
  const std::vector<Row> newRows = Rows(store);

  // A child saves the new table once and ends; it is killed at a random moment of
  // its whole life, which a few undisturbed runs measure.
  const auto runChild = [&](std::chrono::nanoseconds delay, bool kill) {
    const pid_t child = fork();
    if (child == 0) {
      SaveKnowledge();
      _exit(0);
    }
    if (kill) {
      std::this_thread::sleep_for(delay);
      ::kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
  };
  knowledgePath = path;
  std::chrono::nanoseconds life{0};
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    runChild({}, false);
    life = std::max(life, std::chrono::steady_clock::now() - start);
  }
  const std::string newContent = ReadBytes(path);
  ASSERT_NE(oldContent, newContent);

  // One buffer for all the reads: a process that allocates less forks faster, which
  // under AddressSanitizer halves the run.
  std::string content(newContent.size() + oldContent.size(), '\0');
  const auto readInto = [&path](std::string& buffer) {
    const int fd = open(path.c_str(), O_RDONLY);
    buffer.resize(buffer.capacity());
    std::size_t used = 0;
    for (ssize_t got;
         fd >= 0 && used < buffer.size() && (got = read(fd, &buffer[used], buffer.size() - used)) > 0;) {
      used += static_cast<std::size_t>(got);
    }
    if (fd >= 0) close(fd);
    buffer.resize(used);
  };

  constexpr int Kills = 200;
  std::mt19937 random(932);
  std::uniform_int_distribution<std::int64_t> moment(0, life.count());
  int sawOld = 0;
  int sawNew = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    WriteBytes(path, oldContent);
    const std::chrono::nanoseconds delay{moment(random)};
    runChild(delay, true);
    readInto(content);
    sawOld += content == oldContent;
    sawNew += content == newContent;
    ASSERT_TRUE(content == oldContent || content == newContent)
        << "killed after " << delay.count() / 1000 << " µs: " << content.size() << " bytes";
  }
  const std::vector<std::string> left = TemporaryFiles(dir);
  std::printf("%d kills within %lld µs: old file %d times, new file %d times; %zu temporary files left\n",
              Kills, static_cast<long long>(life.count() / 1000), sawOld, sawNew, left.size());
  RecordProperty("temporary_files_left", static_cast<int>(left.size()));

  // The loader reads only the knowledge file, whatever lies beside it.
  FillTable(store, "C", 10, 2);
  const std::vector<Row> third = Rows(store);
  LoadKnowledge();
  EXPECT_TRUE(Rows(store) == newRows || Rows(store) == oldRows);

  // The next saves do not depend on what killed saves left, not even on a file in
  // the place of the next temporary name: find that name, then fill it and the
  // four after it.
  FillTable(store, "C", 10, 2);
  FileWriteCall = NamingWrite;
  Save(dir.File("probe.dat"));
  FileWriteCall = ::write;
  const std::string prefix = ".pecharin-" + std::to_string(getpid()) + "-";
  ASSERT_EQ(LastTemporaryName.rfind(prefix, 0), 0u) << LastTemporaryName;
  const unsigned last = std::stoul(LastTemporaryName.substr(prefix.size()));
  for (unsigned next = last + 1; next <= last + 5; ++next) {
    WriteBytes(dir.File(prefix + std::to_string(next) + ".tmp"), "left by a crash");
  }
  Save(path);
  EXPECT_EQ(ui.events, Saved);
  LoadKnowledge();
  EXPECT_TRUE(Rows(store) == third);
  for (unsigned next = last + 1; next <= last + 5; ++next) {
    EXPECT_EQ(ReadBytes(dir.File(prefix + std::to_string(next) + ".tmp")), "left by a crash");
  }
}

// A partner name that ends in a lone lead byte must not take the first byte of the
// two spaces after the display name as its trail byte (found by partner_list_fuzz).
TEST(PartnerListFault, NameEndingInALoneLeadByteKeepsTheEntryForm) {
  TempDir dir;
  // ぺ, 0x82 before ")", ")", and 0x9C right before the comma: four characters, two
  // of them lead bytes that no trail byte follows.
  WriteBytes(dir.File("namelist.dat"), Sjis("ぺ") + "\x82)\x9c,peko.dat\r\n");
  const program::PartnerListRead read = program::ReadPartners(dir.Slashed());
  ASSERT_EQ(read.partners.size(), 1u);
  const std::string entry = program::EntryText(read.partners[0]);
  EXPECT_TRUE(text::StartsWithChars(text::CharsFrom(entry, 4), text::EntrySeparator.sjis));
  EXPECT_EQ(text::CharsFrom(entry, 6), "peko.dat");
  EXPECT_EQ(text::CharCount(read.partners[0].name), 4u);
  EXPECT_EQ(read.partners[0].name, text::FirstChars(entry, 4));
  EXPECT_EQ(dir.Slashed() + read.partners[0].file, dir.File("peko.dat"));
}

}  // namespace
}  // namespace pecharin::knowledge
