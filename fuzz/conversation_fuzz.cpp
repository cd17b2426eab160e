// SPDX-License-Identifier: MIT
// Whole conversations, one after another, through a provider that plays the input's
// lines (split at LF) as the partner choice, the answers to the questions and the
// user's lines: the save question first, then the lines of the conversation, then
// the quit question. Three partners: a bundled one, one whose table is full (500
// categories, some with 29 responses), and one without a knowledge file. Between turns
// the engine's state keeps its capacities; after each conversation the store keeps
// its rules, and a save reads back as the store it wrote.

#include "conversation/conversation.h"
#include "conversation/random.h"
#include "conversation/reply_pipeline.h"
#include "fuzz/fuzz_support.h"
#include "knowledge/atomic_file.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/partner_list.h"
#include "knowledge/store.h"
#include "program/session.h"
#include "text/fixed_texts.h"
#include "text/normalize.h"
#include "text/sjis.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

using namespace pecharin;

constexpr int MaxConversations = 4;
constexpr std::size_t MinimumStatementLength = 8;

std::string BundledKnowledge;
std::string FullKnowledge;

// "ｋｗ" and letters for the number: a Latin keyword that typed input can reach.
std::string FullTableName(int number) {
  std::string letters = "kw";
  for (int rest = number; rest > 0; rest /= 26) letters.push_back(static_cast<char>('a' + rest % 26));
  return text::NormalizeText(letters);
}

// The number of responses of category i of the full table: mostly one, and every
// fiftieth full, one short of full, or none (a bare marker line).
int FullTableResponses(int i) {
  switch (i % 50) {
    case 0:
      return 29;
    case 1:
      return 28;
    case 2:
      return 0;
    default:
      return 1;
  }
}

std::string MakeFullKnowledge() {
  std::string file;
  for (int i = 1; i <= 500; ++i) {
    file.append(FullTableName(i)).append("\r\n");
    if (FullTableResponses(i) == 0) file.append(text::ResponseMarker.sjis).append("\r\n");
    for (int j = 1; j <= FullTableResponses(i); ++j) {
      file.append(text::ResponseMarker.sjis)
          .append(text::NormalizeText("reply " + std::to_string(i) + "-" + std::to_string(j)))
          .append("\r\n");
    }
  }
  return file;
}

void WriteProgramFolder() {
  const std::string& folder = fuzz::ScratchDirectory();
  fuzz::WriteFileBytes(folder + "namelist.dat", "peko,bundled.dat\r\nfull,full.dat\r\nnone,missing.dat\r\n");
  fuzz::WriteFileBytes(folder + "bundled.dat", BundledKnowledge);
  fuzz::WriteFileBytes(folder + "full.dat", FullKnowledge);
  unlink((folder + "missing.dat").c_str());
  // The backups of earlier inputs would fill the names a backup can take.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".dat.bak") != std::string::npos)
      std::filesystem::remove(entry);
  }
}

bool IsNormalized(std::string_view sentence) {
  text::CharReader reader(sentence);
  for (text::SjisChar c; reader.Next(c);) {
    if (c.bytes.size() != 2 && c.code != 0x00 && c.code != 0xFF) return false;
  }
  return true;
}

// The capacities of the engine's state, between two turns.
void CheckTurnState(const knowledge::KnowledgeBase& store, conversation::Conversation& conversation) {
  PECHARIN_FUZZ_CHECK(store.CategoryCount() >= 0 && store.CategoryCount() <= knowledge::MaxCategory,
                      "CategoryCount outside 0..500");
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    PECHARIN_FUZZ_CHECK(store.CountResponses(row) < knowledge::MaxColumn, "a category with a 30th response");
  }
  std::unordered_set<std::string_view> statements;
  for (int slot = 1; slot <= conversation::MemorySlots; ++slot) {
    const std::string& statement = conversation.StatementMemory()[slot];
    if (statement.empty()) continue;
    PECHARIN_FUZZ_CHECK(text::CharCount(statement) >= MinimumStatementLength,
                        "a remembered statement under 8 characters");
    PECHARIN_FUZZ_CHECK(statements.insert(statement).second, "one statement remembered twice");
  }
  const text::Keywords& keywords = conversation.CurrentKeywords();
  PECHARIN_FUZZ_CHECK(!keywords.list.empty() && keywords.list.size() <= text::MaxWords,
                      "keywords outside 1..50");
  PECHARIN_FUZZ_CHECK(keywords.main < keywords.list.size(), "the main keyword outside the keywords");
  PECHARIN_FUZZ_CHECK(conversation.RepeatCount() >= 0, "a negative RepeatCount");
  PECHARIN_FUZZ_CHECK(IsNormalized(conversation.InputSentence()), "a line that was not normalized");
}

// The store as a save writes it and a load gives it back.
std::vector<fuzz::CategorySnapshot> WrittenTable(const knowledge::KnowledgeBase& store) {
  std::vector<fuzz::CategorySnapshot> table = fuzz::SnapshotTable(store);
  std::erase_if(table, [](const fuzz::CategorySnapshot& category) {
    return category.responses.empty() || text::StartsWithChars(category.name, text::ResponseMarker.sjis);
  });
  return table;
}

void CheckSaved(const program::SaveOutcome& outcome, knowledge::KnowledgeFile& file,
                knowledge::KnowledgeBase& store, const std::string& path) {
  const bool failed = !outcome.whileSaving.empty();
  // Kept lines mostly of control bytes or broken characters would make a file the next
  // load refuses: a save does not write it.
  if (failed && fuzz::IsUnwritable(store)) return;
  PECHARIN_FUZZ_CHECK(!failed, "the knowledge file could not be saved");
  const std::vector<fuzz::CategorySnapshot> written = WrittenTable(store);
  program::LoadKnowledge(file, store, path);
  PECHARIN_FUZZ_CHECK(fuzz::SnapshotTable(store) == written, "the saved file reads back as another store");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  BundledKnowledge = fuzz::ReadFileBytes(PECHARIN_DATA_DIR "/peko.dat");
  if (BundledKnowledge.empty()) fuzz::Fail(__FILE__, __LINE__, "no bundled knowledge file");
  FullKnowledge = MakeFullKnowledge();
  WriteProgramFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::uint64_t hash = fuzz::HashBytes(input);
  fuzz::ScriptUi ui;
  ui.lines = fuzz::SplitLines(input);
  ui.now = {static_cast<int>(1990 + hash % 100), static_cast<int>(1 + hash / 100 % 12),
            static_cast<int>(1 + hash / 1200 % 31), static_cast<int>(hash / 37200 % 24), 0};
  knowledge::KnowledgeBase store;
  knowledge::KnowledgeFile file(knowledge::FileOps{::write, fuzz::SkipSync});
  conversation::Generator random(hash);
  const std::string& appDir = fuzz::ScratchDirectory();
  const std::string userName = text::NormalizeText("user");
  fuzz::FillTableWithStaleText(store);
  std::string previousInput;

  // As the program runs them: the partner window, the save question, the load, the
  // greeting and the turns, the quit question, the save.
  for (int conversations = 0; conversations < MaxConversations; ++conversations) {
    const program::PartnerListRead read = program::ReadPartners(appDir);
    if (read.notice != nullptr) break;
    const int chosen = ui.ChoosePartner(read.partners.size());
    if (chosen < 0) break;
    const program::PartnerEntry& partner = read.partners[static_cast<std::size_t>(chosen)];
    const std::string path = appDir + partner.file;
    const bool save = ui.AnswerYes();
    program::LoadKnowledge(file, store, path);
    fuzz::CheckTable(store);
    ui.speakers = {userName, partner.name};
    conversation::Conversation conversation(store, random, ui, {userName, partner.name}, previousInput);
    conversation.Open();
    ui.AppendLogLine(partner.name);
    for (bool ended = false; !ended;) {
      CheckTurnState(store, conversation);
      std::string line = ui.NextLine();
      conversation::CutToLineLimit(line);
      ended = conversation.Respond(line).ended;
      ui.AppendLogLine(userName);
      ui.AppendLogLine(partner.name);
    }
    previousInput = conversation.PreviousInput();
    fuzz::CheckTable(store);
    const bool goOn = !ui.AnswerYes();
    if (save) {
      ++ui.saves;
      CheckSaved(program::SaveKnowledge(file, store, path), file, store, path);
    }
    if (!goOn) break;
  }
  if (ui.saves > 0) WriteProgramFolder();
  return 0;
}
