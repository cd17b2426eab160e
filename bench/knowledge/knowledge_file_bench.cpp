// SPDX-License-Identifier: MIT
#include "knowledge/knowledge_file.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "knowledge/store.h"
#include "text/sjis.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pecharin::knowledge {
namespace {

// 500 categories of 29 responses, 20 to 40 characters each: hiragana and kanji in
// code page 932, two bytes a character.
void FillFullTable(KnowledgeBase& store) {
  store.Clear();
  std::string body;
  // Each round appends two double-byte characters, so body holds 80, more than the 39 the longest
  // response takes. The second character's trail byte stays within 0x40 to 0x77, below 0x7F, which
  // is no trail byte in code page 932.
  for (int i = 0; i < 40; ++i) {
    body += static_cast<char>(0x82);
    body += static_cast<char>(0xA0 + (i * 7) % 80);
    body += static_cast<char>(0x8A + i % 8);
    body += static_cast<char>(0x40 + (i * 5) % 60);
  }
  for (int c = 1; c <= MaxCategory; ++c) {
    const std::string name = "\x98\x62\x91\xe8" + std::to_string(c);  // 話題 and a number
    for (int r = 1; r < MaxColumn; ++r) {
      // Lengths range from 20 to 40: category 1, response 1 gives 20 + 10 % 21 = 30.
      const std::size_t chars = 20 + static_cast<std::size_t>((c * 7 + r * 3) % 21);
      // Responses seven apart in a category take equally long slices, since 7 * 3 is 21; the
      // number in front keeps their texts different.
      store.AddResponse(name, std::to_string(r) + std::string(text::FirstChars(body, chars - 1)));
    }
  }
}

// A temporary folder holding one saved full table, removed at the end.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pecharin-bench-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in pattern, so path_ can be taken from it only
    // after the call.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    file = (path_ / "knowledge.dat").string();
    FillFullTable(store);
    knowledgeFile.Save(file, store);
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }

  KnowledgeBase store;
  KnowledgeFile knowledgeFile;
  std::string file;

 private:
  std::filesystem::path path_;
};

void BM_LoadFullTable(benchmark::State& state) {
  BenchFolder folder;
  const auto bytes = std::filesystem::file_size(folder.file);
  for (auto _ : state) {
    folder.knowledgeFile.Load(folder.file, folder.store);
    benchmark::DoNotOptimize(folder.store.CategoryCount());
  }
  if (folder.store.CategoryCount() != MaxCategory ||
      folder.store.CountResponses(MaxCategory) != MaxColumn - 1)
    state.SkipWithError("short load");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_LoadFullTable)->Unit(benchmark::kMillisecond);

void BM_SaveFullTable(benchmark::State& state) {
  BenchFolder folder;
  // Size of the file the constructor saved; the loop does not change the store, so this size
  // stands for each save timed below.
  const auto bytes = std::filesystem::file_size(folder.file);
  for (auto _ : state) folder.knowledgeFile.Save(folder.file, folder.store);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveFullTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pecharin::knowledge
