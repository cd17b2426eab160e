// SPDX-License-Identifier: MIT
#pragma once

namespace pecharin::term {

// The statuses pecharin-term ends with; --help and the README list them.
inline constexpr int NormalEndStatus = 0;
// Set by the sequence: the partner list cannot be used, or a knowledge file was not saved in full.
inline constexpr int UnusableFilesStatus = 1;
inline constexpr int UnusableArgumentsStatus = 2;
// Standard output failed, so the log is not complete; the conversation went on and
// was saved as usual. A status the sequence gave takes precedence.
inline constexpr int LostOutputStatus = 3;

}  // namespace pecharin::term
