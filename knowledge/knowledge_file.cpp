// SPDX-License-Identifier: MIT
#include "knowledge/knowledge_file.h"

#include "knowledge/digest.h"
#include "knowledge/knowledge_parse.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

namespace {

// A file of which a save would keep less than this share is not a knowledge file in
// Shift-JIS or UTF-8: UTF-16 text and binary data hold no response line the loader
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

void LoadDefaultSet(KnowledgeBase& store) {
  store.Clear();
  store.AddResponse(text::ParryTag.sjis, text::FileParryDefault.sjis);
  store.AddResponse(text::GreetingTag.sjis, text::FileGreetingDefault.sjis);
  store.AddResponse(text::PartingTag.sjis, text::FilePartingDefault.sjis);
  store.AddResponse(text::RepetitionTag.sjis, text::FileRepetitionDefault.sjis);
  store.AddResponse(text::EmptyLineTag.sjis, text::FileEmptyLineDefault.sjis);
}

// Written out, such a name would read back as a response of the category before it.
bool IsWritten(const KnowledgeBase& store, std::int16_t row) {
  return !IsResponseLine(store.CategoryName(row));
}

std::size_t ParseCountingSize(std::string_view content, KnowledgeBase& store) {
  IgnoreLines lines;
  return ParseLines(content, store, lines);
}

constexpr std::string_view Utf8Marker = "\xE3\x80\x80";  // U+3000

// The original spelling of the line when the file had it; otherwise the line through
// the codec, which is then the spelling the file has once saved.
const std::string& SpellLine(std::string key, std::string_view utf8Prefix, std::string_view sjis,
                             const TextCodec& codec, Spellings& spellings) {
  const auto [spelling, added] = spellings.try_emplace(std::move(key));
  if (added) {
    spelling->second.assign(utf8Prefix);
    codec.AppendSjisToUtf8(sjis, spelling->second);
  }
  return spelling->second;
}

std::string FormatUtf8Knowledge(const KnowledgeBase& store, const TextCodec& codec, Spellings& spellings,
                                bool withBom, std::string_view lineEnd) {
  std::string out;
  if (withBom) out.append(Utf8Bom);
  std::string line;
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    if (!IsWritten(store, row)) continue;
    const std::string& name = store.CategoryName(row);
    out.append(SpellLine(SpellingKey(name, name, false), std::string_view(), name, codec, spellings))
        .append(lineEnd);
    const std::int16_t count = store.CountResponses(row);
    for (int column = 1; column <= count; ++column) {
      const std::string& response = store.Response(row, column);
      line.assign(text::ResponseMarker.sjis).append(response);
      out.append(SpellLine(SpellingKey(name, line, true), Utf8Marker, response, codec, spellings))
          .append(lineEnd);
    }
  }
  return out;
}

// True when the first line end of content is a lone LF.
bool EndsLinesWithLf(std::string_view content) {
  const std::size_t lineFeed = content.find('\n');
  return lineFeed != std::string_view::npos && (lineFeed == 0 || content[lineFeed - 1] != '\r');
}

}  // namespace

Refusal RefusalOf(std::size_t sizeWhenSaved, const KnowledgeBase& store) {
  // A file the program saved itself always passes: everything of it is kept.
  if (sizeWhenSaved > text::MaxKnowledgeBytes) return Refusal::TooLarge;
  if (sizeWhenSaved != 0 && KeptBytes(store) * KeptShareDivisor < sizeWhenSaved) return Refusal::NotText;
  return Refusal::None;
}

std::string DecodeUtf8Knowledge(std::string_view content, const TextCodec& codec, Spellings* spellings) {
  const std::string_view text = WithoutBom(content);
  std::string sjis;
  sjis.reserve(text.size());
  std::size_t pos = 0;
  std::string category;
  for (std::string_view line; NextLine(text, pos, line);) {
    const std::size_t start = sjis.size();
    codec.AppendUtf8ToSjis(line, sjis);
    const std::string_view converted = std::string_view(sjis).substr(start);
    if (spellings != nullptr) {
      const bool response = IsResponseLine(converted);
      if (!response) category.assign(converted);
      spellings->try_emplace(SpellingKey(category, converted, response), line);
    }
    sjis.append("\r\n");
  }
  return sjis;
}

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

std::size_t KnowledgeFile::ReadLimit() const {
  return codec_ != nullptr ? text::MaxUtf8KnowledgeBytes : text::MaxKnowledgeBytes;
}

std::size_t KnowledgeFile::ParseContent(std::string_view content, KnowledgeBase& store) {
  encoding_ = codec_ != nullptr ? RecognizeEncoding(content) : FileEncoding::ShiftJis;
  spellings_.clear();
  if (encoding_ == FileEncoding::ShiftJis) {
    // Over the limit, the file would be refused anyway: not worth parsing.
    if (content.size() > text::MaxKnowledgeBytes) return content.size();
    return ParseCountingSize(content, store);
  }
  lfLineEnds_ = EndsLinesWithLf(content);
  return ParseCountingSize(DecodeUtf8Knowledge(content, *codec_, &spellings_), store);
}

std::string KnowledgeFile::FormatAsRead(const KnowledgeBase& store) {
  if (encoding_ == FileEncoding::ShiftJis) return FormatKnowledge(store);
  return FormatUtf8Knowledge(store, *codec_, spellings_, encoding_ == FileEncoding::Utf8WithBom,
                             lfLineEnds_ ? "\n" : "\r\n");
}

LoadResult KnowledgeFile::Load(const std::string& path, KnowledgeBase& store) {
  // Leftovers of a save that was killed would otherwise stay until the next save.
  RemoveStaleTemporaries(DirectoryOf(path));
  std::string content;
  LoadResult result = LoadResult::Read;
  encoding_ = FileEncoding::ShiftJis;
  spellings_.clear();
  switch (ReadWholeFile(path, ReadLimit(), content)) {
    case ReadResult::Read:
      switch (RefusalOf(ParseContent(content, store), store)) {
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
    encoding_ = FileEncoding::ShiftJis;
    spellings_.clear();
  }
  loadedPath_ = path;
  store.StartJournal();
  return result;
}

// Puts what this conversation added on top of the file as another program left it.
// False when that file cannot be kept either.
bool KnowledgeFile::MergeWithFileAsItIsNow(const std::string& path, KnowledgeBase& store) {
  std::string current;
  switch (ReadWholeFile(path, ReadLimit(), current)) {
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
  // The file as it is now decides the encoding of the save, and its lines their spelling.
  if (RefusalOf(ParseContent(current, store), store) != Refusal::None) return false;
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
  // Two programs saving the same partner take turns, each on the file the other left,
  // also when one of them reaches it through a link from another folder.
  const FolderLock lock(DirectoryOf(ReplacedFile(path)));
  if (!lock.Held() || (loadedHere && !MergeWithFileAsItIsNow(path, store))) return false;
  // A file of another path starts out in Shift-JIS.
  if (!loadedHere) {
    encoding_ = FileEncoding::ShiftJis;
    spellings_.clear();
  }
  const std::string content = FormatAsRead(store);
  // Never a file that the next load would refuse.
  if (content.size() > ReadLimit() || !ReplaceFile(path, content, ops_)) return false;
  loadedPath_ = path;
  loaded_ = LoadedFrom::File;
  loadedDigest_ = Digest(content);
  store.StartJournal();
  return true;
}

}  // namespace pecharin::knowledge
