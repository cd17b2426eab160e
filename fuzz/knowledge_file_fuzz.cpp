// SPDX-License-Identifier: MIT
// LoadKnowledge on an arbitrary file, then SaveKnowledge and a reload: the store
// keeps its rules, the save succeeds, the reload gives back every category that has
// a response, unchanged and in order, and saving that gives the same bytes again.
// A file whose bytes are not text is refused instead, and never saved
// over; a file the save wrote is never refused.

#include "fuzz/fuzz_support.h"
#include "knowledge/atomic_file.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/session.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace pecharin;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& directory = fuzz::ScratchDirectory();
  const std::string input = directory + "input.dat";
  const std::string saved = directory + "saved.dat";
  fuzz::WriteFileBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));
  // The backups of earlier inputs would fill the names a backup can take.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename().string().find(".dat.bak") != std::string::npos)
      std::filesystem::remove(entry);
  }
  knowledge::KnowledgeBase store;
  knowledge::KnowledgeFile file(knowledge::FileOps{::write, fuzz::SkipSync});
  fuzz::FillTableWithStaleText(store);

  const bool refused = program::LoadKnowledge(file, store, input) != nullptr;
  fuzz::CheckTable(store);
  if (refused) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PECHARIN_FUZZ_CHECK(store.CategoryCount() == 5,
                        "a refused file left something else than the default set");
    PECHARIN_FUZZ_CHECK(
        !program::SaveKnowledge(file, store, input).keptAll && fuzz::ReadFileBytes(input) == bytes,
        "a refused file was saved over");
    return 0;
  }
  std::vector<fuzz::CategorySnapshot> loaded = fuzz::SnapshotTable(store);

  const program::SaveOutcome first = program::SaveKnowledge(file, store, saved);
  if (!first.whileSaving.empty() || !first.afterwards.empty()) {
    // Kept lines mostly of control bytes or broken characters would make a file the next
    // load refuses: a save does not write it.
    PECHARIN_FUZZ_CHECK(fuzz::IsUnwritable(store), "the save failed");
    return 0;
  }
  const std::string firstBytes = fuzz::ReadFileBytes(saved);

  program::LoadKnowledge(file, store, saved);
  fuzz::CheckTable(store);
  // A category without responses is written as a bare name, which does not load.
  const std::size_t erased = std::erase_if(
      loaded, [](const fuzz::CategorySnapshot& category) { return category.responses.empty(); });
  PECHARIN_FUZZ_CHECK(fuzz::SnapshotTable(store) == loaded, "the reload differs from the first load");

  // A category without responses, written as a bare name, is a line the reload
  // skips: the second save may keep the file in a backup first, and say so.
  const program::SaveOutcome second = program::SaveKnowledge(file, store, saved);
  const bool failed = !second.whileSaving.empty();
  // Without the lines the reload skipped, what is left may be too little text to write.
  PECHARIN_FUZZ_CHECK(!failed || fuzz::IsUnwritable(store), "the second save failed");
  if (failed) return 0;
  PECHARIN_FUZZ_CHECK(erased > 0 || fuzz::ReadFileBytes(saved) == firstBytes,
                      "saving the reload gives other bytes");
  return 0;
}
