// SPDX-License-Identifier: MIT
// The built pecharin-term laid out as an installation (bin/ beside share/pecharin/),
// run with the environment a user's folder is found from.

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pecharin::term {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Outcome {
  int status;
  std::string err;
};

class InstalledProgramTest : public ::testing::Test {
 protected:
  InstalledProgramTest() {
    std::string pattern = (fs::temp_directory_path() / "installed-program-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directories(root_ / "bin");
    fs::create_directories(Installed());
    fs::copy_file(PECHARIN_TERM_PROGRAM, root_ / "bin/pecharin-term");
    WriteAll(Installed() / "namelist.dat", test::Sjis("みき,miki.dat\r\n"));
    WriteAll(Installed() / "miki.dat", Knowledge);
  }
  ~InstalledProgramTest() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path Installed() const { return root_ / "share/pecharin"; }

  // Runs the installed program with nothing in its environment but the variables given;
  // with smallDisk, on a tmpfs of its own of that size mounted on home, or status 77.
  Outcome Run(const std::vector<std::string>& environment, const char* smallDisk = nullptr,
              const fs::path& home = {}) const {
    const fs::path in = root_ / "in";
    const fs::path err = root_ / "err";
    WriteAll(in, "ゆうき\n1\ny\nねこがすきなんだ\nさようなら\ny\n");
    const std::string program = (root_ / "bin/pecharin-term").string();
    const pid_t child = fork();
    if (child == 0) {
      if (smallDisk != nullptr &&
          (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
           mount("pecharin-test", home.c_str(), "tmpfs", 0, smallDisk) != 0))
        _exit(77);
      const int inputFd = open(in.c_str(), O_RDONLY);
      const int quiet = open("/dev/null", O_WRONLY);
      const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(inputFd, STDIN_FILENO);
      dup2(quiet, STDOUT_FILENO);
      dup2(errFd, STDERR_FILENO);
      std::vector<char*> envp;
      for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
      envp.push_back(nullptr);
      char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--seed"),
                            const_cast<char*>("3"), nullptr};
      execve(program.c_str(), argv, envp.data());
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(err)};
  }

  static inline const std::string Knowledge =
      test::Sjis("＠最初の挨拶\r\n　こんにちは、みきです\r\n＠最後の挨拶\r\n　またね\r\n");

  fs::path root_;
};

// Without a folder of the user's own nothing could be kept, and the installed files
// are never written, not even by root: the program says where the folder should have
// been and does not begin.
TEST_F(InstalledProgramTest, WithoutAUsersFolderTheInstalledFilesStayAndTheProgramSaysWhy) {
  const fs::path notAFolder = root_ / "home-is-a-file";
  WriteAll(notAFolder, "");
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    std::string notice;
  };
  const Case cases[] = {
      {"neither HOME nor XDG_DATA_HOME",
       {},
       "データフォルダ：話し相手の一覧と知識ファイルを置くフォルダが決められません（HOME も XDG_DATA_HOME "
       "もありません）。インストールしたファイルは書き換えないので、ここで終わります\n"},
      {"a folder that cannot be made",
       {"HOME=" + notAFolder.string()},
       "データフォルダ：話し相手の一覧と知識ファイルを置くフォルダが作れないか、書き込めません。"
       "インストールしたファイルは書き換えないので、ここで終わります：" +
           (notAFolder / ".local/share/pecharin").string() + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Run(c.environment);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.notice), std::string::npos) << run.err;
    // Nothing was asked: the name question would come next.
    EXPECT_EQ(run.err.find("名前"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadAll(Installed() / "miki.dat") == Knowledge);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Installed())) names.push_back(entry.path().filename());
    EXPECT_EQ(names.size(), 2U);
  }

  // With a home the partners are copied there and learn there.
  const Outcome run = Run({"HOME=" + root_.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ReadAll(Installed() / "miki.dat") == Knowledge);
  EXPECT_NE(ReadAll(root_ / ".local/share/pecharin/miki.dat").find(test::Sjis("ねこがすきなんだ")),
            std::string::npos);
}

// A bundled partner that the user's disk has no room for is named, with the cause,
// on standard error once the title is gone; the run goes on with what was copied.
TEST_F(InstalledProgramTest, ABundledFileTheUsersDiskHasNoRoomForIsNamedWithTheCause) {
  WriteAll(Installed() / "miki.dat", Knowledge + std::string(64 * 1024, ' ') + "\r\n");
  const fs::path home = root_ / "home";
  fs::create_directories(home);
  const Outcome run = Run({"HOME=" + home.string()}, "size=16k", home);
  if (run.status == 77) GTEST_SKIP() << "this system allows no tmpfs of our own";
  const std::string notice = "データフォルダ：「miki.dat」をデータフォルダ（" +
                             (home / ".local/share/pecharin").string() +
                             "）にコピーできませんでした\nディスクがいっぱいです\n";
  const std::size_t at = run.err.find(notice);
  ASSERT_NE(at, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(notice, at + 1), std::string::npos) << "told once";
  EXPECT_NE(run.err.find("名前", at), std::string::npos) << "the name is asked next";
}

}  // namespace
}  // namespace pecharin::term
