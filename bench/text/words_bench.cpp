// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <string>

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
    // Normalizing is timed too, and its result serves twice: SplitWords cuts it, and
    // SelectKeywords takes it together with those words.
    const std::string sentence = text::NormalizeText(line);
    const text::Keywords keywords = text::SelectKeywords(sentence, text::SplitWords(sentence));
    // Without a use of the result the compiler could drop work whose outcome nobody reads.
    benchmark::DoNotOptimize(keywords.main);
  }
}

void BM_ProcessLine20Chars(benchmark::State& state) { ProcessLine(state, TwentyCharLine); }
BENCHMARK(BM_ProcessLine20Chars);

// 50 copies of 20 characters make 1000; the string is built before the timed loop starts, so the
// copying is not measured.
void BM_ProcessLine1000Chars(benchmark::State& state) { ProcessLine(state, Repeated(TwentyCharLine, 50)); }
BENCHMARK(BM_ProcessLine1000Chars);

}  // namespace
}  // namespace pecharin
