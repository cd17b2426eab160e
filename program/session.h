// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/user_interface.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"

#include <map>
#include <string>

namespace pecharin::program {

// What came of the partner window.
struct PartnerChoice {
  bool chosen = false;
  // The list was missing, unreadable, too large or without a usable entry.
  bool listUnusable = false;
  std::string partnerName;        // four characters
  std::string knowledgeFilePath;  // appDir followed by the entry's file name
};

// Lets the user choose a partner from appDir's namelist.dat, in Shift-JIS or (with
// the codec) in UTF-8.
PartnerChoice ChoosePartner(const std::string& appDir, conversation::UserInterface& ui,
                            const knowledge::TextCodec* codec = nullptr);

// Readies the main window for a conversation with the partner and asks whether
// what is learnt is kept; true when it is.
bool StartSession(conversation::UserInterface& ui, const std::string& partnerName);

// Replaces the store with the knowledge file at path while the status window says
// so; a file that is refused is named in a notice.
void LoadKnowledge(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path,
                   conversation::UserInterface& ui);

// What failed saves could not write, by knowledge file path, for a later save of the
// file to write.
using HeldLearning = std::map<std::string, knowledge::Journal>;

// Shows what the conversation learnt, then saves the store to path while the status
// window says so. False unless the file holds all that was learnt: a failure is
// shown, and so are the learnt lines the file had no room for. With held, what it
// holds for path is saved too, and what a failed save could not write is held for
// the next, with a notice that says so.
bool SaveKnowledge(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path,
                   conversation::UserInterface& ui, HeldLearning* held = nullptr);

// Saves what held holds into each file as it is now, and holds nothing more; false
// when not all of it was saved.
bool SaveHeldLearning(HeldLearning& held, const knowledge::TextCodec* codec, conversation::UserInterface& ui);

// Asks whether to quit; true when the user goes on.
bool ConfirmQuit(conversation::UserInterface& ui);

}  // namespace pecharin::program
