#pragma once

#include "conversation/user_interface.h"
#include "knowledge/store.h"

#include <string>
#include <string_view>

namespace pecharin::knowledge {

// Replaces the store with the knowledge file's text.
void ParseKnowledge(std::string_view content, KnowledgeBase& store);

// The knowledge file's text for the store.
std::string FormatKnowledge(const KnowledgeBase& store);

// Replaces the store with the file at path, or with the default set when it cannot be read.
void LoadKnowledge(KnowledgeBase& store, const std::string& path, conversation::UserInterface& ui);

// Writes the store to path; the old file stays whole on any failure.
void SaveKnowledge(const KnowledgeBase& store, const std::string& path, conversation::UserInterface& ui);

}  // namespace pecharin::knowledge
