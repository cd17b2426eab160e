// SPDX-License-Identifier: MIT
// The built desktop program asked for its help and version: answered on standard
// output without a window, where there is no display and no platform is named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "text/version.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pecharin {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the fork or the wait fails, a value no exit of the child can give.
  int status = -1;
  std::string out;
  std::string err;
};

// A file that can't be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with neither a display nor a Qt platform in its environment; with
// closedOutput, its standard output is a pipe nobody reads any more.
Outcome RunWithoutDisplay(const std::vector<std::string>& arguments, bool closedOutput = false) {
  const fs::path out = fs::temp_directory_path() / ("pecharin-cl-out-" + std::to_string(getpid()));
  const fs::path err = fs::temp_directory_path() / ("pecharin-cl-err-" + std::to_string(getpid()));
  const pid_t child = fork();
  if (child == 0) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int inFd = open("/dev/null", O_RDONLY);
    if (outFd < 0 || errFd < 0 || inFd < 0 || dup2(inFd, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) {
      _exit(127);
    }
    int ends[2];
    if (closedOutput && (pipe(ends) != 0 || dup2(ends[1], 1) < 0 || close(ends[0]) != 0)) _exit(127);
    std::vector<char*> argv{const_cast<char*>(PECHARIN_DESKTOP_PROGRAM)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(PECHARIN_DESKTOP_PROGRAM, argv.data());
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child) {
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  outcome.out = ReadAll(out);
  outcome.err = ReadAll(err);
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(DesktopCommandLine, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{"--help"},
       {"--help", "--version", "-platform", "Exit status:\n  0  normal end\n", "\n  1  ", "\n  2  ", "\n  3  "}},
      {{"-h"}, {"Exit status:"}},
      {{"-platform", "xcb", "--help"}, {"Exit status:"}},
      {{"--version"}, {"pecharin " PECHARIN_VERSION "\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Outcome run = RunWithoutDisplay(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& part : c.shown)
      EXPECT_TRUE(Contains(run.out, part)) << part << " in:\n" << run.out;
  }
  EXPECT_EQ(RunWithoutDisplay({"--version"}).out, "pecharin " PECHARIN_VERSION "\n");
}

// Into a closed pipe (`pecharin --help | true`) the answer ends with a status of its
// own, not with the death of SIGPIPE.
TEST(DesktopCommandLine, AnAnswerIntoAClosedPipeEndsWithStatusThree) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(RunWithoutDisplay({option}, true).status, 3);
  }
}

// Covers an unknown option, a stray word, an option without its value, a value given to an option
// that takes none, and a stray word after the "--" separator. Standard output stays empty, and the
// error text points to the help.
TEST(DesktopCommandLine, UnusableArgumentsAreRefusedWithStatusTwo) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"extra"}, {"-platform"}, {"--version=2"}, {"--", "extra"}}) {
    SCOPED_TRACE(arguments.front());
    const Outcome run = RunWithoutDisplay(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, "pecharin: ")) << run.err;
    EXPECT_TRUE(Contains(run.err, "pecharin --help")) << run.err;
  }
}

}  // namespace
}  // namespace pecharin
