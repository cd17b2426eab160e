// SPDX-License-Identifier: MIT
#include "term/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pecharin::term {
namespace {

// Checks which command lines ParseArguments accepts, what it stores in Options and that a refusal
// comes with a message. Each test passes its arguments through Parse, which turns a list into the
// count and pointer the parser takes. The lists start at the first option, with no program name
// before it.
bool Parse(const std::vector<const char*>& arguments, Options& options, std::string& problem) {
  return ParseArguments(static_cast<int>(arguments.size()), arguments.data(), options, problem);
}

TEST(Arguments, UsableArgumentsSetTheOptions) {
  Options options;
  std::string problem;
  ASSERT_TRUE(Parse({"--dir", "/tmp/x", "--seed", "18446744073709551615", "--clock", "2024-02-29T23:59"},
                    options, problem))
      << problem;
  EXPECT_EQ(options.directory, "/tmp/x");
  // The largest unsigned 64-bit value, 2^64 - 1; the refusal cases below try the next one up.
  EXPECT_EQ(options.seed, 18446744073709551615u);
  // Asserted, since the lines after it dereference the optional.
  ASSERT_TRUE(options.clock);
  EXPECT_EQ(options.clock->year, 2024);
  EXPECT_EQ(options.clock->month, 2);
  EXPECT_EQ(options.clock->day, 29);
  EXPECT_EQ(options.clock->hour, 23);
  EXPECT_EQ(options.clock->minute, 59);

  Options none;
  // No arguments at all is valid and leaves the options unset.
  EXPECT_TRUE(Parse({}, none, problem));
  EXPECT_TRUE(none.directory.empty());
  EXPECT_FALSE(none.seed);
  EXPECT_FALSE(none.clock);
  EXPECT_TRUE(none.checkFiles.empty());
}

// Every argument after --check is a file, even one that looks like an option.
TEST(Arguments, CheckTakesTheRestAsFiles) {
  Options options;
  std::string problem;
  ASSERT_TRUE(Parse({"--check", "a.dat", "--seed", "b c.dat"}, options, problem)) << problem;
  EXPECT_EQ(options.checkFiles, (std::vector<std::string>{"a.dat", "--seed", "b c.dat"}));
  // The "--seed" among the files must not also be read as an option.
  EXPECT_FALSE(options.seed);
  // A valid option before it does not make up for --check having no file after it.
  EXPECT_FALSE(Parse({"--seed", "1", "--check"}, options, problem));
  EXPECT_EQ(problem, "--check needs one or more knowledge files");
}

TEST(Arguments, DuetTakesTwoPartnerNumbersAndItsTurns) {
  Options options;
  std::string problem;
  ASSERT_TRUE(Parse({"--seed", "4", "--duet", "2", "1", "--turns", "7"}, options, problem)) << problem;
  // The pair keeps the order typed, so 2 stays first although it is larger.
  EXPECT_EQ(options.duet, std::make_pair(2, 1));
  EXPECT_EQ(options.turns, 7);
  Options defaults;
  ASSERT_TRUE(Parse({"--duet", "1", "1"}, defaults, problem)) << problem;
  // Without --turns the value stays empty, so code that uses it can tell that no number was given.
  EXPECT_EQ(defaults.turns, std::nullopt);
}

TEST(Arguments, UnusableArgumentsAreRefused) {
  // Each entry needs at least one argument, because the failure message reads arguments[0].
  const std::vector<std::vector<const char*>> cases = {
      {"--duet", "1"},
      {"--duet", "0", "2"},
      {"--duet", "1", "x"},
      {"--duet=1", "2"},
      {"--duet", "1", "2", "--turns", "0"},
      {"--duet", "1", "2", "--turns", "100001"},
      {"--turns", "3"},  // without a duet
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "12x"},
      {"--seed", ""},
      {"--seed", "18446744073709551616"},  // one past the largest
      {"--dir"},
      {"--dir", ""},
      {"--clock", "2026-02-29T10:00"},  // no leap year
      {"--clock", "2026-13-01T10:00"},
      {"--clock", "2026-01-01T24:00"},
      {"--clock", "2026-01-01T10:60"},
      {"--clock", "2026-01-01 10:00"},
      {"--clock", "2026-1-1T10:00"},
      {"--clock", "2026-01-01T10:00:00"},
      {"--verbose"},
      {"extra"},
  };
  for (const auto& arguments : cases) {
    // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check on
    // problem.
    Options options;
    std::string problem;
    EXPECT_FALSE(Parse(arguments, options, problem))
        << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
}  // namespace pecharin::term
