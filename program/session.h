// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/learnt_lines.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "knowledge/text_codec.h"
#include "program/flow.h"
#include "text/fixed_texts.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::program {

// The partner list of a folder, for the partner window.
struct PartnerListRead {
  std::vector<PartnerEntry> partners;
  // What the window cannot show instead: the list was missing, unreadable, too
  // large or without a usable entry. nullptr when partners holds at least one.
  const text::FixedText* notice = nullptr;
};

// The partners of appDir's namelist.dat, in Shift-JIS or (with the codec) in UTF-8.
PartnerListRead ReadPartners(const std::string& appDir, const knowledge::TextCodec* codec = nullptr);

// Replaces the store with the knowledge file at path; the notice that names a file
// that was refused, or nullptr.
const text::FixedText* LoadKnowledge(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store,
                                     const std::string& path);

// What failed saves could not write, by knowledge file path, for a later save of the
// file to write.
using HeldLearning = std::map<std::string, knowledge::Journal>;

// What a save came to, and the notices that tell it (each under the title 知識保存),
// in the order they are shown: some while the status window is up, the rest once it
// is hidden.
struct SaveOutcome {
  // The file holds all that was learnt.
  bool keptAll = false;
  // The save itself, with the cause when it failed.
  knowledge::FileResult result;
  std::vector<std::string> whileSaving;
  std::vector<std::string> afterwards;
};

// Adds to the store what held holds for path, before the store is saved there, and
// holds it no more; the learnt lines the store had no room for.
knowledge::Journal TakeHeldLearning(HeldLearning& held, const std::string& path,
                                    knowledge::KnowledgeBase& store);

// Saves the store to path. notKept are learnt lines already known not to fit; they
// are named, and so are those the file had no room for. With held, what a failed
// save could not write is held for the next save of the file, with a notice that
// says so.
SaveOutcome SaveKnowledge(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store,
                          const std::string& path, knowledge::Journal notKept = {},
                          HeldLearning* held = nullptr);

// A save of what held holds into its file as the file is now.
struct HeldSave {
  std::vector<conversation::LearntLine> learnt;  // the lines it saves, newest first
  SaveOutcome outcome;
};
// Saves each file held holds learning for, and holds nothing more.
std::vector<HeldSave> SaveHeldLearning(HeldLearning& held, const knowledge::TextCodec* codec);

}  // namespace pecharin::program
