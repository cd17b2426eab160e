// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "conversation/user_interface.h"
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

// A user interface that plays the input's lines. A line is typed into the input box
// at each wait; while the partner window is open, a line of digits confirms that
// entry (counted from 1; a number without an entry closes the window without a
// choice) and anything else the first one; a question is answered Yes by a line that
// begins with "y". Without lines left, it types a farewell and answers Yes.
class ScriptUi : public conversation::UserInterface, public conversation::Clock {
 public:
  std::deque<std::string> lines;
  conversation::LocalTime now{2026, 3, 5, 9, 0};

  std::vector<std::string> notices;
  std::vector<std::string> partnerEntries;  // while the partner window is open
  std::vector<std::string> entriesAdded;    // every entry ever added
  int partnerWindowShows = 0;
  int saves = 0;
  int waits = 0;
  int farewellsTyped = 0;

  // The names a log line may begin with.
  std::vector<std::string> speakers;

  // Runs at every wait for a line, to check the engine's state between turns.
  std::function<void()> onWait;

  std::string ReadInputBox() override { return inputBox_; }
  void ClearInputBox() override { inputBox_.clear(); }
  void ShowReply(const std::string&) override {}
  void AppendLogLine(const std::string& speaker, const std::string& text) override;
  void ClearLog() override {}
  void SetPartnerCaption(const std::string&) override {}
  void ProcessPendingEvents() override;
  void ShowStatus(const std::string& text) override;
  void HideStatus() override {}
  void AddPartnerEntry(const std::string& entry) override;
  void ShowPartnerWindow() override;
  void SelectPartnerEntry(int index) override { selected_ = index; }
  int SelectedPartnerIndex() override { return selected_; }
  std::string PartnerEntryText(int index) override;
  void ClosePartnerWindow() override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  void ShowNotice(const std::string& text, const std::string&) override { notices.push_back(text); }
  std::string AskText(const std::string&, const std::string&, const std::string& preset) override;
  conversation::LocalTime LocalNow() override { return now; }
  double ElapsedSeconds() override { return 0; }

 private:
  std::string inputBox_;
  bool partnerWindowOpen_ = false;
  int selected_ = -1;
};

}  // namespace pecharin::fuzz
