// SPDX-License-Identifier: MIT
// A bundled file that cannot be copied into the user's folder is named with its
// cause, and leaves no part of itself there.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program/data_folder.h"
#include "tests/knowledge/temp_dir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace pecharin::program {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(CopyFailure, AFullUserFolderNamesTheFileAndTheCause) {
  TempDir root;
  const std::string bundled = root.File("share/pecharin");
  const std::string home = root.File("home");
  fs::create_directories(bundled);
  fs::create_directories(home);
  WriteBytes(bundled + "/namelist.dat", "miki,miki.dat\r\n");
  // More than the user's disk holds.
  WriteBytes(bundled + "/miki.dat", std::string(64 * 1024, 'a'));

  // In a child process, whose mount namespace dies with it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The mounts are made private before the tmpfs is mounted, since a shared mount would pass it
    // on to the parent's namespace. The 16k tmpfs then covers home: the short namelist.dat fits,
    // the 64 KiB of miki.dat do not.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("pecharin-test", home.c_str(), "tmpfs", 0, "size=16k") != 0) {
      std::fprintf(stderr, "no tmpfs of our own: %s\n", std::strerror(errno));
      // _exit runs no destructors, so the child does not remove the TempDir that the parent still
      // uses, nor go on into the other tests. 77 tells the parent to skip.
      _exit(77);
    }
    const DataFolders folders = ChooseDataFolders(root.File("bin"), bundled, home + "/pecharin");
    int failures = 0;
    // A failed EXPECT in the child would be recorded only in the child's copy of the test state,
    // so failures are printed and counted, and the exit status carries the outcome.
    const auto check = [&failures](bool ok, const char* what) {
      if (!ok) std::fprintf(stderr, "%s\n", what), ++failures;
    };
    check(folders.user == home + "/pecharin", "the user's folder is used all the same");
    check(folders.copyFailure.has_value(), "the failure is told");
    if (folders.copyFailure) {
      check(folders.copyFailure->file == "miki.dat", "the file is named");
      check(folders.copyFailure->result.cause == knowledge::FileCause::DiskFull, "the disk is full");
    }
    // The files are looked at from the child because the tmpfs is visible only in its namespace;
    // the parent sees an empty home.
    check(ReadBytes(home + "/pecharin/namelist.dat") == "miki,miki.dat\r\n", "what fits is copied");
    check(!fs::exists(home + "/pecharin/miki.dat"), "no part of the file is left to pass for the whole");
    _exit(failures == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit status to read, so that fails the test before 77 is
  // looked for.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this system allows no tmpfs of our own";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the messages above";
}

TEST(CopyFailure, EveryFileCopiedIsNoFailure) {
  TempDir root;
  const std::string bundled = root.File("share/pecharin");
  fs::create_directories(bundled);
  WriteBytes(bundled + "/namelist.dat", "miki,miki.dat\r\n");
  WriteBytes(bundled + "/miki.dat", "x\r\n");
  // Neither bin nor home exists yet, so the user's folder has to be created along with its parent
  // before the copies can land there.
  const DataFolders folders = ChooseDataFolders(root.File("bin"), bundled, root.File("home/pecharin"));
  EXPECT_FALSE(folders.copyFailure.has_value());
  EXPECT_EQ(ReadBytes(root.File("home/pecharin/miki.dat")), "x\r\n");
}

}  // namespace
}  // namespace pecharin::program
