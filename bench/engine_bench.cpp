#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>
#include <string>

#include "conversation/state.h"
#include "knowledge/store.h"
#include "text/normalize.h"
#include "text/words.h"

namespace pecharin {
namespace {

// 昨日はｺｰﾋｰとケーキを2個食べたよね! (20 characters, half-width katakana and ASCII included)
const std::string TwentyCharLine =
    "\x8D\xF0\x93\xFA\x82\xCD\xBA\xB0\xCB\xB0\x82\xC6\x83\x50\x81\x5B\x83\x4C\x82\xF0\x32\x8C\xC2\x90\x48\x82"
    "\xD7\x82\xBD\x82\xE6\x82\xCB\x21";

std::string Repeated(const std::string& s, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += s;
  return all;
}

// One turn's text processing: normalize, cut into words, choose keywords.
void ProcessLine(benchmark::State& state, const std::string& line) {
  for (auto _ : state) {
    conversation::InputSentence = text::NormalizeText(line);
    text::SplitWords(conversation::InputSentence);
    text::SelectKeywords();
    benchmark::DoNotOptimize(conversation::MainKeyword);
  }
}

void BM_ProcessLine20Chars(benchmark::State& state) { ProcessLine(state, TwentyCharLine); }
BENCHMARK(BM_ProcessLine20Chars);

void BM_ProcessLine1000Chars(benchmark::State& state) { ProcessLine(state, Repeated(TwentyCharLine, 50)); }
BENCHMARK(BM_ProcessLine1000Chars);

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
std::string FillTable() {
  knowledge::CategoryCount = 0;
  WordMaker maker;
  std::set<std::string> names;
  while (knowledge::CategoryCount < knowledge::MaxCategory) {
    const std::string name = maker.Next();
    if (names.insert(name).second) knowledge::AddResponse(name, "\x82\xCD\x82\xA2");  // はい
  }
  return knowledge::KnowledgeTable[knowledge::MaxCategory][0];
}

void BM_FindCategoryPrefixLastRow(benchmark::State& state) {
  const std::string word = FillTable();
  if (knowledge::FindCategoryPrefix(word) != knowledge::MaxCategory)
    state.SkipWithError("word not on the last row");
  for (auto _ : state) benchmark::DoNotOptimize(knowledge::FindCategoryPrefix(word));
}
BENCHMARK(BM_FindCategoryPrefixLastRow);

void BM_FindCategoryPrefixMiss(benchmark::State& state) {
  FillTable();
  // ラーメン: katakana like many names, so most comparisons get past the first byte.
  const std::string word = "\x83\x89\x81\x5B\x83\x81\x83\x93";
  if (knowledge::FindCategoryPrefix(word) != 0) state.SkipWithError("word is in the table");
  for (auto _ : state) benchmark::DoNotOptimize(knowledge::FindCategoryPrefix(word));
}
BENCHMARK(BM_FindCategoryPrefixMiss);

}  // namespace
}  // namespace pecharin
