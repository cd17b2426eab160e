// SPDX-License-Identifier: MIT
// How a save replaces a file in the folders around it: links from other folders,
// the leftovers of killed saves beside the partners' own files, the owner, group
// and mode bits of the file it replaces.

#include "knowledge/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "knowledge/knowledge_file.h"
#include "knowledge/partner_list.h"
#include "knowledge/store.h"
#include "tests/knowledge/temp_dir.h"
#include "tests/support/sjis_convert.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::Sjis;
using test::TempDir;
using test::WriteBytes;

const std::string Knowledge = Sjis("＠最初の挨拶\r\n　こんにちは\r\n");

// The folder that the save under test must have locked while it writes, and what
// the write found.
int folderToBeLocked = -1;
bool writtenWithoutTheLock = false;

ssize_t WriteCheckingTheLock(int fd, const void* buffer, std::size_t count) {
  // Another program's save there would get the lock now, unless this save holds it.
  if (flock(folderToBeLocked, LOCK_EX | LOCK_NB) == 0) {
    writtenWithoutTheLock = true;
    flock(folderToBeLocked, LOCK_UN);
  }
  return ::write(fd, buffer, count);
}

// A partner whose knowledge file is a link to one in another data folder: a save
// through the link takes turns with the saves in the target's folder, and the
// link stays.
TEST(FileReplacement, ASaveThroughALinkLocksTheFolderOfTheFileItReplaces) {
  struct Case {
    const char* name;
    const char* link;  // in b/, to the file in a/
    const char* via;   // a link in c/ the first one goes through, or nullptr
  };
  const Case cases[] = {
      {"relative link", "../a/k.dat", nullptr},
      {"link to a link in a third folder", "../c/k.dat", "../a/k.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    for (const char* folder : {"a", "b", "c"}) fs::create_directory(root.File(folder));
    WriteBytes(root.File("a/k.dat"), Knowledge);
    fs::create_symlink(c.link, root.File("b/k.dat"));
    if (c.via != nullptr) fs::create_symlink(c.via, root.File("c/k.dat"));

    folderToBeLocked = open(root.File("a").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderToBeLocked, 0);
    writtenWithoutTheLock = false;
    FileOps ops;
    ops.write = WriteCheckingTheLock;
    KnowledgeFile file(ops);
    KnowledgeBase store;
    file.Load(root.File("b/k.dat"), store);
    store.LearnResponse(Sjis("猫"), Sjis("にゃー"));
    EXPECT_TRUE(file.Save(root.File("b/k.dat"), store));
    close(folderToBeLocked);

    EXPECT_FALSE(writtenWithoutTheLock);
    EXPECT_TRUE(fs::is_symlink(root.File("b/k.dat")));
    EXPECT_EQ(fs::read_symlink(root.File("b/k.dat")), c.link);
    EXPECT_NE(ReadBytes(root.File("a/k.dat")).find(Sjis("　にゃー")), std::string::npos);
    EXPECT_EQ(ReadBytes(root.File("b/k.dat")), ReadBytes(root.File("a/k.dat")));
  }
}

// The name a killed process's save of path left behind, as the save left it.
std::string LeftoverOfAKilledSave(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    FileOps ops;
    ops.write = [](int, const void*, std::size_t) -> ssize_t { _exit(0); };
    ReplaceFile(path, Knowledge, ops);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return ".pecharin-" + std::to_string(child) + "-1.tmp";
}

// The pid of a process that has ended.
pid_t GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Only what a killed save left unfinished goes: a file of the same kind of name that
// the partner list names is a partner's knowledge.
TEST(FileReplacement, OnlyTheUnfinishedFilesOfKilledSavesAreRemoved) {
  struct Case {
    const char* name;
    bool fileExisted;  // the killed save replaced a file, or made a new one
  };
  for (const Case& c : {Case{"replacing a file", true}, Case{"making a new file", false}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.fileExisted) WriteBytes(dir.File("k.dat"), Knowledge);
    const std::string leftover = LeftoverOfAKilledSave(dir.File("k.dat"));
    ASSERT_FALSE(leftover.empty());
    ASSERT_TRUE(fs::exists(dir.File(leftover)));
    RemoveStaleTemporaries(dir.Slashed());
    EXPECT_FALSE(fs::exists(dir.File(leftover)));
  }

  TempDir dir;
  const std::string partner = ".pecharin-" + std::to_string(GonePid()) + "-1.tmp";
  WriteBytes(dir.File("namelist.dat"), "miki," + partner + "\r\n");
  WriteBytes(dir.File(partner), Knowledge);
  const PartnerList list = ReadPartnerList(dir.Slashed());
  ASSERT_EQ(list.partners.size(), 1u);
  ASSERT_EQ(list.partners.front().file, partner);
  KnowledgeFile file;
  KnowledgeBase store;
  EXPECT_EQ(file.Load(dir.File(partner), store), LoadResult::Read);
  EXPECT_EQ(ReadBytes(dir.File(partner)), Knowledge);
  // Its own saves replace it like any other knowledge file.
  store.LearnResponse(Sjis("猫"), Sjis("にゃー"));
  EXPECT_TRUE(file.Save(dir.File(partner), store));
  EXPECT_NE(ReadBytes(dir.File(partner)).find(Sjis("　にゃー")), std::string::npos);
  // Made unreadable by its user, it looks like a leftover but for the list naming it.
  fs::permissions(dir.File(partner), fs::perms::none);
  RemoveStaleTemporaries(dir.Slashed());
  EXPECT_TRUE(fs::exists(dir.File(partner)));
}

// Ids no account needs to have: the kernel takes any number.
constexpr uid_t User = 54321;
constexpr gid_t OwnGroup = 54321;
constexpr gid_t SharedGroup = 54322;
constexpr gid_t OtherGroup = 54323;

struct Ownership {
  uid_t user;
  gid_t group;
  mode_t mode;
};

TEST(FileReplacement, TheReplacedFileKeepsTheOwnerGroupAndModeBitsThatCanBeKept) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  struct Case {
    const char* name;
    bool asRoot;        // else as User in OwnGroup, a member of SharedGroup
    gid_t folderGroup;  // the data folder: User's, set-group-ID when not OwnGroup
    Ownership before;
    Ownership after;
  };
  const Case cases[] = {
      {"a group the user shares", false, OwnGroup, {User, SharedGroup, 02664}, {User, SharedGroup, 02664}},
      {"in a folder of a group the user is not in",
       false,
       OtherGroup,
       {User, SharedGroup, 02664},
       {User, SharedGroup, 02664}},
      {"saved by root", true, OwnGroup, {User, SharedGroup, 0640}, {User, SharedGroup, 0640}},
      // The user may not give a file that group: the save goes on without it.
      {"a group the user is not in", false, OwnGroup, {User, OtherGroup, 0664}, {User, OwnGroup, 0664}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    chmod(root.File("").c_str(), 0755);
    const std::string folder = root.File("data");
    const std::string path = folder + "/k.dat";
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), User, c.folderGroup), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderGroup == OwnGroup ? 0755 : 02775), 0);
    WriteBytes(path, Knowledge);
    ASSERT_EQ(chown(path.c_str(), c.before.user, c.before.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.before.mode), 0);

    const pid_t child = fork();
    if (child == 0) {
      const gid_t groups[] = {OwnGroup, SharedGroup};
      if (!c.asRoot && (setgroups(2, groups) != 0 || setresgid(OwnGroup, OwnGroup, OwnGroup) != 0 ||
                        setresuid(User, User, User) != 0))
        _exit(2);
      _exit(ReplaceFile(path, Sjis("＠最初の挨拶\r\n　やあ\r\n")) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(path), Sjis("＠最初の挨拶\r\n　やあ\r\n"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.after.user);
    EXPECT_EQ(info.st_gid, c.after.group);
    EXPECT_EQ(info.st_mode & 07777, c.after.mode) << std::oct << (info.st_mode & 07777);
  }
}

}  // namespace
}  // namespace pecharin::knowledge
