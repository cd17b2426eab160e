// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "bench/fixed_clock.h"
#include "conversation/conversation.h"
#include "conversation/random.h"
#include "knowledge/store.h"
#include "text/fixed_texts.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace pecharin::conversation {
namespace {

// The code page 932 bytes of a double-byte character code.
std::string Char(unsigned code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The n-th kanji after the lead byte's first: trail bytes 0x40..0x7E and 0x80..0xFC.
std::string Kanji(unsigned lead, unsigned n) {
  const unsigned trail = n < 0x3F ? 0x40 + n : 0x80 + (n - 0x3F);
  return Char(lead * 256 + trail);
}

constexpr unsigned KanjiPerLead = 188;
constexpr unsigned HiraganaNo = 0x82CC;  // の
constexpr unsigned HiraganaGa = 0x82AA;  // が
constexpr unsigned HiraganaSu = 0x82B7;  // す
constexpr unsigned HiraganaKi = 0x82AB;  // き
constexpr unsigned HiraganaHa = 0x82CD;  // は

// Three kanji, distinct for every i: no name begins with another.
std::string CategoryName(unsigned i) {
  return Kanji(0x89, i % KanjiPerLead) + Kanji(0x8A, i / KanjiPerLead) + Kanji(0x8B, 0);
}

// A full table as a large knowledge file leaves it: the tags first, then 495 keyword
// categories, every one holding 29 responses.
void FillTable(knowledge::KnowledgeBase& store) {
  const std::array<std::string_view, 5> tags{text::GreetingTag.sjis, text::FarewellTag.sjis,
                                             text::ParryTag.sjis, text::EmptyLineTag.sjis,
                                             text::RepetitionTag.sjis};
  for (const std::string_view tag : tags) {
    for (unsigned r = 0; r < 29; ++r) store.AddResponse(tag, Char(0x82A0 + r) + Char(HiraganaHa));
  }
  for (unsigned i = 0; store.CategoryCount() < knowledge::MaxCategory; ++i) {
    const std::string name = CategoryName(i);
    // name は followed by two kana: 29 different sentences.
    for (unsigned r = 0; r < 29; ++r) {
      store.AddResponse(name, name + Char(HiraganaHa) + Char(0x82A0 + r) + Char(0x82A0 + r / 2));
    }
  }
}

// Ordinary lines "keyword の katakana2 がすき" (nine characters, so each is remembered),
// all different, whose main keyword is the three-kanji keyword.
std::vector<std::string> Lines(const std::string& keyword) {
  std::vector<std::string> lines;
  for (unsigned i = 0; i < 64; ++i) {
    // ァ.. (0x8341..0x837E): two katakana, shorter than the keyword.
    const std::string katakana = Char(0x8341 + i % 62) + Char(0x8341 + (i / 62 + 7) % 62);
    lines.push_back(keyword + Char(HiraganaNo) + katakana + Char(HiraganaGa) + Char(HiraganaSu) +
                    Char(HiraganaKi));
  }
  return lines;
}

// MakeReply on ordinary lines, timed alone: the state that would turn the next line
// into a repetition is cleared outside the timed part.
void Turns(benchmark::State& state, const std::string& keyword, int answeringRow) {
  bench::FixedClock clock;
  knowledge::KnowledgeBase store;
  FillTable(store);
  Generator random(42);
  Conversation conversation(store, random, clock, {});
  if (store.FindCategoryPrefix(keyword) != answeringRow) state.SkipWithError("the keyword misses its row");
  const std::vector<std::string> lines = Lines(keyword);
  conversation.CurrentKeywords() = text::OnlyKeyword(text::GreetingTag.sjis);
  std::size_t next = 0;
  for (auto _ : state) {
    conversation.InputSentence() = lines[next++ % lines.size()];
    conversation.PreviousInput().clear();
    conversation.ForgetStatements();
    const auto start = std::chrono::steady_clock::now();
    const bool ended = conversation.MakeReply();
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ended);
    benchmark::DoNotOptimize(conversation.ReplySentence().data());
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  if (store.CategoryCount() != knowledge::MaxCategory) state.SkipWithError("the table lost its fill");
}

// The main keyword names the last category: the whole table is scanned, then it answers.
void BM_TurnHitLastCategory(benchmark::State& state) {
  Turns(state, CategoryName(knowledge::MaxCategory - 6), knowledge::MaxCategory);
}
BENCHMARK(BM_TurnHitLastCategory)->UseManualTime();

// No category begins with the main keyword: the drawn fall-back replies, learning
// included (the full table takes nothing new).
void BM_TurnMiss(benchmark::State& state) {
  Turns(state, Kanji(0x95, 0) + Kanji(0x95, 1) + Kanji(0x95, 2), 0);
}
BENCHMARK(BM_TurnMiss)->UseManualTime();

}  // namespace
}  // namespace pecharin::conversation
