// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pecharin::term {

// Standard output for the conversation log, written in large blocks (a line at a
// time to a terminal). A reader that takes nothing (a pipe or FIFO left unread)
// never keeps the program from ending: where a write may wait, the writer waits for
// room or for the pipe of the ending signals, and an ending signal stops the log.
class LogOutput {
 public:
  // endingFd: the read end of the ending signals' pipe, or -1.
  LogOutput(int fd, int endingFd);
  LogOutput(const LogOutput&) = delete;
  LogOutput& operator=(const LogOutput&) = delete;

  // Adds bytes, writing out what fills a block; false once the output is lost.
  bool Write(std::string_view bytes);
  // Writes out everything buffered; false once the output is lost.
  bool Flush();
  // Forgets what is buffered: it has nowhere to go.
  void Drop() { buffer_.clear(); }

  // Why the output was lost: the errno of the failed write, or 0 when the program
  // was asked to end while the reader took nothing.
  int Error() const { return error_; }

 private:
  bool WriteOut();
  bool Lose(int error);
  // Waits until fd takes bytes; false when an ending signal came first.
  bool AwaitRoom();

  int fd_;
  int endingFd_;
  bool mayWait_;     // not a regular file: a write may wait for its reader
  bool lineByLine_;  // a terminal: each line at once, as a person reads it
  bool lost_ = false;
  int error_ = 0;
  std::string buffer_;
};

}  // namespace pecharin::term
