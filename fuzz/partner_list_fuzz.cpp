// SPDX-License-Identifier: MIT
// ChoosePartner on an arbitrary namelist.dat, confirming an entry picked from the
// input's size (or none): no entry of the partner window breaks the list's form,
// and a chosen partner has a four-character name and a knowledge file inside the
// program's folder.

#include "conversation/user_interface.h"
#include "fuzz/fuzz_support.h"
#include "program/session.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace pecharin;

// Relative, no ".." component, no NUL: the file stays in the folder.
bool IsInsideFolder(std::string_view name) {
  if (name.empty() || name[0] == '/' || name.find('\0') != std::string_view::npos) return false;
  for (std::size_t start = 0;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  // A new window for every input, so that nothing of an earlier choice stays.
  fuzz::ScriptUi ui;
  const std::string& appDir = fuzz::ScratchDirectory();
  fuzz::WriteFileBytes(appDir + "namelist.dat", content);
  // The choice: entry n, counted from 1, or a line that is no number.
  ui.lines.push_back(std::to_string(size % 4));

  const program::PartnerChoice choice = program::ChoosePartner(appDir, ui);
  const bool chosen = choice.chosen;
  for (const std::string& entry : ui.entriesAdded) {
    // The display name takes characters 1 to 4, the two spaces 5 and 6.
    PECHARIN_FUZZ_CHECK(text::StartsWithChars(text::CharsFrom(entry, 4), text::EntrySeparator.sjis),
                        "an entry whose name does not end at its fourth character");
    PECHARIN_FUZZ_CHECK(IsInsideFolder(text::CharsFrom(entry, 6)), "an entry whose file leaves the folder");
  }
  PECHARIN_FUZZ_CHECK(ui.partnerEntries.empty(), "the partner window was left open");
  PECHARIN_FUZZ_CHECK(ui.partnerWindowShows <= 1, "the partner window was shown twice");
  PECHARIN_FUZZ_CHECK(!chosen || !choice.listUnusable, "a choice from an unusable list");
  PECHARIN_FUZZ_CHECK(ui.partnerWindowShows == 1 || !chosen, "a choice without the partner window");
  if (!chosen) {
    PECHARIN_FUZZ_CHECK(choice.partnerName.empty() && choice.knowledgeFilePath.empty(),
                        "a failed choice changed the partner");
    return 0;
  }
  PECHARIN_FUZZ_CHECK(text::CharCount(choice.partnerName) == 4, "a partner name of other than 4 characters");
  const std::string& path = choice.knowledgeFilePath;
  PECHARIN_FUZZ_CHECK(path.compare(0, appDir.size(), appDir) == 0,
                      "a knowledge file outside the program's folder");
  PECHARIN_FUZZ_CHECK(IsInsideFolder(std::string_view(path).substr(appDir.size())),
                      "a knowledge file name that leaves the folder");
  return 0;
}
