// SPDX-License-Identifier: MIT
#pragma once

namespace pecharin::term {

// Puts /dev/null onto each of standard input, output and error that is closed, before
// anything else opens a file and takes its number (the log would take standard
// output's and receive the log twice, or standard error's and the prompts). It is
// opened the other way round, so that the stream still fails as a closed one does:
// standard output lost is still status 3.
void OccupyClosedStandardStreams();

}  // namespace pecharin::term
