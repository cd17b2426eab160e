#pragma once

#include "knowledge/atomic_file.h"
#include "knowledge/store.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

// Replaces the store with the knowledge file's text.
void ParseKnowledge(std::string_view content, KnowledgeBase& store);

// The knowledge file's text for the store.
std::string FormatKnowledge(const KnowledgeBase& store);

// What a load found.
enum class LoadResult {
  Read,        // the file
  Missing,     // no file: the default set
  Unreadable,  // there, but not readable: the default set
  NotText,     // not Shift-JIS text: refused, the default set, never saved over
  TooLarge,    // over the size limit: refused, the default set, never saved over
};

// One partner's knowledge file, as the program last loaded or saved it, so that a
// save can tell whether another program changed the file meanwhile, and never saves
// over a file it refused.
class KnowledgeFile {
 public:
  explicit KnowledgeFile(FileOps ops = FileOps()) : ops_(ops) {}

  // The system calls the next saves write and flush with.
  void SetFileOps(FileOps ops) { ops_ = ops; }

  // Replaces the store with the file at path, or with the default set when it cannot
  // be read, and starts the store's journal.
  LoadResult Load(const std::string& path, KnowledgeBase& store);

  // Writes the store to path; false on any failure, and the old file stays whole.
  // When another program changed the file since it was loaded, what the store added
  // since is added to the file as it is now, and the store becomes that.
  bool Save(const std::string& path, KnowledgeBase& store);

 private:
  enum class LoadedFrom { Nothing, File, RefusedFile, UnreadableFile };

  bool MergeWithFileAsItIsNow(const std::string& path, KnowledgeBase& store) const;

  FileOps ops_;
  std::string loadedPath_;
  LoadedFrom loaded_ = LoadedFrom::Nothing;
  std::uint64_t loadedDigest_ = 0;
};

}  // namespace pecharin::knowledge
