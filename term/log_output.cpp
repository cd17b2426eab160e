// SPDX-License-Identifier: MIT
#include "term/log_output.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pecharin::term {

namespace {

// A replay writes the log in blocks this large.
constexpr std::size_t BlockSize = 1 << 16;

}  // namespace

LogOutput::LogOutput(int fd, int endingFd) : fd_(fd), endingFd_(endingFd) {
  struct stat status {};
  mayWait_ = fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
  lineByLine_ = isatty(fd) != 0;
}

bool LogOutput::Write(std::string_view bytes) {
  if (lost_) return false;
  buffer_.append(bytes);
  if (lineByLine_ || buffer_.size() >= BlockSize) return WriteOut();
  return true;
}

bool LogOutput::Flush() { return !lost_ && WriteOut(); }

bool LogOutput::WriteOut() {
  for (std::size_t done = 0; done < buffer_.size();) {
    if (mayWait_ && !AwaitRoom()) return Lose(0);
    // After the wait a pipe has room for PIPE_BUF bytes at least: no more is written
    // at once, so that the write itself never waits.
    const std::size_t left = buffer_.size() - done;
    const ssize_t written = write(fd_, buffer_.data() + done, mayWait_ ? std::min<std::size_t>(left, PIPE_BUF) : left);
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return Lose(errno);
    }
    done += static_cast<std::size_t>(written);
  }
  buffer_.clear();
  return true;
}

bool LogOutput::Lose(int error) {
  lost_ = true;
  error_ = error;
  buffer_.clear();
  return false;
}

bool LogOutput::AwaitRoom() {
  pollfd ready[2] = {{fd_, POLLOUT, 0}, {endingFd_, POLLIN, 0}};
  const nfds_t count = endingFd_ < 0 ? 1 : 2;
  for (;;) {
    if (poll(ready, count, -1) < 0) {
      if (errno == EINTR) continue;
      return true;  // the write reports what is wrong
    }
    // Room wins over the ending: a log that can still be written is written.
    if ((ready[0].revents & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) != 0) return true;
    if (count == 2 && (ready[1].revents & POLLIN) != 0) return false;
  }
}

}  // namespace pecharin::term
