// SPDX-License-Identifier: MIT
#pragma once

namespace pecharin::program {

// Makes SIGINT, SIGHUP and SIGTERM (Ctrl-C, the terminal going away, logout and
// shutdown) end the program the way closing its main window does, through its
// front end's wait, instead of at once with what was learnt unsaved. The handler
// only writes a byte to a pipe; the returned read end of that pipe is readable
// from the first such signal on, for good (-1 when no pipe could be made, and then
// the signals keep their default action). Later signals, while the program saves
// and ends, change nothing. A signal ignored when the program started (nohup's
// SIGHUP, SIGINT of a job in the background) stays ignored. Installs the handlers
// once per process; later calls return the same descriptor.
int CatchEndingSignals();

}  // namespace pecharin::program
