// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>
#include <string>

#include "knowledge/store.h"

namespace pecharin {
namespace {

// Deterministic words of 2 to 8 characters: katakana words (some with ー) and kanji compounds.
class WordMaker {
 public:
  std::string Next() {
    const int length = 2 + static_cast<int>(Draw() % 7);
    const bool katakana = Draw() % 2 == 0;
    std::string word;
    for (int i = 0; i < length; ++i) {
      if (katakana) {
        // ァ..ン (0x8340..0x8393), skipping the unassigned 0x837F; now and then ー.
        unsigned trail = 0x40 + Draw() % 0x53;
        if (trail >= 0x7F) ++trail;
        if (i > 0 && Draw() % 6 == 0) {
          word += "\x81\x5B";
        } else {
          word += '\x83';
          word += static_cast<char>(trail);
        }
      } else {
        // First-level kanji rows 0x889F..0x97FC.
        word += static_cast<char>(0x88 + Draw() % 0x10);
        word += static_cast<char>(0x9F + Draw() % 0x5E);
      }
    }
    return word;
  }

 private:
  std::uint64_t Draw() {
    seed_ = seed_ * 6364136223846793005u + 1442695040888963407u;
    return seed_ >> 33;
  }
  std::uint64_t seed_ = 12345;
};

// Fills the whole table with distinct names; returns the name of the last row.
std::string FillTable(knowledge::KnowledgeBase& store) {
  WordMaker maker;
  std::set<std::string> names;
  while (store.CategoryCount() < knowledge::MaxCategory) {
    const std::string name = maker.Next();
    if (names.insert(name).second) store.AddResponse(name, "\x82\xCD\x82\xA2");  // はい
  }
  return store.CategoryName(knowledge::MaxCategory);
}

void BM_FindCategoryPrefixLastRow(benchmark::State& state) {
  knowledge::KnowledgeBase store;
  const std::string word = FillTable(store);
  if (store.FindCategoryPrefix(word) != knowledge::MaxCategory)
    state.SkipWithError("word not on the last row");
  for (auto _ : state) benchmark::DoNotOptimize(store.FindCategoryPrefix(word));
}
BENCHMARK(BM_FindCategoryPrefixLastRow);

void BM_FindCategoryPrefixMiss(benchmark::State& state) {
  knowledge::KnowledgeBase store;
  FillTable(store);
  // ラーメン: katakana like many names, so most comparisons get past the first byte.
  const std::string word = "\x83\x89\x81\x5B\x83\x81\x83\x93";
  if (store.FindCategoryPrefix(word) != 0) state.SkipWithError("word is in the table");
  for (auto _ : state) benchmark::DoNotOptimize(store.FindCategoryPrefix(word));
}
BENCHMARK(BM_FindCategoryPrefixMiss);

}  // namespace
}  // namespace pecharin
