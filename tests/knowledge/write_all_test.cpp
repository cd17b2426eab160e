// SPDX-License-Identifier: MIT
#include "knowledge/write_all.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

// What each call of the fake write does: write at most so many bytes (> 0), write
// nothing (0), or fail with errno (< 0).
std::vector<int> Script;
std::string Written;
std::size_t Calls = 0;

ssize_t ScriptedWrite(int, const void* buffer, std::size_t count) {
  // Calls past the end of the script take up to 1 << 20 bytes, so an empty script writes all of
  // "abcdef" in one call.
  const int step = Calls < Script.size() ? Script[Calls] : 1 << 20;
  ++Calls;
  if (step < 0) {
    errno = -step;
    return -1;
  }
  // The smaller of the two keeps the fake within the caller's buffer. With {2, -EINTR, -EINTR, 4}
  // the first call takes "ab", two fail, and the last takes "cdef"; a repeated or skipped byte
  // would show in Written.
  const std::size_t taken = std::min(count, static_cast<std::size_t>(step));
  Written.append(static_cast<const char*>(buffer), taken);
  return static_cast<ssize_t>(taken);
}

TEST(WriteAll, GoesOnUntilEverythingIsWrittenAndStopsAtTheFirstFailure) {
  struct Case {
    const char* what;
    std::vector<int> script;
    bool ok;
    std::string written;
    int error;  // errno after a failure
  };
  const std::vector<Case> cases = {
      {"at once", {}, true, "abcdef", 0},
      {"a byte at a time", {1, 1, 1, 1, 1, 1}, true, "abcdef", 0},
      {"interrupted, then the rest", {2, -EINTR, -EINTR, 4}, true, "abcdef", 0},
      {"a full disk writes nothing", {3, 0}, false, "abc", ENOSPC},
      {"no space left", {3, -ENOSPC}, false, "abc", ENOSPC},
      {"an error at once", {-EIO}, false, "", EIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script = c.script;
    Written.clear();
    Calls = 0;
    // The fake leaves errno alone when it takes 0 bytes, so in the full disk case the expected
    // ENOSPC has to come from WriteAll itself, not from an earlier case.
    errno = 0;
    EXPECT_EQ(WriteAll(3, "abcdef", ScriptedWrite), c.ok);
    EXPECT_EQ(Written, c.written);
    if (!c.ok && c.error != 0) {
      EXPECT_EQ(errno, c.error);
    }
  }
  // Script still holds the -EIO of the last case, so a write asked for here would fail as well as
  // be counted.
  Calls = 0;
  EXPECT_TRUE(WriteAll(3, "", ScriptedWrite));
  EXPECT_EQ(Calls, 0u) << "nothing to write asks for no write";
}

}  // namespace
}  // namespace pecharin::knowledge
