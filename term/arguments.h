// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversation/clock.h"
#include "program/message_language.h"

namespace pecharin::term {

inline constexpr std::string_view Usage =
    "usage: pecharin-term [--dir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM] [--log FILE]\n"
    "       pecharin-term --check FILE...\n"
    "       pecharin-term [--dir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM] --duet A B [--turns N]";

// The usage, the options, the exit statuses and the limits, for --help, in English or
// in Japanese. The usage that an unusable argument gets is English either way.
std::string HelpText(program::MessageLanguage language);

// "pecharin-term 1.0", for --version.
std::string VersionText();

inline constexpr int DefaultDuetTurns = 20;
inline constexpr int MaxDuetTurns = 100000;

struct Options {
  std::string directory;                         // empty: the program's own directory
  std::optional<std::uint64_t> seed;             // empty: from the clock
  std::optional<conversation::LocalTime> clock;  // empty: the system's local time
  std::string logFile;                           // empty: the conversations are not saved
  bool help = false;
  bool version = false;
  // --check: the knowledge files to check instead of a conversation.
  std::vector<std::string> checkFiles;
  // --duet: the two partners, by their number in the partner list from 1, who talk
  // with each other instead of with the user; --turns: how many replies they give
  // after their greetings.
  std::optional<std::pair<int, int>> duet;
  std::optional<int> turns;  // empty: DefaultDuetTurns
};

// Reads the command line (without the program name); false with the problem in
// words when an argument cannot be used. A value follows its option as the next
// argument or after "=" (--seed=5); "--" ends the options, and the program takes
// no other arguments. A later option overrides an earlier one. Every argument
// after --check is a file to check.
bool ParseArguments(int count, const char* const arguments[], Options& options, std::string& problem);

// "YYYY-MM-DDTHH:MM" as a real date and time of day.
std::optional<conversation::LocalTime> ParseClock(std::string_view text);

}  // namespace pecharin::term
