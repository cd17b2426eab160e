// SPDX-License-Identifier: MIT
// Files the program must leave as they are, seen through the built pecharin-term:
// a read-only knowledge file, one that is not Shift-JIS text, the program's own
// files named in the partner list, and the leftovers of a killed save.

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pecharin::term {
namespace {

namespace fs = std::filesystem;

// Runs the program as a child process over a temporary folder and compares the files on disk
// before and after. The fixture makes the folder with a partner list and one knowledge file, and a
// test then changes one of them or adds another. Run gives the program its scripted answers as
// standard input and returns the exit status with the text of standard error, which the tests read
// together with the bytes left in the folder.
struct Outcome {
  int status = -1;
  std::string err;  // UTF-8
};

std::string ReadAll(const fs::path& path) {
  // Binary mode keeps CR LF and all other bytes as they are. A file that cannot be opened reads as
  // empty.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  // The stream closes at the end of the statement, so the program started next finds all the
  // bytes.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ProtectedFilesTest : public ::testing::Test {
 protected:
  ProtectedFilesTest() {
    // mkdtemp writes the name it picked over the X's, so it needs a string that can be changed.
    std::string pattern = (fs::temp_directory_path() / "protected-files-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    WriteAll(dir_ / "namelist.dat", test::Sjis("みき,miki.dat\r\n"));
    WriteAll(dir_ / "miki.dat", Knowledge);
  }
  ~ProtectedFilesTest() override {
    // The overloads with an error code report failures without throwing, and an exception out of a
    // destructor would end the whole test program.
    std::error_code ignored;
    fs::permissions(dir_ / "miki.dat", fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }

  // Runs the program over the folder with the answers and lines of input, one a line.
  Outcome Run(const std::string& input) const {
    // Both files lie beside the folder, named after it, so the program does not find them among
    // its data.
    const fs::path in = dir_.parent_path() / (dir_.filename().string() + ".in");
    const fs::path err = dir_.parent_path() / (dir_.filename().string() + ".err");
    WriteAll(in, input);
    const pid_t child = fork();
    if (child == 0) {
      const int input_fd = open(in.c_str(), O_RDONLY);
      const int quiet = open("/dev/null", O_WRONLY);
      const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(input_fd, STDIN_FILENO);
      dup2(quiet, STDOUT_FILENO);
      dup2(err_fd, STDERR_FILENO);
      execl(PECHARIN_TERM_PROGRAM, PECHARIN_TERM_PROGRAM, "--dir", dir_.c_str(), "--seed", "3", nullptr);
      // Reached only when the program could not be started. _exit leaves without flushing the
      // output buffers copied from the test.
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An end by signal gives 128 plus its number, which no test here takes for an expected status.
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(err)};
    fs::remove(in);
    fs::remove(err);
    return outcome;
  }

  // These Shift-JIS bytes are both what the constructor writes and what a protected file must
  // still hold after the run.
  static inline const std::string Knowledge =
      test::Sjis("＠最初の挨拶\r\n　こんにちは、みきです\r\n＠最後の挨拶\r\n　またね\r\n");
  // Save chosen, one line learnt, goodbye, quit.
  static inline const std::string ConversationWithSave = "ゆうき\n1\ny\nねこが好きなんだ\nさようなら\ny\n";

  fs::path dir_;
};

TEST_F(ProtectedFilesTest, AReadOnlyKnowledgeFileStaysAsItWas) {
  fs::permissions(dir_ / "miki.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Outcome run = Run(ConversationWithSave);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("知識が保存できませんでした"), std::string::npos) << run.err;
  EXPECT_TRUE(ReadAll(dir_ / "miki.dat") == Knowledge);
  // The permissions are compared as well, since a new file put in the old one's place could have
  // the same bytes and other rights.
  EXPECT_EQ(fs::status(dir_ / "miki.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(ProtectedFilesTest, AKnowledgeFileInAnotherEncodingIsNeverSavedOver) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string binary("\x89PNG\r\n\x1A\n", 8);
  binary.append(std::string(512, '\0'));
  // The length is given because a string made from a bare literal would end at its first zero
  // byte.
  const Case cases[] = {
      {"UTF-16", std::string("\xFF\xFE\x20\xFF\x00\x67\r\0\n\0", 10)},
      {"binary", binary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(dir_ / "miki.dat", c.bytes);
    const Outcome run = Run(ConversationWithSave);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Shift-JIS か UTF-8 のテキストではないので読み込めません"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("知識が保存できませんでした"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadAll(dir_ / "miki.dat") == c.bytes);
  }
}

TEST_F(ProtectedFilesTest, ThePartnerListCannotNameTheProgramsOwnFiles) {
  for (const char* own : {"namelist.dat", "pecha01.hlp", "opening.wav", "ending.bmp", "icon.png"}) {
    SCOPED_TRACE(own);
    const std::string list = test::Sjis("だれか," + std::string(own) + "\r\nみき,miki.dat\r\n");
    WriteAll(dir_ / "namelist.dat", list);
    // The text of the list also serves as the content of the other files. For namelist.dat this
    // writes the same bytes to the same file again.
    WriteAll(dir_ / own, list);
    // The first entry offered is みき: the other one is not on the list.
    const Outcome run = Run(ConversationWithSave);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("だれか"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadAll(dir_ / own) == list);
    EXPECT_NE(ReadAll(dir_ / "miki.dat").find(test::Sjis("ねこが好きなんだ")), std::string::npos);
  }
}

// A conversation that saves nothing still clears the leftovers of a killed save.
TEST_F(ProtectedFilesTest, TemporaryFilesOfKilledSavesGoWhenTheFolderIsRead) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string leftover = ".pecharin-" + std::to_string(gone) + "-1.tmp";
  WriteAll(dir_ / leftover, std::string(4096, 'x'));
  // As a killed save leaves its file: without permission bits.
  fs::permissions(dir_ / leftover, fs::perms::none);
  const Outcome run = Run("ゆうき\n1\nn\nさようなら\ny\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(dir_ / leftover));
}

}  // namespace
}  // namespace pecharin::term
