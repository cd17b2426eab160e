/*
 * Resets shared conversation state and the user interface for a new session; AppDir and
 * PartnerName are read here, so they must be set beforehand.
 */
#include "knowledge/session.h"

#include "conversation/state.h"
#include "conversation/user_interface.h"
#include "text/fixed_texts.h"

#include <string>

namespace pecharin::knowledge {

void StartSession() {
  conversation::UserInterface& ui = conversation::Ui();
  conversation::HelpFilePath = conversation::AppDir + "pecha01.hlp";
  // Slots run from 1 through MemorySlots inclusive; slot 0 is not touched.
  for (int slot = 1; slot <= conversation::MemorySlots; ++slot) conversation::StatementMemory[slot].clear();
  ui.ClearLog();
  conversation::SaveLearning =
      ui.AskYesNo(std::string(text::SaveQuestionText.sjis), std::string(text::SaveQuestionTitle.sjis));
  ui.SetPartnerCaption(conversation::PartnerName + std::string(text::PartnerCaptionSuffix.sjis));
  conversation::RepeatCount = 0;
}

bool ConfirmQuit() {
  // The question is about quitting, so a yes is inverted to false.
  return !conversation::Ui().AskYesNo(std::string(text::QuitQuestionText.sjis),
                                      std::string(text::QuitQuestionTitle.sjis));
}

}  // namespace pecharin::knowledge
