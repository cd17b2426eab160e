#include "knowledge/knowledge_file.h"

#include "conversation/state.h"
#include "conversation/user_interface.h"
#include "knowledge/atomic_file.h"
#include "knowledge/store.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

namespace {

bool IsResponseLine(std::string_view line) {
  // A whole first character: a lone 0x81, or 0x81 before a byte other than 0x40, is not the marker.
  return text::StartsWithChars(line, text::ResponseMarker.sjis);
}

// What the last load found at KnowledgeFilePath, so that a save can tell whether
// another program changed the file meanwhile, and never saves over a file it
// refused.
enum class LoadedFrom { Nothing, File, RefusedFile, UnreadableFile };
std::string LoadedPath;
LoadedFrom Loaded = LoadedFrom::Nothing;
std::uint64_t LoadedDigest = 0;

// FNV-1a: a change by another program shows as another digest.
std::uint64_t Digest(std::string_view content) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char byte : content) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;
  }
  return hash ^ content.size();
}

// The size of the file the content becomes once loaded and saved again, at most:
// every line ends in CR LF then.
std::size_t SizeWhenSaved(std::string_view content) {
  // A last line without its line end gets one.
  std::size_t size = content.size() + (content.empty() || content.back() == '\n' ? 0 : 2);
  for (std::size_t pos = content.find('\n'); pos != std::string_view::npos;
       pos = content.find('\n', pos + 1)) {
    if (pos == 0 || content[pos - 1] != '\r') ++size;
  }
  return size;
}

enum class Refusal { None, NotText, TooLarge };

// A file of which a save would keep less than this share is not a knowledge file in
// Shift-JIS: UTF-8 and UTF-16 text and binary data hold no response line the loader
// can see. Saving over it would wipe it.
constexpr std::size_t KeptShareDivisor = 4;

// The bytes of the loaded store that a save writes and a later load reads back:
// the categories with responses.
std::size_t KeptBytes() {
  std::size_t kept = 0;
  for (std::int16_t row = 1; row <= CategoryCount; ++row) {
    const std::int16_t count = CountResponses(row);
    if (count == 0) continue;
    kept += KnowledgeTable[row][0].size() + 2;
    for (int column = 1; column <= count; ++column) kept += KnowledgeTable[row][column].size() + 4;
  }
  return kept;
}

// Why the file that was just parsed into the store cannot be kept by it. A file the
// program saved itself always passes: everything of it is kept.
Refusal RefusalOf(std::string_view content) {
  const std::size_t size = SizeWhenSaved(content);
  if (size > text::MaxKnowledgeBytes) return Refusal::TooLarge;
  if (!content.empty() && KeptBytes() * KeptShareDivisor < size) return Refusal::NotText;
  return Refusal::None;
}

void LoadDefaultSet() {
  ClearStore();
  AddResponse(text::ParryTag.sjis, text::FileParryDefault.sjis);
  AddResponse(text::GreetingTag.sjis, text::FileGreetingDefault.sjis);
  AddResponse(text::PartingTag.sjis, text::FilePartingDefault.sjis);
  AddResponse(text::RepetitionTag.sjis, text::FileRepetitionDefault.sjis);
  AddResponse(text::EmptyLineTag.sjis, text::FileEmptyLineDefault.sjis);
}

// The current block of the file being read: its category, the response lines
// offered so far, and once looked up its row (0 when refused).
struct Block {
  std::string_view category;
  int offered = 0;
  bool lookedUp = false;
  std::int16_t row = 0;
};

void AddResponseLine(Block& block, std::string_view response) {
  if (block.category.empty() || block.offered >= MaxColumn) return;
  ++block.offered;
  if (block.lookedUp) {
    if (block.row > 0) AddResponseToRow(block.row, response);
    return;
  }
  // Only the first response of a block searches the table; a full table refuses
  // the category, and keeps refusing it for this block.
  block.lookedUp = true;
  block.row = AddResponse(block.category, response);
  if (block.row < 0) block.row = FindCategory(block.category);
}

void ParseKnowledge(std::string_view content) {
  ClearStore();
  Block block;
  std::size_t pos = 0;
  for (std::string_view line; NextLine(content, pos, line);) {
    if (IsResponseLine(line)) {
      AddResponseLine(block, text::CharsFrom(line, 1));
    } else {
      block = Block{line};
    }
  }
}

// Written out, such a name would read back as a response of the category before it.
bool IsWritten(std::int16_t row) { return !IsResponseLine(KnowledgeTable[row][0]); }

// The file's text, in a buffer kept between saves so that a full table is not
// copied again and again while it grows.
const std::string& FormatKnowledge() {
  static std::string out;
  std::size_t size = 0;
  for (std::int16_t row = 1; row <= CategoryCount; ++row) {
    if (!IsWritten(row)) continue;
    size += KnowledgeTable[row][0].size() + 2;
    const std::int16_t count = CountResponses(row);
    for (int column = 1; column <= count; ++column) {
      size += text::ResponseMarker.sjis.size() + KnowledgeTable[row][column].size() + 2;
    }
  }
  out.clear();
  out.reserve(size);
  for (std::int16_t row = 1; row <= CategoryCount; ++row) {
    if (!IsWritten(row)) continue;
    const KnowledgeRow& cells = KnowledgeTable[row];
    out.append(cells[0]).append("\r\n");
    const std::int16_t count = CountResponses(row);
    for (int column = 1; column <= count; ++column) {
      out.append(text::ResponseMarker.sjis).append(cells[column]).append("\r\n");
    }
  }
  return out;
}

}  // namespace

void LoadKnowledge() {
  conversation::UserInterface& ui = conversation::Ui();
  ui.ShowStatus(std::string(text::LoadingStatus.sjis));
  const std::string& path = conversation::KnowledgeFilePath;
  // Leftovers of a save that was killed would otherwise stay until the next save.
  RemoveStaleTemporaries(DirectoryOf(path));
  std::string content;
  Refusal refusal = Refusal::None;
  switch (ReadWholeFile(path, text::MaxKnowledgeBytes, content)) {
    case ReadResult::Read:
      ParseKnowledge(content);
      refusal = RefusalOf(content);
      if (refusal == Refusal::None) {
        Loaded = LoadedFrom::File;
        LoadedDigest = Digest(content);
      }
      break;
    case ReadResult::Missing:
      LoadDefaultSet();
      Loaded = LoadedFrom::Nothing;
      break;
    case ReadResult::TooLarge:
      refusal = Refusal::TooLarge;
      break;
    case ReadResult::Failed:
      LoadDefaultSet();
      Loaded = LoadedFrom::UnreadableFile;
      break;
  }
  if (refusal != Refusal::None) {
    LoadDefaultSet();
    Loaded = LoadedFrom::RefusedFile;
  }
  LoadedPath = path;
  StartJournal();
  ui.HideStatus();
  if (refusal != Refusal::None) {
    const text::FixedText& notice =
        refusal == Refusal::NotText ? text::KnowledgeNotTextText : text::KnowledgeTooLargeText;
    ui.ShowNotice(std::string(notice.sjis), std::string(text::KnowledgeRefusedTitle.sjis));
  }
}

namespace {

// Puts what this conversation added on top of the file as another program left it.
// False when that file cannot be kept either.
bool MergeWithFileAsItIsNow(const std::string& path) {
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
  if (Loaded == LoadedFrom::File && Digest(current) == LoadedDigest) return true;
  const Journal added = TakeJournal();
  ParseKnowledge(current);
  if (RefusalOf(current) != Refusal::None) return false;
  for (const auto& [category, response] : added) AddResponse(category, response);
  return true;
}

}  // namespace

bool SaveKnowledge() {
  conversation::UserInterface& ui = conversation::Ui();
  ui.ShowStatus(std::string(text::SavingStatus.sjis));
  const std::string& path = conversation::KnowledgeFilePath;
  bool saved = false;
  // A store that was not loaded from this path has nothing to merge with.
  const bool loadedHere = path == LoadedPath;
  if (!loadedHere || Loaded != LoadedFrom::RefusedFile) {
    // Two programs saving the same partner take turns, each on the file the other left.
    const FolderLock lock(DirectoryOf(path));
    if (lock.Held() && (!loadedHere || MergeWithFileAsItIsNow(path))) {
      const std::string& content = FormatKnowledge();
      saved = ReplaceFile(path, content);
      if (saved) {
        LoadedPath = path;
        Loaded = LoadedFrom::File;
        LoadedDigest = Digest(content);
        StartJournal();
      }
    }
  }
  if (!saved) {
    ui.ShowNotice(std::string(text::SaveFailedText.sjis), std::string(text::SaveFailedTitle.sjis));
  }
  ui.HideStatus();
  return saved;
}

}  // namespace pecharin::knowledge
