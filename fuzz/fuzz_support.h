// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "conversation/clock.h"
#include "knowledge/store.h"

#include <functional>

namespace pecharin::fuzz {

// Stops the run with a message when an invariant does not hold; libFuzzer keeps the input.
#define PECHARIN_FUZZ_CHECK(condition, what)                            \
  do {                                                                  \
    if (!(condition)) ::pecharin::fuzz::Fail(__FILE__, __LINE__, what); \
  } while (false)

[[noreturn]] void Fail(const char* file, int line, std::string_view what);

// A directory of its own under TMPDIR (or /tmp), made once per process and removed
// at its exit; ends with "/".
const std::string& ScratchDirectory();

void WriteFileBytes(const std::string& path, std::string_view bytes);
std::string ReadFileBytes(const std::string& path);

// The input cut at every LF, the way a user's lines and answers arrive.
std::deque<std::string> SplitLines(std::string_view data);

// A stable hash of the input, to seed the generator and the clock from it.
std::uint64_t HashBytes(std::string_view data);

// A fsync that does nothing: the scratch files need no durability, and a real one
// per input would make the run a hundred times slower.
int SkipSync(int fd);

// Fills the store with categories of an earlier partner, which a load must replace.
void FillTableWithStaleText(knowledge::KnowledgeBase& store);

// One category of the knowledge table.
struct CategorySnapshot {
  std::string name;
  std::vector<std::string> responses;
  bool operator==(const CategorySnapshot&) const = default;
};
std::vector<CategorySnapshot> SnapshotTable(const knowledge::KnowledgeBase& store);

// The store's own rules: at most 500 categories with unique names, at most 29
// different non-empty responses each, column 30 always empty.
void CheckTable(const knowledge::KnowledgeBase& store);

// True when the store, written as a Shift-JIS knowledge file, would not be text by
// its bytes, so that a save does not write it.
bool IsUnwritable(const knowledge::KnowledgeBase& store);

// A user that plays the input's lines. A line is typed at each turn; in the partner
// window, a line of digits confirms that entry (counted from 1; a number without an
// entry closes the window without a choice) and anything else the first one; a
// question is answered Yes by a line that begins with "y". Without lines left, it
// types a farewell and answers Yes.
class ScriptUi : public conversation::Clock {
 public:
  std::deque<std::string> lines;
  conversation::LocalTime now{2026, 3, 5, 9, 0};

  std::vector<std::string> notices;
  int saves = 0;
  int farewellsTyped = 0;

  // The names a log line may begin with.
  std::vector<std::string> speakers;

  // The entry confirmed among count, or -1 for none.
  int ChoosePartner(std::size_t count);
  bool AnswerYes();
  // The next line of the conversation, as entered.
  std::string NextLine();
  void AppendLogLine(const std::string& speaker);
  conversation::LocalTime LocalNow() override { return now; }
};

}  // namespace pecharin::fuzz
