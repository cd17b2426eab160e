// SPDX-License-Identifier: MIT
// A failed save names its cause: the result the knowledge file gives, and the line
// the notice adds below "知識が保存できませんでした".

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "knowledge/file_result.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/failure_text.h"
#include "program/session.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using knowledge::FileCause;
using knowledge::FileOps;
using test::ReadBytes;
using test::Sjis;
using test::TempDir;
using test::WriteBytes;

const std::string Old = Sjis("＠最初の挨拶\r\n　こんにちは\r\n");

// Takes the place of write in FileOps and fails as the system call does, with -1 and the reason in
// errno, from which the save has to tell a full disk from other failures.
ssize_t NoRoomLeft(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

int DeviceFails(int) {
  errno = EIO;
  return -1;
}

// Loads path, learns a line and saves it back through the program's save, which
// shows the notices.
struct Attempt {
  knowledge::FileResult result;
  std::vector<std::string> whileSaving;
};
// One KnowledgeFile does both the load and the save. That matters for the rows where the save
// depends on what the load saw, such as a file it refused or one that changed since. beforeSave
// runs between the two and may be empty.
Attempt LoadLearnAndSave(const std::string& path, FileOps ops, const std::function<void()>& beforeSave = {}) {
  knowledge::KnowledgeFile file(ops);
  knowledge::KnowledgeBase store;
  LoadKnowledge(file, store, path);
  store.AddResponse(Sjis("ねこ"), Sjis("かわいいね"));
  if (beforeSave) beforeSave();
  const SaveOutcome outcome = SaveKnowledge(file, store, path);
  EXPECT_FALSE(outcome.keptAll);
  return {outcome.result, outcome.whileSaving};
}

// A row's prepare runs before the load, on the file or on ops, and returns its undo; an empty
// function means there is nothing to undo.
TEST(SaveCauses, EachCauseShownToTheUserIsNamedBelowTheNotice) {
  struct Case {
    const char* name;
    // Makes the save of dir/k.dat fail; returns what is to be undone afterwards.
    std::function<std::function<void()>(const TempDir& dir, FileOps& ops)> prepare;
    FileCause cause;
    const char* line;  // the line below 知識が保存できませんでした
  };
  const std::vector<Case> cases = {
      {"another program saving in the folder holds the lock",
       [](const TempDir& dir, FileOps& ops) -> std::function<void()> {
         // flock locks conflict between two opens of the folder as between two programs.
         const int other = open(dir.File("").c_str(), O_RDONLY | O_DIRECTORY);
         EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
         // Gives up at once instead of waiting; the notice speaks of 5 seconds all the same.
         ops.lockWaitMilliseconds = 0;
         // Closing the descriptor releases the lock, so it has to stay open until the save has
         // been tried.
         return [other] { close(other); };
       },
       FileCause::LockHeld, "ほかのぺちゃりんが保存中です（5 秒待っても終わりませんでした）"},
      {"the disk is full",
       [](const TempDir&, FileOps& ops) -> std::function<void()> {
         ops.write = NoRoomLeft;
         return {};
       },
       FileCause::DiskFull, "ディスクがいっぱいです"},
      {"the file is read-only",
       [](const TempDir& dir, FileOps&) -> std::function<void()> {
         chmod(dir.File("k.dat").c_str(), 0444);
         return {};
       },
       FileCause::NotPermitted, "書き込みが許されていません"},
      {"the load refused the file",
       [](const TempDir& dir, FileOps&) -> std::function<void()> {
         // The length is given because the data holds zero bytes, and a string made from the
         // literal alone would end at the first. The file is replaced before the load, so that it
         // is the load that refuses it.
         WriteBytes(dir.File("k.dat"), std::string("\xFF\xFE\x01\x00\x02\x00", 6));
         return {};
       },
       FileCause::Refused, "読み込めなかったファイルなので、上書きしません"},
      {"the device fails to flush",
       [](const TempDir&, FileOps& ops) -> std::function<void()> {
         ops.sync = DeviceFails;
         return {};
       },
       FileCause::SystemCall, "ファイルの読み書きでエラーが起きました（EIO）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir.File("k.dat"), Old);
    FileOps ops;
    const std::function<void()> undo = c.prepare(dir, ops);
    // Read after prepare, which may have rewritten the file: the failed save must keep what lay
    // there just before it.
    const std::string before = ReadBytes(dir.File("k.dat"));
    const Attempt attempt = LoadLearnAndSave(dir.File("k.dat"), ops);
    if (undo) undo();

    EXPECT_EQ(attempt.result.cause, c.cause);
    EXPECT_EQ(attempt.whileSaving,
              std::vector<std::string>{Sjis(std::string("知識が保存できませんでした\n") + c.line)});
    EXPECT_TRUE(ReadBytes(dir.File("k.dat")) == before) << "the old file stays";
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"k.dat"}) << "nothing is left beside it";
  }
}

// What another program does to the file between the load and the save.
TEST(SaveCauses, AFileChangedOrGoneSinceTheLoadIsNamed) {
  struct Case {
    const char* name;
    std::function<void(const TempDir& dir)> change;
    FileCause cause;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"rewritten as binary data",
       [](const TempDir& dir) {
         WriteBytes(dir.File("p/k.dat"), std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
       },
       FileCause::ChangedUnusable, "ほかのプログラムがファイルを書き換えていて、それが読み込めません"},
      {"a folder in its place",
       [](const TempDir& dir) {
         std::filesystem::remove(dir.File("p/k.dat"));
         std::filesystem::create_directory(dir.File("p/k.dat"));
       },
       FileCause::NotAFile, "同じ名前のフォルダなどがあって、ファイルを置けません"},
      {"its folder removed", [](const TempDir& dir) { std::filesystem::remove_all(dir.File("p")); },
       FileCause::FolderMissing, "ファイルを置くフォルダがありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The file lies one folder down, so that a row can remove that folder and leave the TempDir
    // itself standing.
    std::filesystem::create_directory(dir.File("p"));
    WriteBytes(dir.File("p/k.dat"), Old);
    const Attempt attempt = LoadLearnAndSave(dir.File("p/k.dat"), FileOps(), [&] { c.change(dir); });
    EXPECT_EQ(attempt.result.cause, c.cause);
    EXPECT_EQ(attempt.whileSaving,
              std::vector<std::string>{Sjis(std::string("知識が保存できませんでした\n") + c.line)});
  }
}

// Gives this process a mount namespace of its own with a tmpfs of the given options
// on dir; false, with the reason, when the system does not allow it.
bool WithOwnTmpfs(const std::string& dir, const std::string& options, unsigned long flags, std::string& why) {
  // The order counts: the mounts are made private only once the process has a namespace of its
  // own. Unless they are private, from the root down, the tmpfs mounted next could spread to the
  // namespace of the parent.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    why = std::string("no mount namespace: ") + std::strerror(errno);
    return false;
  }
  if (mount("pecharin-test", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    why = std::string("no tmpfs: ") + std::strerror(errno);
    return false;
  }
  // Written while the tmpfs still takes writes, since the remount below may make it read-only.
  WriteBytes(dir + "/k.dat", Old);
  if (flags != 0 && mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | flags, nullptr) != 0) {
    why = std::string("no remount: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// The same causes from a real file system: one without room, one mounted read-only.
TEST(SaveCauses, RealFileSystemsNameTheirCause) {
  struct Case {
    const char* name;
    const char* options;
    unsigned long flags;
    FileCause cause;
    const char* line;
  };
  // With size=8k the disk holds 8192 bytes. The child's 400 topics take 5 to 7 bytes each and
  // their replies 14, which makes 2690 + 5600 = 8290 bytes before any line end, so the new file
  // cannot fit even by itself. The read-only disk gets 1m, so that lack of room is not what fails
  // there.
  const std::vector<Case> cases = {
      {"a full disk", "size=8k", 0, FileCause::DiskFull, "ディスクがいっぱいです"},
      {"a read-only disk", "size=1m", MS_RDONLY, FileCause::ReadOnlyDisk,
       "読み取り専用のディスクなので、書き込めません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directory(dir.File("disk"));
    // Each case in a child process, whose mount namespace dies with it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through stderr and its exit code, since a failed EXPECT in it would not
    // reach the parent: 77 when the mounts are not allowed, 1 for a wrong result, 0 for success.
    // It leaves with _exit, which runs no destructors, so the TempDir stays for the parent.
    if (child == 0) {
      std::string why;
      if (!WithOwnTmpfs(dir.File("disk"), c.options, c.flags, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        _exit(77);
      }
      const std::string path = dir.File("disk/k.dat");
      knowledge::KnowledgeFile file;
      knowledge::KnowledgeBase store;
      LoadKnowledge(file, store, path);
      // More than the small disk holds.
      for (int i = 0; i < 400; ++i)
        store.AddResponse(Sjis("話題") + std::to_string(i), Sjis("長めの返事です"));
      const SaveOutcome outcome = SaveKnowledge(file, store, path);
      const std::string expected = Sjis(std::string("知識が保存できませんでした\n") + c.line);
      int failures = 0;
      if (outcome.result.cause != c.cause)
        std::fprintf(stderr, "cause %d\n", static_cast<int>(outcome.result.cause)), ++failures;
      if (outcome.whileSaving != std::vector<std::string>{expected})
        std::fprintf(stderr, "another notice\n"), ++failures;
      if (ReadBytes(path) != Old) std::fprintf(stderr, "the old file changed\n"), ++failures;
      _exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this must hold before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    // The skip returns from the whole test, so the rows after this one are not run either.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this system allows no tmpfs of our own";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the messages above";
  }
}

// Every cause reads differently, so that none is silently told as another.
TEST(SaveCauses, NoTwoCausesReadAlike) {
  std::vector<std::string> lines;
  // Walks the enum by number, so it covers the causes from LockHeld to SystemCall; one declared
  // outside those two would go unchecked.
  for (int cause = static_cast<int>(FileCause::LockHeld); cause <= static_cast<int>(FileCause::SystemCall);
       ++cause) {
    const std::string line = CauseText({static_cast<FileCause>(cause), EIO});
    EXPECT_FALSE(line.empty()) << cause;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 0) << cause;
    lines.push_back(line);
  }
  // FailedCall turns an errno value into a cause: ENOSPC, EROFS and EACCES have lines of their
  // own, while EIO gets the general line, which gives the name of the error.
  EXPECT_EQ(CauseText(knowledge::FailedCall(ENOSPC)), Sjis("ディスクがいっぱいです"));
  EXPECT_EQ(CauseText(knowledge::FailedCall(EROFS)), Sjis("読み取り専用のディスクなので、書き込めません"));
  EXPECT_EQ(CauseText(knowledge::FailedCall(EACCES)), Sjis("書き込みが許されていません"));
  EXPECT_EQ(CauseText(knowledge::FailedCall(EIO)), Sjis("ファイルの読み書きでエラーが起きました（EIO）"));
}

}  // namespace
}  // namespace pecharin::program
