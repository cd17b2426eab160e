// SPDX-License-Identifier: MIT
#pragma once

#include "term/arguments.h"

namespace pecharin::term {

// pecharin-term --duet: two partners of the list talk with each other, the talk on
// standard output as a conversation log in UTF-8, problems on standard error;
// nothing is saved. The exit status.
int RunDuet(const Options& options);

}  // namespace pecharin::term
