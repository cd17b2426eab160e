#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversation/user_interface.h"

namespace pecharin::term {

inline constexpr std::string_view Usage =
    "usage: pecharin-term [--dir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM] [--log FILE]";

// The usage, the options, the exit statuses and the limits, for --help.
std::string HelpText();

// "pecharin-term 1.0", for --version.
std::string VersionText();

struct Options {
  std::string directory;                         // empty: the program's own directory
  std::optional<std::uint64_t> seed;             // empty: from the clock
  std::optional<conversation::LocalTime> clock;  // empty: the system's local time
  std::string logFile;                           // empty: the conversations are not saved
  bool help = false;
  bool version = false;
};

// Reads the command line (without the program name); false with the problem in
// words when an argument cannot be used. A value follows its option as the next
// argument or after "=" (--seed=5); "--" ends the options, and the program takes
// no other arguments. A later option overrides an earlier one.
bool ParseArguments(int count, const char* const arguments[], Options& options, std::string& problem);

// "YYYY-MM-DDTHH:MM" as a real date and time of day.
std::optional<conversation::LocalTime> ParseClock(std::string_view text);

}  // namespace pecharin::term
