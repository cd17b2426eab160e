// SPDX-License-Identifier: MIT
#include "program/session.h"

#include "conversation/learnt_lines.h"
#include "knowledge/partner_list.h"
#include "text/fixed_texts.h"

#include <algorithm>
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
                   conversation::UserInterface& ui) {
  ui.ShowLearntBeforeSaving(conversation::LearntSoFar(store));
  ui.ShowStatus(std::string(text::SavingStatus.sjis));
  const bool saved = file.Save(path, store);
  if (!saved) ui.ShowNotice(std::string(text::SaveFailedText.sjis), std::string(text::SaveFailedTitle.sjis));
  ui.HideStatus();
  return saved;
}

bool ConfirmQuit(conversation::UserInterface& ui) {
  return !ui.AskYesNo(std::string(text::QuitQuestionText.sjis), std::string(text::QuitQuestionTitle.sjis));
}

}  // namespace pecharin::program
