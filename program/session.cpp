#include "program/session.h"

#include "text/fixed_texts.h"

namespace pecharin::program {

bool StartSession(conversation::UserInterface& ui, const std::string& partnerName) {
  ui.ClearLog();
  const bool save =
      ui.AskYesNo(std::string(text::SaveQuestionText.sjis), std::string(text::SaveQuestionTitle.sjis));
  ui.SetPartnerCaption(partnerName + std::string(text::PartnerCaptionSuffix.sjis));
  return save;
}

bool ConfirmQuit(conversation::UserInterface& ui) {
  return !ui.AskYesNo(std::string(text::QuitQuestionText.sjis), std::string(text::QuitQuestionTitle.sjis));
}

}  // namespace pecharin::program
