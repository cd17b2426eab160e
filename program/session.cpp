// SPDX-License-Identifier: MIT
#include "program/session.h"

#include "conversation/learnt_lines.h"
#include "knowledge/partner_list.h"
#include "text/fixed_texts.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace pecharin::program {

namespace {

PartnerChoice FailUnusable(conversation::UserInterface& ui, const text::FixedText& notice) {
  ui.ShowNotice(std::string(notice.sjis), std::string(text::OpenFailedTitle.sjis));
  ui.ClosePartnerWindow();
  PartnerChoice choice;
  choice.listUnusable = true;
  return choice;
}

// Why the store had no room for the learnt line.
const text::FixedText& NotKeptReason(const knowledge::KnowledgeBase& store,
                                     const knowledge::JournalEntry& entry) {
  const std::int16_t row = store.FindCategory(entry.category);
  if (row != 0 && store.CountResponses(row) >= knowledge::MaxColumn - 1) return text::NotKeptCategoryFull;
  if (row == 0 && store.CategoryCount() >= knowledge::MaxCategory) return text::NotKeptTableFull;
  return text::NotKeptTooLarge;
}

// Names each learnt line the save had no room for, with the reason.
void ShowNotKept(const knowledge::Journal& notKept, const knowledge::KnowledgeBase& store,
                 conversation::UserInterface& ui) {
  std::string notice(text::NotKeptText.sjis);
  for (const knowledge::JournalEntry& entry : notKept) {
    if (&entry != &notKept.front()) notice.append(text::NotKeptSeparator.sjis);
    notice.append(text::NotKeptOpen.sjis).append(entry.category).append(text::NotKeptJoin.sjis);
    notice.append(entry.response).append(text::NotKeptClose.sjis).append(NotKeptReason(store, entry).sjis);
  }
  ui.ShowNotice(notice, std::string(text::SaveFailedTitle.sjis));
}

bool HoldsLearntLines(const knowledge::Journal& journal) {
  return std::any_of(journal.begin(), journal.end(),
                     [](const knowledge::JournalEntry& entry) { return entry.learnt; });
}

}  // namespace

PartnerChoice ChoosePartner(const std::string& appDir, conversation::UserInterface& ui,
                            const knowledge::TextCodec* codec) {
  const knowledge::PartnerList list = knowledge::ReadPartnerList(appDir, codec);
  if (list.result == knowledge::PartnerListResult::TooLarge)
    return FailUnusable(ui, text::PartnerListTooLargeText);
  // With no entry to select, the wait below could never end.
  if (list.result != knowledge::PartnerListResult::Read || list.entries.empty()) {
    return FailUnusable(ui, text::OpenFailedText);
  }

  for (const std::string& entry : list.entries) ui.AddPartnerEntry(entry);
  ui.ShowPartnerWindow();
  ui.SelectPartnerEntry(0);
  ui.BeginWait();
  while (!ui.WaitDone()) ui.ProcessPendingEvents();

  const int selected = ui.SelectedPartnerIndex();
  // The window may have added to its list while it waited: the choice is its entry
  // as the window holds it. A window dismissed without a choice ends the wait with
  // nothing selected.
  const std::string entry = selected < 0 ? std::string() : ui.PartnerEntryText(selected);
  if (entry.empty()) {
    ui.ClosePartnerWindow();
    return PartnerChoice{};
  }
  PartnerChoice choice;
  choice.chosen = true;
  choice.partnerName = knowledge::EntryPartnerName(entry);
  // The file system's spelling of the name: in a UTF-8 list, the entry shows it in code
  // page 932. A partner added while the window waited has a plain ASCII file name.
  const auto read = std::find(list.entries.begin(), list.entries.end(), entry);
  choice.knowledgeFilePath =
      appDir + (read != list.entries.end()
                    ? list.fileNames[static_cast<std::size_t>(read - list.entries.begin())]
                    : knowledge::EntryFileName(entry));
  ui.ClosePartnerWindow();
  return choice;
}

bool StartSession(conversation::UserInterface& ui, const std::string& partnerName) {
  ui.ClearLog();
  const bool save =
      ui.AskYesNo(std::string(text::SaveQuestionText.sjis), std::string(text::SaveQuestionTitle.sjis));
  ui.SetPartnerCaption(partnerName + std::string(text::PartnerCaptionSuffix.sjis));
  return save;
}

void LoadKnowledge(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path,
                   conversation::UserInterface& ui) {
  ui.ShowStatus(std::string(text::LoadingStatus.sjis));
  const knowledge::LoadResult result = file.Load(path, store);
  ui.HideStatus();
  if (result == knowledge::LoadResult::NotText || result == knowledge::LoadResult::TooLarge) {
    const text::FixedText& notice =
        result == knowledge::LoadResult::NotText ? text::KnowledgeNotTextText : text::KnowledgeTooLargeText;
    ui.ShowNotice(std::string(notice.sjis), std::string(text::KnowledgeRefusedTitle.sjis));
  }
}

bool SaveKnowledge(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path,
                   conversation::UserInterface& ui, HeldLearning* held) {
  knowledge::Journal notKept;
  if (held != nullptr) {
    if (const auto earlier = held->find(path); earlier != held->end()) {
      notKept = knowledge::AddEntries(earlier->second, store);
      held->erase(earlier);
    }
  }
  ui.ShowLearntBeforeSaving(conversation::LearntSoFar(store));
  ui.ShowStatus(std::string(text::SavingStatus.sjis));
  // Everything added since the load, should the save fail.
  const knowledge::Journal unsaved = store.JournalSoFar();
  const bool saved = file.Save(path, store);
  if (saved) {
    notKept.insert(notKept.end(), file.NotKept().begin(), file.NotKept().end());
  } else {
    ui.ShowNotice(std::string(text::SaveFailedText.sjis), std::string(text::SaveFailedTitle.sjis));
  }
  ui.HideStatus();
  if (!saved && held != nullptr && HoldsLearntLines(unsaved)) {
    (*held)[path] = unsaved;
    ui.ShowNotice(std::string(text::HeldUnsavedText.sjis), std::string(text::SaveFailedTitle.sjis));
  }
  if (saved && !file.BackupName().empty()) {
    ui.ShowNotice(
        std::string(text::BackupKeptOpen.sjis) + file.BackupName() + std::string(text::BackupKeptClose.sjis),
        std::string(text::SaveFailedTitle.sjis));
  }
  if (!notKept.empty()) ShowNotKept(notKept, store, ui);
  return saved && notKept.empty();
}

bool SaveHeldLearning(HeldLearning& held, const knowledge::TextCodec* codec,
                      conversation::UserInterface& ui) {
  bool savedAll = true;
  for (const auto& [path, journal] : held) {
    knowledge::KnowledgeFile file(knowledge::FileOps(), codec);
    const auto store = std::make_unique<knowledge::KnowledgeBase>();
    file.Load(path, *store);
    knowledge::Journal notKept = knowledge::AddEntries(journal, *store);
    if (!SaveKnowledge(file, *store, path, ui)) savedAll = false;
    if (!notKept.empty()) {
      ShowNotKept(notKept, *store, ui);
      savedAll = false;
    }
  }
  held.clear();
  return savedAll;
}

bool ConfirmQuit(conversation::UserInterface& ui) {
  return !ui.AskYesNo(std::string(text::QuitQuestionText.sjis), std::string(text::QuitQuestionTitle.sjis));
}

}  // namespace pecharin::program
