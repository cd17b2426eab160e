// SPDX-License-Identifier: MIT
// Both built programs asked for --help under one locale or another: Japanese where the
// locale of messages is Japanese, English otherwise, and the same facts in both.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Starts each program as a child process with a prepared environment, catches its two output
// streams in temporary files and checks the text. One test goes through combinations of locale
// variables and looks for the marks of the expected language. The other reduces both texts to sets
// of options and numbers, which do not depend on wording or order, and compares those. environ is
// declared here because the child's environment is a filtered copy of this process's own.
extern char** environ;

namespace pecharin {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the child could not be started or waited for, which no exit status can
// equal.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Only the English opening differs between the programs; the Japanese one is the same and stands
// in the test.
struct Program {
  const char* path;
  const char* englishStart;
};

std::vector<Program> Programs() {
  std::vector<Program> programs{{PECHARIN_TERM_PROGRAM, "usage: pecharin-term "}};
#ifdef PECHARIN_DESKTOP_PROGRAM
  // The desktop program is tested only in builds that define its path.
  programs.push_back({PECHARIN_DESKTOP_PROGRAM, "Usage: "});
#endif
  return programs;
}

// A file that cannot be opened reads as an empty string, so the failure shows in the expectations
// on the text.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `program --help` with the environment this process has, less any locale and
// display, plus the locale variables given ("LANG=ja_JP.UTF-8").
Outcome RunHelp(const char* program, const std::vector<std::string>& locale) {
  // Inherited locale variables must go, or an LC_ALL from the developer's shell would outrank the
  // LANG under test.
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    if (name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANG" && name != "LANGUAGE" &&
        name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM") {
      variables.push_back(variable);
    }
  }
  variables.insert(variables.end(), locale.begin(), locale.end());
  // The pointers lead into the strings of variables, which must not be changed or moved until
  // execve has used them.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  // The process number keeps test processes that run at the same time apart. Calls within one
  // process reuse the names one after another, as the files are removed at the end.
  const std::string stem = "pecharin-help-" + std::to_string(getpid());
  const fs::path out = fs::temp_directory_path() / (stem + "-out");
  const fs::path err = fs::temp_directory_path() / (stem + "-err");
  const pid_t child = fork();
  if (child == 0) {
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int inFd = open("/dev/null", O_RDONLY);
    // Standard input is /dev/null, so a program that tried to read would meet the end of input at
    // once instead of hanging the test.
    if (outFd < 0 || errFd < 0 || inFd < 0 || dup2(inFd, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) {
      _exit(127);
    }
    char* argv[] = {const_cast<char*>(program), const_cast<char*>("--help"), nullptr};
    execve(program, argv, envp.data());
    // Reached only when execve failed. _exit leaves without running the exit handlers or flushing
    // the stdio buffers copied from the test process. 127 then fails the check for status 0.
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child) {
    // A child killed by a signal gets 128 plus its number, as in a shell: signal 11 gives 139.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  outcome.out = ReadAll(out);
  outcome.err = ReadAll(err);
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

// The options named anywhere: "-" or "--" and letters, after a space, "[" or "|".
std::set<std::string> Options(const std::string& text) {
  std::set<std::string> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The character before the dash decides: the dash in "pecharin-term" follows a letter and
    // starts no option, while "[--log" gives "--log".
    const bool starts = text[i] == '-' && (i == 0 || std::strchr(" \n[|", text[i - 1]) != nullptr);
    if (!starts) continue;
    std::size_t end = text.find_first_not_of('-', i);
    const std::size_t dashes = end - i;
    while (end < text.size() && std::islower(static_cast<unsigned char>(text[end]))) ++end;
    // A lone dash and a rule of three or more dashes are not options.
    if (dashes <= 2 && end > i + dashes) found.insert(text.substr(i, end - i));
    i = end;
  }
  return found;
}

// The first word of each line that begins with two spaces and a dash: the options listed.
std::set<std::string> ListedOptions(const std::string& text) {
  std::set<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // For "  -h, --help" the comma is at 4, so two characters from position 2 are taken: "-h".
    // With no space or comma after the option, the rest of the line is taken.
    if (line.starts_with("  -")) found.insert(line.substr(2, line.find_first_of(" ,", 2) - 2));
  }
  return found;
}

// Every run of digits: the statuses, the limits, the seed's range.
std::set<std::string> Numbers(const std::string& text) {
  std::set<std::string> found;
  for (std::size_t i = text.find_first_of("0123456789"); i != std::string::npos;
       i = text.find_first_of("0123456789", i)) {
    // Digits that end the text have nothing after them, so the end is limited to the size. A
    // number with a separator falls apart: "1,000" gives "1" and "000".
    const std::size_t end = std::min(text.find_first_not_of("0123456789", i), text.size());
    found.insert(text.substr(i, end - i));
    i = end;
  }
  return found;
}

TEST(HelpLanguage, JapaneseWhereTheLocaleOfMessagesIsJapanese) {
  struct Case {
    std::vector<std::string> locale;
    bool japanese;
  };
  // The cases follow the POSIX order: LC_ALL outranks LC_MESSAGES, which outranks LANG, and an
  // empty LC_ALL counts as not set. No locale at all means English.
  const Case cases[] = {
      {{"LANG=ja_JP.UTF-8"}, true},
      {{"LANG=C"}, false},
      {{}, false},
      {{"LANG=en_US.UTF-8"}, false},
      {{"LC_MESSAGES=ja_JP.UTF-8", "LANG=C"}, true},
      {{"LC_ALL=ja_JP.UTF-8", "LANG=C"}, true},
      {{"LC_ALL=C", "LANG=ja_JP.UTF-8"}, false},
      {{"LC_ALL=", "LANG=ja_JP.UTF-8"}, true},
  };
  for (const Program& program : Programs()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program.path) + " " + (c.locale.empty() ? "(no locale)" : c.locale.front()));
      const Outcome run = RunHelp(program.path, c.locale);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      const std::string start = c.japanese ? "使い方: " : program.englishStart;
      // rfind from position 0 can match only at the very start, so this tests how the text begins.
      EXPECT_EQ(run.out.rfind(start, 0), 0u) << run.out;
      // Both headings are checked in every case, so a text that mixes the languages fails too.
      EXPECT_EQ(run.out.find("終了ステータス:\n") != std::string::npos, c.japanese) << run.out;
      EXPECT_EQ(run.out.find("Exit status:\n") != std::string::npos, !c.japanese) << run.out;
    }
  }
}

// A text changed in one language only shows as an option or a number (a status, a
// limit) that the other lacks.
TEST(HelpLanguage, BothLanguagesGiveTheSameOptionsStatusesAndLimits) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.path);
    const std::string english = RunHelp(program.path, {"LANG=C"}).out;
    const std::string japanese = RunHelp(program.path, {"LANG=ja_JP.UTF-8"}).out;
    // Were both texts the same, for example both empty because the program did not start, the
    // comparisons below would pass without proving anything.
    ASSERT_NE(english, japanese);
    EXPECT_EQ(Options(japanese), Options(english)) << english << japanese;
    EXPECT_EQ(ListedOptions(japanese), ListedOptions(english));
    EXPECT_EQ(Numbers(japanese), Numbers(english));
    // Two empty sets are equal as well, so these last checks make sure that options and numbers
    // were really found.
    EXPECT_GE(ListedOptions(english).size(), 2u) << english;
    EXPECT_TRUE(Numbers(english).contains("2")) << english;
  }
}

}  // namespace
}  // namespace pecharin
