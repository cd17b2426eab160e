// SPDX-License-Identifier: MIT
// LoadKnowledge on an arbitrary file, then SaveKnowledge and a reload: the store
// keeps its rules, the save succeeds, the reload gives back every category that has
// a response, unchanged and in order, and saving that gives the same bytes again.
// A file of which a save would keep little is refused instead, and never saved
// over; a file the save wrote is never refused.

#include "conversation/user_interface.h"
#include "fuzz/fuzz_support.h"
#include "knowledge/atomic_file.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/session.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace pecharin;

// One window for the whole run: a new one per input would cost more than the input.
fuzz::ScriptUi& Ui() {
  static fuzz::ScriptUi ui;
  return ui;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& directory = fuzz::ScratchDirectory();
  const std::string input = directory + "input.dat";
  const std::string saved = directory + "saved.dat";
  fuzz::WriteFileBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));
  knowledge::KnowledgeBase store;
  knowledge::KnowledgeFile file(knowledge::FileOps{::write, fuzz::SkipSync});
  fuzz::FillTableWithStaleText(store);
  Ui().notices.clear();

  program::LoadKnowledge(file, store, input, Ui());
  fuzz::CheckTable(store);
  if (!Ui().notices.empty()) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PECHARIN_FUZZ_CHECK(Ui().notices.size() == 1 && store.CategoryCount() == 5,
                        "a refused file left something else than the default set");
    PECHARIN_FUZZ_CHECK(
        !program::SaveKnowledge(file, store, input, Ui()) && fuzz::ReadFileBytes(input) == bytes,
        "a refused file was saved over");
    return 0;
  }
  std::vector<fuzz::CategorySnapshot> loaded = fuzz::SnapshotTable(store);

  program::SaveKnowledge(file, store, saved, Ui());
  PECHARIN_FUZZ_CHECK(Ui().notices.empty(), "the save failed");
  const std::string firstBytes = fuzz::ReadFileBytes(saved);

  program::LoadKnowledge(file, store, saved, Ui());
  fuzz::CheckTable(store);
  // A category without responses is written as a bare name, which does not load.
  const std::size_t erased = std::erase_if(
      loaded, [](const fuzz::CategorySnapshot& category) { return category.responses.empty(); });
  PECHARIN_FUZZ_CHECK(fuzz::SnapshotTable(store) == loaded, "the reload differs from the first load");

  program::SaveKnowledge(file, store, saved, Ui());
  PECHARIN_FUZZ_CHECK(Ui().notices.empty(), "the second save failed");
  PECHARIN_FUZZ_CHECK(erased > 0 || fuzz::ReadFileBytes(saved) == firstBytes,
                      "saving the reload gives other bytes");
  return 0;
}
