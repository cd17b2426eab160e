#pragma once

namespace pecharin::knowledge {

// Replaces the store with the file at KnowledgeFilePath, or with the default set
// when it cannot be read. A file that is not Shift-JIS text or is over the size
// limit is refused with a notice, and is then never saved over.
void LoadKnowledge();

// Writes the store to KnowledgeFilePath; the old file stays whole on any failure,
// which is shown and gives false. When another program changed the file since it
// was loaded, what this conversation added is added to the file as it is now.
bool SaveKnowledge();

}  // namespace pecharin::knowledge
