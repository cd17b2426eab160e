// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/atomic_file.h"
#include "knowledge/file_encoding.h"
#include "knowledge/store.h"
#include "knowledge/text_codec.h"
#include "knowledge/utf8_form.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

// Replaces the store with the knowledge file's text.
void ParseKnowledge(std::string_view content, KnowledgeBase& store);

// The knowledge file's text for the store.
std::string FormatKnowledge(const KnowledgeBase& store);

// Adds each entry to the store as it was added first, a learnt line as learnt; the
// learnt lines the store has no room for (a full category or table, the size limit).
Journal AddEntries(const Journal& entries, KnowledgeBase& store);

// What a load found.
enum class LoadResult {
  Read,        // the file
  Missing,     // no file: the default set
  Unreadable,  // there, but not readable: the default set
  NotText,     // not Shift-JIS or UTF-8 text: refused, the default set, never saved over
  TooLarge,    // over the size limit: refused, the default set, never saved over
  OutOfMemory,  // more than the memory there is: refused, the default set, never saved over
};

// One partner's knowledge file, as the program last loaded or saved it, so that a
// save can tell whether another program changed the file meanwhile, and never saves
// over a file it refused.
//
// With a codec, a file in UTF-8 (with or without a byte-order mark) is read too, and
// saved in UTF-8 with the mark and the line ends (LF or CR LF) it came with: every
// line the engine kept is written back as it was in the file, the others through
// the codec. A file in Shift-JIS, and every file without a codec, is read and
// written in Shift-JIS with CR LF.
class KnowledgeFile {
 public:
  explicit KnowledgeFile(FileOps ops = FileOps(), const TextCodec* codec = nullptr)
      : ops_(ops), codec_(codec) {}

  // The system calls the next saves write and flush with.
  void SetFileOps(FileOps ops) { ops_ = ops; }

  // Replaces the store with the file at path, or with the default set when it cannot
  // be read, and starts the store's journal.
  LoadResult Load(const std::string& path, KnowledgeBase& store);

  // The encoding of the file as last loaded or saved.
  FileEncoding Encoding() const { return encoding_; }

  // Writes the store to path; on any failure the old file stays whole, and the result
  // says why.
  // When another program changed the file since it was loaded, what the store added
  // since is added to the file as it is now, and the store becomes that; an emptied
  // file is as a missing one. Before a save drops lines the file holds and a load
  // skips, the file is kept beside it as it was (see BackupName).
  FileResult Save(const std::string& path, KnowledgeBase& store);

  // The learnt lines the last save had no room for in the file as another program
  // left it; they are not in the file.
  const Journal& NotKept() const { return notKept_; }
  // The name (code page 932) of the backup beside the file that holds the lines the
  // last save dropped; empty when it dropped none.
  const std::string& BackupName() const { return backupName_; }

 private:
  enum class LoadedFrom { Nothing, File, RefusedFile, UnreadableFile };

  FileResult MergeWithFileAsItIsNow(const std::string& path, KnowledgeBase& store);
  // Parses the file's content into the store in its encoding, and keeps what a save
  // needs to write it in the same one; the size the store takes once saved.
  std::size_t ParseContent(std::string_view content, KnowledgeBase& store);
  // The store in the encoding of the file it was read from.
  std::string FormatAsRead(const KnowledgeBase& store) const;
  // The most bytes of a file that a load reads.
  std::size_t ReadLimit() const;
  // Keeps the file at path, as it was loaded, beside it under a name of its own,
  // unless a backup of the same bytes is there already; a failure when neither is.
  FileResult KeepBackup(const std::string& path);

  FileOps ops_;
  const TextCodec* codec_ = nullptr;
  FileEncoding encoding_ = FileEncoding::ShiftJis;
  bool lfLineEnds_ = false;
  // Each parse makes a new one, which the store's spellings go on reading.
  std::shared_ptr<Utf8Form> utf8Form_ = std::make_shared<Utf8Form>();
  std::string loadedPath_;
  LoadedFrom loaded_ = LoadedFrom::Nothing;
  std::uint64_t loadedDigest_ = 0;
  // The lines of the file as last parsed that a save of the store would not write.
  std::size_t skippedLines_ = 0;
  Journal notKept_;
  std::string backupName_;
};

}  // namespace pecharin::knowledge
