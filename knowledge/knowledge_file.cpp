#include "knowledge/knowledge_file.h"

#include "knowledge/digest.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

namespace {

bool IsResponseLine(std::string_view line) {
  // A whole first character: a lone 0x81, or 0x81 before a byte other than 0x40, is not the marker.
  return text::StartsWithChars(line, text::ResponseMarker.sjis);
}

enum class Refusal { None, NotText, TooLarge };

// A file of which a save would keep less than this share is not a knowledge file in
// Shift-JIS: UTF-8 and UTF-16 text and binary data hold no response line the loader
// can see. Saving over it would wipe it.
constexpr std::size_t KeptShareDivisor = 4;

// The bytes of the loaded store that a save writes and a later load reads back:
// the categories with responses.
std::size_t KeptBytes(const KnowledgeBase& store) {
  std::size_t kept = 0;
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    const std::int16_t count = store.CountResponses(row);
    if (count == 0) continue;
    kept += store.CategoryName(row).size() + 2;
    for (int column = 1; column <= count; ++column) kept += store.Response(row, column).size() + 4;
  }
  return kept;
}

// Why the file that was just parsed into the store cannot be kept by it, from the
// size it becomes once saved again. A file the program saved itself always passes:
// everything of it is kept.
Refusal RefusalOf(std::size_t sizeWhenSaved, const KnowledgeBase& store) {
  if (sizeWhenSaved > text::MaxKnowledgeBytes) return Refusal::TooLarge;
  if (sizeWhenSaved != 0 && KeptBytes(store) * KeptShareDivisor < sizeWhenSaved) return Refusal::NotText;
  return Refusal::None;
}

void LoadDefaultSet(KnowledgeBase& store) {
  store.Clear();
  store.AddResponse(text::ParryTag.sjis, text::FileParryDefault.sjis);
  store.AddResponse(text::GreetingTag.sjis, text::FileGreetingDefault.sjis);
  store.AddResponse(text::PartingTag.sjis, text::FilePartingDefault.sjis);
  store.AddResponse(text::RepetitionTag.sjis, text::FileRepetitionDefault.sjis);
  store.AddResponse(text::EmptyLineTag.sjis, text::FileEmptyLineDefault.sjis);
}

// The current block of the file being read: its category, the response lines
// offered so far, and once looked up its row (0 when refused).
struct Block {
  std::string_view category;
  int offered = 0;
  bool lookedUp = false;
  std::int16_t row = 0;
};

void AddResponseLine(KnowledgeBase& store, Block& block, std::string_view response) {
  if (block.category.empty() || block.offered >= MaxColumn) return;
  ++block.offered;
  if (block.lookedUp) {
    if (block.row > 0) store.AddResponseToRow(block.row, response);
    return;
  }
  // Only the first response of a block searches the table; a full table refuses
  // the category, and keeps refusing it for this block.
  block.lookedUp = true;
  block.row = store.AddResponse(block.category, response);
  if (block.row < 0) block.row = store.FindCategory(block.category);
}

// Written out, such a name would read back as a response of the category before it.
bool IsWritten(const KnowledgeBase& store, std::int16_t row) {
  return !IsResponseLine(store.CategoryName(row));
}

// Parses the content into the store; the size of the file it becomes once saved
// again, at most: every line ends in CR LF then.
std::size_t ParseCountingSize(std::string_view content, KnowledgeBase& store) {
  store.Clear();
  Block block;
  std::size_t pos = 0;
  std::size_t sizeWhenSaved = 0;
  for (std::string_view line; NextLine(content, pos, line);) {
    sizeWhenSaved += line.size() + 2;
    if (IsResponseLine(line)) {
      AddResponseLine(store, block, text::CharsFrom(line, 1));
    } else {
      block = Block{line};
    }
  }
  return sizeWhenSaved;
}

}  // namespace

void ParseKnowledge(std::string_view content, KnowledgeBase& store) { ParseCountingSize(content, store); }

std::string FormatKnowledge(const KnowledgeBase& store) {
  std::size_t size = 0;
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    if (!IsWritten(store, row)) continue;
    size += store.CategoryName(row).size() + 2;
    const std::int16_t count = store.CountResponses(row);
    for (int column = 1; column <= count; ++column) {
      size += text::ResponseMarker.sjis.size() + store.Response(row, column).size() + 2;
    }
  }
  std::string out;
  out.reserve(size);
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    if (!IsWritten(store, row)) continue;
    out.append(store.CategoryName(row)).append("\r\n");
    const std::int16_t count = store.CountResponses(row);
    for (int column = 1; column <= count; ++column) {
      out.append(text::ResponseMarker.sjis).append(store.Response(row, column)).append("\r\n");
    }
  }
  return out;
}

LoadResult KnowledgeFile::Load(const std::string& path, KnowledgeBase& store) {
  // Leftovers of a save that was killed would otherwise stay until the next save.
  RemoveStaleTemporaries(DirectoryOf(path));
  std::string content;
  LoadResult result = LoadResult::Read;
  switch (ReadWholeFile(path, text::MaxKnowledgeBytes, content)) {
    case ReadResult::Read:
      switch (RefusalOf(ParseCountingSize(content, store), store)) {
        case Refusal::None:
          loaded_ = LoadedFrom::File;
          loadedDigest_ = Digest(content);
          break;
        case Refusal::NotText:
          result = LoadResult::NotText;
          break;
        case Refusal::TooLarge:
          result = LoadResult::TooLarge;
          break;
      }
      break;
    case ReadResult::Missing:
      LoadDefaultSet(store);
      loaded_ = LoadedFrom::Nothing;
      result = LoadResult::Missing;
      break;
    case ReadResult::TooLarge:
      result = LoadResult::TooLarge;
      break;
    case ReadResult::Failed:
      LoadDefaultSet(store);
      loaded_ = LoadedFrom::UnreadableFile;
      result = LoadResult::Unreadable;
      break;
  }
  if (result == LoadResult::NotText || result == LoadResult::TooLarge) {
    LoadDefaultSet(store);
    loaded_ = LoadedFrom::RefusedFile;
  }
  loadedPath_ = path;
  store.StartJournal();
  return result;
}

// Puts what this conversation added on top of the file as another program left it.
// False when that file cannot be kept either.
bool KnowledgeFile::MergeWithFileAsItIsNow(const std::string& path, KnowledgeBase& store) const {
  std::string current;
  switch (ReadWholeFile(path, text::MaxKnowledgeBytes, current)) {
    case ReadResult::Missing:
      // Nothing to lose: the store holds all it ever read.
      return true;
    case ReadResult::Read:
      break;
    case ReadResult::TooLarge:
    case ReadResult::Failed:
      return false;
  }
  if (loaded_ == LoadedFrom::File && Digest(current) == loadedDigest_) return true;
  const Journal added = store.TakeJournal();
  if (RefusalOf(ParseCountingSize(current, store), store) != Refusal::None) return false;
  for (const JournalEntry& entry : added) {
    if (entry.learnt) {
      store.LearnResponse(entry.category, entry.response);
    } else {
      store.AddResponse(entry.category, entry.response);
    }
  }
  return true;
}

bool KnowledgeFile::Save(const std::string& path, KnowledgeBase& store) {
  // A store that was not loaded from this path has nothing to merge with.
  const bool loadedHere = path == loadedPath_;
  if (loadedHere && loaded_ == LoadedFrom::RefusedFile) return false;
  // Two programs saving the same partner take turns, each on the file the other left.
  const FolderLock lock(DirectoryOf(path));
  if (!lock.Held() || (loadedHere && !MergeWithFileAsItIsNow(path, store))) return false;
  const std::string content = FormatKnowledge(store);
  if (!ReplaceFile(path, content, ops_)) return false;
  loadedPath_ = path;
  loaded_ = LoadedFrom::File;
  loadedDigest_ = Digest(content);
  store.StartJournal();
  return true;
}

}  // namespace pecharin::knowledge
