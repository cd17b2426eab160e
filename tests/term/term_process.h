// SPDX-License-Identifier: MIT
// The built pecharin-term as a process in a temporary folder, with its standard
// streams set up as a test needs them: files, a pipe the test writes into, closed.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pecharin::test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// How a standard stream of the program is set up.
enum class Stream {
  File,    // standard input from Folder()/stdin, output to Folder()/stdout or stderr
  Closed,  // not open at all
  Pipe,    // a pipe: the test writes the input (Feed) or reads nothing (ClosedReader)
  ClosedReader,  // output into a pipe whose reader is already gone
  UnreadPipe,    // output into a pipe the test holds open and never reads (UnreadBytes)
};

struct Streams {
  Stream in = Stream::File;
  Stream out = Stream::File;
  Stream err = Stream::File;
};

struct Ended {
  int status = -1;  // the exit status, 128 + the signal, or -1 when it did not end in time
  std::string out;
  std::string err;
  double seconds = 0;
};

// A folder with the partner みき (Shift-JIS) and a way to run the program over it.
class TermProcessTest : public ::testing::Test {
 protected:
  TermProcessTest() {
    std::string pattern = (fs::temp_directory_path() / "term-process-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    app_ = root_ / "app";
    fs::create_directory(app_);
    WriteFile(app_ / "namelist.dat", Sjis("みき,miki.dat\r\n"));
    WriteFile(app_ / "miki.dat", MikiKnowledge);
  }
  ~TermProcessTest() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (feed_ >= 0) close(feed_);
    if (unread_ >= 0) close(unread_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static inline const std::string MikiKnowledge =
      Sjis("＠最初の挨拶\r\n　こんにちは、みきです\r\n＠最後の挨拶\r\n　またね\r\n");

  const fs::path& Folder() const { return app_; }
  fs::path Path(const std::string& name) const { return root_ / name; }

  std::vector<std::string> Arguments(std::vector<std::string> more = {}) const {
    std::vector<std::string> arguments{"--dir", app_.string(), "--seed", "1", "--clock", "2026-03-05T09:00"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }

  // Starts the program; with Stream::File input, that is the input it reads.
  void Start(const std::vector<std::string>& arguments, const std::string& input, Streams streams = {}) {
    WriteFile(Path("stdin"), input);
    int feed[2] = {-1, -1};
    int sink[2] = {-1, -1};
    if (streams.in == Stream::Pipe && pipe2(feed, O_CLOEXEC) != 0) std::abort();
    const bool sinkWanted = streams.out == Stream::ClosedReader || streams.err == Stream::ClosedReader ||
                            streams.out == Stream::UnreadPipe;
    if (sinkWanted && pipe2(sink, O_CLOEXEC) != 0) std::abort();
    if (sink[0] >= 0 && streams.out == Stream::UnreadPipe) {
      unread_ = sink[0];
    } else if (sink[0] >= 0) {
      close(sink[0]);
    }
    started_ = std::chrono::steady_clock::now();
    child_ = fork();
    if (child_ == 0) {
      // The test's own runner may ignore some signals; the program starts as from a shell.
      for (const int signal : {SIGINT, SIGHUP, SIGTERM, SIGPIPE}) std::signal(signal, SIG_DFL);
      Place(STDIN_FILENO, streams.in, feed[0], Path("stdin"), O_RDONLY);
      Place(STDOUT_FILENO, streams.out, sink[1], Path("stdout"), O_WRONLY | O_CREAT | O_TRUNC);
      Place(STDERR_FILENO, streams.err, sink[1], Path("stderr"), O_WRONLY | O_CREAT | O_TRUNC);
      // Only now: a file opened after a close would take the closed number.
      if (streams.in == Stream::Closed) close(STDIN_FILENO);
      if (streams.out == Stream::Closed) close(STDOUT_FILENO);
      if (streams.err == Stream::Closed) close(STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(PECHARIN_TERM_PROGRAM)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(PECHARIN_TERM_PROGRAM, argv.data());
      _exit(127);
    }
    if (feed[0] >= 0) close(feed[0]);
    feed_ = feed[1];
    if (sink[1] >= 0) close(sink[1]);
    ASSERT_GT(child_, 0);
  }

  // The bytes waiting in the pipe of Stream::UnreadPipe.
  int UnreadBytes() const {
    int bytes = 0;
    return unread_ >= 0 && ioctl(unread_, FIONREAD, &bytes) == 0 ? bytes : 0;
  }

  // Writes more input into the pipe of Stream::Pipe.
  void Feed(const std::string& input) { (void)!write(feed_, input.data(), input.size()); }

  // Waits until the file holds the text (what the program has written so far).
  bool WaitForFile(const fs::path& path, const std::string& text, int seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!Contains(ReadFile(path), text)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  void Signal(int signal) const { kill(child_, signal); }

  // Waits for the end, at most so long; a program that has not ended by then is killed.
  Ended Finish(int seconds = 20) {
    Ended ended;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pid_t done = 0;
    while ((done = waitpid(child_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ended.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (done == child_) {
      ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    child_ = -1;
    if (feed_ >= 0) close(feed_);
    feed_ = -1;
    ended.out = ReadFile(Path("stdout"));
    ended.err = ReadFile(Path("stderr"));
    fs::remove(Path("stdout"));
    fs::remove(Path("stderr"));
    return ended;
  }

  Ended Run(const std::vector<std::string>& arguments, const std::string& input, Streams streams = {}) {
    Start(arguments, input, streams);
    return Finish();
  }

 private:
  static void Place(int target, Stream stream, int pipeEnd, const fs::path& file, int flags) {
    if (stream == Stream::Closed) return;
    const int fd = stream == Stream::File ? open(file.c_str(), flags, 0600) : pipeEnd;
    if (fd < 0 || dup2(fd, target) < 0) _exit(127);
  }

  fs::path root_;
  fs::path app_;
  pid_t child_ = -1;
  int feed_ = -1;
  int unread_ = -1;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace pecharin::test
