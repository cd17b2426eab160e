// SPDX-License-Identifier: MIT
// The built pecharin-term as a process whose input a test writes a line at a time,
// for the tests of several programs at once on one partner.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pecharin::term {

namespace fs = std::filesystem;

// A running pecharin-term whose standard input is written a line at a time; its
// standard error goes to the file given, or nowhere.
class Talker {
 public:
  explicit Talker(const fs::path& appDir, const fs::path& errors = "/dev/null") {
    int input[2];
    if (pipe(input) != 0) std::abort();
    pid_ = fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      dup2(input[0], STDIN_FILENO);
      const int quiet = open("/dev/null", O_WRONLY);
      const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(quiet, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      for (const int fd : {input[0], input[1], quiet, err}) close(fd);
      const std::string dir = appDir.string();
      execl(PECHARIN_TERM_PROGRAM, PECHARIN_TERM_PROGRAM, "--dir", dir.c_str(), "--seed", "1", nullptr);
      _exit(127);
    }
    close(input[0]);
    in_ = input[1];
  }
  ~Talker() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Talker(const Talker&) = delete;
  Talker& operator=(const Talker&) = delete;

  void Say(const std::string& utf8Line) {
    const std::string line = utf8Line + "\n";
    ASSERT_EQ(write(in_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }

  // Waits until the program has taken in every line said so far and blocks reading
  // the next one, or waiting for it beside its signals (its log is not flushed while
  // its input is not a terminal); false after ten seconds.
  bool WaitUntilItWantsTheNextLine() const {
    const std::string reading = std::to_string(SYS_read) + " 0x0 ";
    const std::string polling = std::to_string(SYS_poll) + " ";
    const std::string path = "/proc/" + std::to_string(pid_) + "/syscall";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      std::string state;
      std::getline(std::ifstream(path), state);
      if (state.rfind(reading, 0) == 0 || state.rfind(polling, 0) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Closes the input and waits for the end; the exit status.
  int Finish() {
    close(in_);
    in_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int status_ = -1;
};

}  // namespace pecharin::term
