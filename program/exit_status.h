// SPDX-License-Identifier: MIT
#pragma once

namespace pecharin::program {

// The statuses both programs end with; their --help, the README and the manual pages
// list them.
inline constexpr int NormalEndStatus = 0;
// The partner list cannot be used, or a knowledge file was not saved in full.
inline constexpr int UnusableFilesStatus = 1;
inline constexpr int UnusableArgumentsStatus = 2;
// Standard output failed: pecharin-term's log is not complete (the conversation went
// on and was saved as usual; a status the sequence gave takes precedence), or an
// answer to --help or --version was not written.
inline constexpr int LostOutputStatus = 3;
// The desktop program found no display to open its windows on; its --help says so
// beside status 1.
inline constexpr int NoDisplayStatus = 1;

}  // namespace pecharin::program
