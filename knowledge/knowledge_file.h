#pragma once

namespace pecharin::knowledge {

// Replaces the store with the file at KnowledgeFilePath, or with the default set
// when it cannot be read.
void LoadKnowledge();

// Writes the store to KnowledgeFilePath; the old file stays whole on any failure.
void SaveKnowledge();

}  // namespace pecharin::knowledge
