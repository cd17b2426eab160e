// SPDX-License-Identifier: MIT
// A partner that reads words with the system's dictionary: one turn over a full table,
// the start (opening the dictionary and reading the names of the table), and the
// memory both take.
#include <benchmark/benchmark.h>

#include "bench/fixed_clock.h"
#include "conversation/conversation.h"
#include "conversation/random.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/bridge.h"
#include "program/dictionary.h"
#include "text/fixed_texts.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pecharin::program {
namespace {

// Everyday lines as users type them: news, questions, kana lines, long lines.
const char* const EverydayLines[] = {
    "孫が生まれました",
    "頭がいたい",
    "ハムスター飼いたい",
    "スマホの画面が割れちゃった",
    "上司に怒られた",
    "好きな色は？",
    "きょうはがっこうでしけんがあった",
    "明日試験なんだ",
    "焼肉行きたい",
    "行ってきます",
    "昨日の夜から熱があって、今日は会社を休んで病院に行ってきたんだけど、インフルエンザだった",
    "ねこが死んじゃった",
    "試験に受からなかった",
    "寝れなかった",
    "お金ない",
    "今日は雨だね",
    "週末に映画を見に行こうと思ってる",
    "自転車盗まれた",
    "うまくいった！",
    "何あげたらいい？",
    "ただいま",
    "推し活してる",
    "ラーメン屋さんでバイトしてるよ",
    "宿題終わらない",
};

// ぺこ's bundled file with 辞書, filled up to 500 categories of 29 responses.
void FillTable(knowledge::KnowledgeBase& store) {
  std::ifstream in(std::string(PECHARIN_SOURCE_DIR) + "/data/peko.dat", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  knowledge::ParseKnowledge(content, store);
  store.AddResponse(text::SearchTag.sjis, text::Dictionary.sjis);
  for (unsigned i = 0; store.CategoryCount() < knowledge::MaxCategory; ++i) {
    const std::string name = Utf8ToSjis("話題") + std::to_string(i);
    for (unsigned r = 0; r < 29; ++r) store.AddResponse(name, name + std::to_string(r));
  }
}

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (const char* line : EverydayLines) lines.push_back(Utf8ToSjis(line));
  return lines;
}

// The resident memory of the process, in KiB.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// One ordinary turn (MakeReply) of a partner that reads words, over a full table.
void BM_DictionaryTurnFullTable(benchmark::State& state) {
  bench::FixedClock clock;
  knowledge::KnowledgeBase store;
  FillTable(store);
  Dictionary dictionary;
  if (!dictionary.Open()) {
    state.SkipWithError("no dictionary");
    return;
  }
  const auto analyser = dictionary.NewAnalyser();
  conversation::Generator random(42);
  conversation::Conversation conversation(store, random, clock, {});
  conversation.UseWordAnalyser(analyser.get());
  const std::vector<std::string> lines = Lines();
  // The names are read once, at the first turn.
  conversation.InputSentence() = lines[0];
  conversation.MakeReply();
  std::size_t next = 0;
  for (auto _ : state) {
    conversation.InputSentence() = lines[next++ % lines.size()];
    conversation.PreviousInput().clear();
    conversation.ForgetStatements();
    // Nothing learnt, so that the table stays as it is.
    conversation.LearnFlag() = false;
    const auto start = std::chrono::steady_clock::now();
    const bool ended = conversation.MakeReply();
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ended);
    benchmark::DoNotOptimize(conversation.ReplySentence().data());
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
}
BENCHMARK(BM_DictionaryTurnFullTable)->UseManualTime();

// What a partner that reads words adds to the start of a conversation: opening the
// dictionary, a reader for the conversation, and its first turn, which reads the
// names of the full table. The memory it adds is the counter.
void BM_DictionaryStart(benchmark::State& state) {
  bench::FixedClock clock;
  knowledge::KnowledgeBase store;
  FillTable(store);
  const std::vector<std::string> lines = Lines();
  long added = 0;
  for (auto _ : state) {
    const long before = ResidentKilobytes();
    Dictionary dictionary;
    if (!dictionary.Open()) {
      state.SkipWithError("no dictionary");
      return;
    }
    const auto analyser = dictionary.NewAnalyser();
    conversation::Generator random(42);
    conversation::Conversation conversation(store, random, clock, {});
    conversation.UseWordAnalyser(analyser.get());
    conversation.InputSentence() = lines[0];
    benchmark::DoNotOptimize(conversation.MakeReply());
    added = ResidentKilobytes() - before;
  }
  state.counters["added_KiB"] = static_cast<double>(added);
}
BENCHMARK(BM_DictionaryStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace pecharin::program
