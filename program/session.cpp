// SPDX-License-Identifier: MIT
#include "program/session.h"

#include "knowledge/partner_list.h"
#include "program/failure_text.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace pecharin::program {

namespace {

// Why the store had no room for the learnt line.
const text::FixedText& NotKeptReason(const knowledge::KnowledgeBase& store,
                                     const knowledge::JournalEntry& entry) {
  // Row 0 means the store does not have the category. A known category can then be full of
  // responses, the limit being MaxColumn - 1, while a new one can lack a place in the table; if
  // neither is so, the size is given as the reason.
  const std::int16_t row = store.FindCategory(entry.category);
  if (row != 0 && store.CountResponses(row) >= knowledge::MaxColumn - 1) return text::NotKeptCategoryFull;
  if (row == 0 && store.CategoryCount() >= knowledge::MaxCategory) return text::NotKeptTableFull;
  return text::NotKeptTooLarge;
}

// Names each learnt line a save had no room for, with the reason.
std::string NotKeptNotice(const knowledge::Journal& notKept, const knowledge::KnowledgeBase& store) {
  std::string notice(text::NotKeptText.sjis);
  for (const knowledge::JournalEntry& entry : notKept) {
    // Compares addresses, not contents, so an entry equal to the first still gets its separator.
    if (&entry != &notKept.front()) notice.append(text::NotKeptSeparator.sjis);
    notice.append(text::NotKeptOpen.sjis).append(entry.category).append(text::NotKeptJoin.sjis);
    notice.append(entry.response).append(text::NotKeptClose.sjis).append(NotKeptReason(store, entry).sjis);
  }
  return notice;
}

// False for an empty journal and for one whose entries are none of them marked as learnt;
// SaveKnowledge then has nothing worth holding.
bool HoldsLearntLines(const knowledge::Journal& journal) {
  return std::any_of(journal.begin(), journal.end(),
                     [](const knowledge::JournalEntry& entry) { return entry.learnt; });
}

}  // namespace

std::string EntryText(const PartnerEntry& entry) {
  return entry.name + std::string(text::EntrySeparator.sjis) + entry.fileName;
}

// Gives either a notice or a list with at least one partner, never both, so the caller need only
// test the notice.
PartnerListRead ReadPartners(const std::string& appDir, const knowledge::TextCodec* codec) {
  knowledge::PartnerList list = knowledge::ReadPartnerList(appDir, codec);
  PartnerListRead read;
  if (list.result == knowledge::PartnerListResult::TooLarge) {
    read.notice = &text::PartnerListTooLargeText;
    return read;
  }
  // With no entry to choose, the partner window could never be confirmed.
  if (list.result != knowledge::PartnerListResult::Read || list.partners.empty()) {
    read.notice = &text::OpenFailedText;
    return read;
  }
  read.partners = std::move(list.partners);
  return read;
}

const text::FixedText* LoadKnowledge(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store,
                                     const std::string& path) {
  switch (file.Load(path, store)) {
    case knowledge::LoadResult::NotText:
      return &text::KnowledgeNotTextText;
    case knowledge::LoadResult::TooLarge:
      return &text::KnowledgeTooLargeText;
    case knowledge::LoadResult::OutOfMemory:
      return &text::KnowledgeOutOfMemoryText;
    // Any other result counts as no refusal, and the caller goes on without a notice.
    default:
      return nullptr;
  }
}

knowledge::Journal TakeHeldLearning(HeldLearning& held, const std::string& path,
                                    knowledge::KnowledgeBase& store) {
  const auto earlier = held.find(path);
  if (earlier == held.end()) return {};
  // The entries are added before the erase, which destroys the journal they are read from. Those
  // that did not fit leave the held learning too and are returned, so that the save can name them
  // in its notice.
  knowledge::Journal notKept = knowledge::AddEntries(earlier->second, store);
  held.erase(earlier);
  return notKept;
}

SaveOutcome SaveKnowledge(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store,
                          const std::string& path, knowledge::Journal notKept, HeldLearning* held) {
  SaveOutcome outcome;
  // Everything added since the load, should the save fail.
  const knowledge::Journal unsaved = store.JournalSoFar();
  outcome.result = file.Save(path, store);
  const bool saved = static_cast<bool>(outcome.result);
  if (saved) {
    // Lines the caller already found no room for and those this save left out are told in one
    // notice.
    notKept.insert(notKept.end(), file.NotKept().begin(), file.NotKept().end());
  } else {
    outcome.whileSaving.push_back(SaveFailedNotice(outcome.result));
  }
  // Without a place to hold them, or with nothing learnt, a failed save leaves just its failure
  // notice. Otherwise the journal is stored under the file's path, where TakeHeldLearning finds it
  // at the next save of that file.
  if (!saved && held != nullptr && HoldsLearntLines(unsaved)) {
    (*held)[path] = unsaved;
    outcome.afterwards.push_back(std::string(text::HeldUnsavedText.sjis));
  }
  if (saved && !file.BackupName().empty()) {
    outcome.afterwards.push_back(std::string(text::BackupKeptOpen.sjis) + file.BackupName() +
                                 std::string(text::BackupKeptClose.sjis));
  }
  if (!notKept.empty()) outcome.afterwards.push_back(NotKeptNotice(notKept, store));
  // Both are needed: a file written with a line left out also counts as not kept, and so changes
  // the exit status of the run.
  outcome.keptAll = saved && notKept.empty();
  return outcome;
}

std::vector<HeldSave> SaveHeldLearning(HeldLearning& held, const knowledge::TextCodec* codec) {
  std::vector<HeldSave> saves;
  for (const auto& [path, journal] : held) {
    knowledge::KnowledgeFile file(knowledge::FileOps(), codec);
    const auto store = std::make_unique<knowledge::KnowledgeBase>();
    file.Load(path, *store);
    const knowledge::Journal notKept = knowledge::AddEntries(journal, *store);
    // Braces evaluate from left to right, so the learnt lines are listed before the save touches
    // the store. No held map is passed: a failure here is final, and the map being walked is not
    // changed.
    HeldSave save{conversation::LearntSoFar(*store), SaveKnowledge(file, *store, path)};
    if (!notKept.empty()) {
      save.outcome.afterwards.push_back(NotKeptNotice(notKept, *store));
      save.outcome.keptAll = false;
    }
    saves.push_back(std::move(save));
  }
  // Cleared after the loop, whose path and journal refer into the map.
  held.clear();
  return saves;
}

}  // namespace pecharin::program
