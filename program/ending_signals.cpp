// SPDX-License-Identifier: MIT
#include "program/ending_signals.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace pecharin::program {

namespace {

// The pipe's write end, for the handler: a signal handler can reach nothing else.
volatile sig_atomic_t WakeFd = -1;

void OnEndingSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already says it all.
  (void)!write(WakeFd, &byte, 1);
  errno = savedErrno;
}

int MakePipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  WakeFd = ends[1];
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  // The saving and everything else goes on undisturbed; a wait that polls the pipe
  // returns anyway.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGHUP, SIGTERM}) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  return ends[0];
}

}  // namespace

int CatchEndingSignals() {
  static const int readEnd = MakePipe();
  return readEnd;
}

}  // namespace pecharin::program
