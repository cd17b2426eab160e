// SPDX-License-Identifier: MIT
#include "knowledge/knowledge_file.h"

#include "knowledge/digest.h"
#include "knowledge/knowledge_parse.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"
#include "text/utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

namespace {

// True when the text holds no line with anything in it: only line ends, blanks and
// perhaps a UTF-8 byte-order mark.
bool HoldsNothing(std::string_view content) {
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  return content.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// How much of a file's start tells text from binary data. A text with binary data
// after it reads as text; the lines a load skips there are kept in a backup before a
// save drops them.
constexpr std::size_t TextSampleBytes = 8192;

// The bytes of sample that no text holds: control bytes other than the tab and the
// line ends, and bytes that are no character of the encoding.
std::size_t OddBytes(std::string_view sample, FileEncoding encoding) {
  std::size_t odd = 0;
  for (const char byte : sample) {
    const auto b = static_cast<unsigned char>(byte);
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) ++odd;
  }
  if (encoding == FileEncoding::ShiftJis) {
    text::CharReader reader(sample);
    for (text::SjisChar c; reader.Next(c);) {
      // A single byte beyond ASCII that is no half-width katakana: a lead byte
      // without its trail byte, or no character at all.
      if (c.bytes.size() == 1 && c.code >= 0x80 && !(c.code >= 0xA1 && c.code <= 0xDF)) ++odd;
    }
    return odd;
  }
  for (std::size_t pos = 0; pos < sample.size();) {
    const std::size_t length = text::Utf8SequenceLength(sample, pos);
    odd += length == 0 ? 1 : 0;
    pos += length == 0 ? 1 : length;
  }
  return odd;
}

// Told by the bytes alone, never by what a load keeps: a file of text is read,
// whatever its lines hold. Random bytes have more than one odd byte in six; a text
// with a few broken bytes, far fewer.
bool IsText(std::string_view content, FileEncoding encoding) {
  // UTF-16 and UTF-32 begin with one of these; no Shift-JIS or UTF-8 text does.
  if (content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF")) return false;
  const std::string_view sample = content.substr(0, TextSampleBytes);
  return OddBytes(sample, encoding) * 6 <= sample.size();
}

// Counts, along a parse, the lines of the file that hold something a save of the
// store would not write again: the responses the store had no place for, and the
// category lines that stand for no category. Blank lines, lines of the marker alone
// and duplicates lose nothing.
class SkippedLines {
 public:
  explicit SkippedLines(const KnowledgeBase& store) : store_(store) {}

  void CategoryLine(std::string_view line, std::string_view) {
    CloseBlock();
    // Marked lines after an empty line may still have given the one before a row.
    if (!line.empty()) CountWithoutRow();
    category_ = line;
    inBlock_ = true;
    responseLines_ = 0;
  }
  void ResponseLine(std::string_view response, ResponseOutcome outcome, std::string_view) {
    ++responseLines_;
    if (!response.empty() && outcome != ResponseOutcome::Stored && outcome != ResponseOutcome::Duplicate &&
        outcome != ResponseOutcome::KeptAsWritten)
      ++skipped_;
  }
  void MarkedLine(std::string_view, MarkedOutcome outcome, std::string_view) {
    ++responseLines_;
    if (outcome != MarkedOutcome::Stored && outcome != MarkedOutcome::Duplicate) ++skipped_;
  }
  std::size_t Count() {
    CloseBlock();
    CountWithoutRow();
    return skipped_;
  }

 private:
  void CloseBlock() {
    if (inBlock_ && responseLines_ == 0 && !category_.empty() && store_.FindCategory(category_) == 0)
      withoutRow_ = category_;
    inBlock_ = false;
  }
  void CountWithoutRow() {
    if (!withoutRow_.empty() && store_.FindCategory(withoutRow_) == 0) ++skipped_;
    withoutRow_.clear();
  }

  const KnowledgeBase& store_;
  std::string_view category_;
  // A category line without responses, not yet counted: its own copy, since the
  // line a UTF-8 parse tells of lasts only until the parse after it.
  std::string withoutRow_;
  bool inBlock_ = false;
  std::size_t responseLines_ = 0;
  std::size_t skipped_ = 0;
};

// The spellings of a UTF-8 file as a parse read it, with the codec of the lines added since.
class FileSpellings final : public Spellings {
 public:
  FileSpellings(std::shared_ptr<const Utf8Form> form, const TextCodec& codec)
      : form_(std::move(form)), codec_(codec) {}
  bool SpeltApart(const KnowledgeBase& store, std::int16_t row, std::string_view response,
                  LineOrigin origin) const override {
    return form_->SpeltApart(store, row, response, origin, codec_);
  }

 private:
  std::shared_ptr<const Utf8Form> form_;
  const TextCodec& codec_;
};

// Where the save of a file that drops lines keeps the file as it was: path.bak, or
// path.bak2 and on when another backup holds other bytes.
constexpr int MaxBackups = 99;

std::string BackupPath(const std::string& path, int number) {
  return path + ".bak" + (number == 1 ? std::string() : std::to_string(number));
}

// A second name for the file as it is now, never over another file. The save
// replaces the file by a rename, so a link keeps the old bytes; where the file system
// has no links, a copy does.
// EEXIST when another file took the name meanwhile.
FileResult KeepUnderName(const std::string& path, const std::string& backup, std::size_t readLimit,
                         const FileOps& ops) {
  if (linkat(AT_FDCWD, path.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW) == 0) return FileResult();
  if (errno == EEXIST) return {FileCause::SystemCall, EEXIST};
  std::string bytes;
  struct stat info {};
  int error = 0;
  if (ReadWholeFile(path, readLimit, bytes, &error) != ReadResult::Read)
    return {FileCause::Unreadable, error};
  if (stat(path.c_str(), &info) != 0) return {FileCause::Unreadable, errno};
  const FileResult copied = ReplaceFile(backup, bytes, ops);
  if (!copied) return copied;
  if (chmod(backup.c_str(), info.st_mode & 07777) != 0) return FailedCall(errno);
  return FileResult();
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
  return ParseAsAsked(content, store, lines,
                      [&](auto& observer, bool marked) { return ParseLines(content, store, observer, marked); });
}

std::size_t ParseCountingSkipped(std::string_view content, KnowledgeBase& store, std::size_t& skipped) {
  SkippedLines lines(store);
  const std::size_t size = ParseAsAsked(
      content, store, lines, [&](auto& observer, bool marked) { return ParseLines(content, store, observer, marked); });
  skipped = lines.Count();
  return size;
}

}  // namespace

Refusal RefusalOf(std::string_view content, FileEncoding encoding, std::size_t sizeWhenSaved) {
  // A file the program saved itself always passes.
  if (PastSizeLimit(sizeWhenSaved)) return Refusal::TooLarge;
  if (!IsText(content, encoding)) return Refusal::NotText;
  return Refusal::None;
}

Journal AddEntries(const Journal& entries, KnowledgeBase& store) {
  Journal refused;
  for (const JournalEntry& entry : entries) {
    const std::int16_t row =
        entry.learnt ? store.LearnResponse(entry.category, entry.response, entry.origin, entry.categoryOrigin)
                     : store.AddResponse(entry.category, entry.response);
    if (row == 0 && entry.learnt) refused.push_back(entry);
  }
  return refused;
}

void ParseKnowledge(std::string_view content, KnowledgeBase& store) { ParseCountingSize(content, store); }

std::string FormatKnowledge(const KnowledgeBase& store) {
  std::size_t size = 0;
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    if (!IsWritten(store, row)) continue;
    size += SavedLineBytes(store.CategoryName(row).size());
    const std::int16_t count = store.CountResponses(row);
    for (int column = 1; column <= count; ++column) size += SavedResponseBytes(store.Response(row, column));
    for (const MarkedLine& line : store.MarkedLines(row)) {
      size += SavedResponseBytes(line.text) + (line.afterEmptyLine ? SavedLineBytes(0) : 0);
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
    for (const MarkedLine& line : store.MarkedLines(row)) {
      if (line.afterEmptyLine) out.append("\r\n");
      out.append(text::ResponseMarker.sjis).append(line.text).append("\r\n");
    }
  }
  return out;
}

std::size_t KnowledgeFile::ReadLimit() const {
  return codec_ != nullptr ? text::MaxUtf8KnowledgeBytes : text::MaxKnowledgeBytes;
}

std::size_t KnowledgeFile::ParseContent(std::string_view content, KnowledgeBase& store) {
  encoding_ = codec_ != nullptr ? RecognizeEncoding(content) : FileEncoding::ShiftJis;
  utf8Form_ = std::make_shared<Utf8Form>();
  skippedLines_ = 0;
  if (encoding_ == FileEncoding::ShiftJis) {
    // Over the limit, the file would be refused anyway: not worth parsing.
    if (content.size() > text::MaxKnowledgeBytes) return content.size();
    return ParseCountingSkipped(content, store, skippedLines_);
  }
  lfLineEnds_ = FirstLineEnd(content, false) == "\n";
  SkippedLines lines(store);
  const std::size_t size = ParseAsAsked(content, store, lines, [&](auto& observer, bool marked) {
    return utf8Form_->Parse(content, *codec_, store, observer, marked);
  });
  skippedLines_ = lines.Count();
  // What is learnt now, and merged into this file later, keeps its own spelling as the parse did.
  store.SetSpellings(std::make_shared<FileSpellings>(utf8Form_, *codec_));
  return size;
}

std::string KnowledgeFile::FormatAsRead(const KnowledgeBase& store) const {
  if (encoding_ == FileEncoding::ShiftJis) return FormatKnowledge(store);
  return utf8Form_->Format(store, *codec_, encoding_ == FileEncoding::Utf8WithBom,
                          lfLineEnds_ ? "\n" : "\r\n");
}

LoadResult KnowledgeFile::Load(const std::string& path, KnowledgeBase& store) {
  // Leftovers of a save that was killed would otherwise stay until the next save.
  RemoveStaleTemporaries(DirectoryOf(path));
  std::string content;
  LoadResult result = LoadResult::Read;
  encoding_ = FileEncoding::ShiftJis;
  utf8Form_ = std::make_shared<Utf8Form>();
  // A file that the memory cannot hold is refused as one over the limit is, and the
  // program goes on.
  try {
    switch (ReadWholeFile(path, ReadLimit(), content)) {
      case ReadResult::Read: {
        const std::size_t sizeWhenSaved = ParseContent(content, store);
        switch (RefusalOf(content, encoding_, sizeWhenSaved)) {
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
      }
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
  } catch (const std::bad_alloc&) {
    content = std::string();
    result = LoadResult::OutOfMemory;
  }
  if (result == LoadResult::NotText || result == LoadResult::TooLarge || result == LoadResult::OutOfMemory) {
    LoadDefaultSet(store);
    loaded_ = LoadedFrom::RefusedFile;
    encoding_ = FileEncoding::ShiftJis;
    utf8Form_ = std::make_shared<Utf8Form>();
  }
  if (loaded_ != LoadedFrom::File) skippedLines_ = 0;
  loadedPath_ = path;
  store.StartJournal();
  return result;
}

// Puts what this conversation added on top of the file as another program left it.
// A failure when that file cannot be kept either.
FileResult KnowledgeFile::MergeWithFileAsItIsNow(const std::string& path, KnowledgeBase& store) {
  std::string current;
  int error = 0;
  switch (ReadWholeFile(path, ReadLimit(), current, &error)) {
    case ReadResult::Missing:
      // Nothing to lose: the store holds all it ever read.
      skippedLines_ = 0;
      return FileResult();
    case ReadResult::Read:
      break;
    case ReadResult::TooLarge:
      return {FileCause::ChangedUnusable, 0};
    case ReadResult::Failed:
      // A folder or a pipe in the file's place cannot be read, and is never replaced.
      if (error == EISDIR || error == ENXIO) return {FileCause::NotAFile, error};
      return {FileCause::Unreadable, error};
  }
  if (loaded_ == LoadedFrom::File && Digest(current) == loadedDigest_) return FileResult();
  // Emptied by something else (also by `echo > file`, or an editor that keeps a
  // byte-order mark), the file holds nothing to merge with, as a missing one.
  if (HoldsNothing(current)) {
    skippedLines_ = 0;
    return FileResult();
  }
  const Journal added = store.TakeJournal();
  // The file as it is now decides the encoding of the save, and its lines their spelling.
  const std::size_t sizeWhenSaved = ParseContent(current, store);
  if (RefusalOf(current, encoding_, sizeWhenSaved) != Refusal::None) return {FileCause::ChangedUnusable, 0};
  loaded_ = LoadedFrom::File;
  loadedDigest_ = Digest(current);
  store.StartJournal();
  notKept_ = AddEntries(added, store);
  return FileResult();
}

FileResult KnowledgeFile::KeepBackup(const std::string& path) {
  for (int number = 1; number <= MaxBackups; ++number) {
    const std::string backup = BackupPath(path, number);
    std::string held;
    const ReadResult found = ReadWholeFile(backup, ReadLimit(), held);
    if (found == ReadResult::Missing) {
      const FileResult kept = KeepUnderName(path, backup, ReadLimit(), ops_);
      // A link that leads nowhere reads as missing and still holds the name.
      if (!kept && kept.error == EEXIST) continue;
      if (!kept) return kept;
    } else if (found != ReadResult::Read || Digest(held) != loadedDigest_) {
      // Another file of that name, or the backup of other losses.
      continue;
    }
    const std::string name = backup.substr(DirectoryOf(backup).size());
    backupName_.clear();
    if (codec_ != nullptr && RecognizeEncoding(name) != FileEncoding::ShiftJis) {
      codec_->AppendUtf8ToSjis(name, backupName_);
    } else {
      backupName_ = name;
    }
    return FileResult();
  }
  return {FileCause::BackupNamesTaken, 0};
}

FileResult KnowledgeFile::Save(const std::string& path, KnowledgeBase& store) {
  notKept_.clear();
  backupName_.clear();
  // A store that was not loaded from this path has nothing to merge with.
  const bool loadedHere = path == loadedPath_;
  if (loadedHere && loaded_ == LoadedFrom::RefusedFile) return {FileCause::Refused, 0};
  // Two programs saving the same partner take turns, each on the file the other left,
  // also when one of them reaches it through a link from another folder.
  const FolderLock lock(DirectoryOf(ReplacedFile(path)), ops_.lockWaitMilliseconds);
  if (!lock.Held()) return lock.Failure();
  if (loadedHere) {
    if (const FileResult merged = MergeWithFileAsItIsNow(path, store); !merged) return merged;
  }
  // A file of another path starts out in Shift-JIS.
  if (!loadedHere) {
    encoding_ = FileEncoding::ShiftJis;
    utf8Form_ = std::make_shared<Utf8Form>();
    store.SetSpellings(nullptr);
  }
  const std::string content = FormatAsRead(store);
  // Never a file that the next load would refuse.
  if (content.size() > ReadLimit()) return {FileCause::TooLarge, 0};
  if (!IsText(content, encoding_)) return {FileCause::NotText, 0};
  // The lines a load skipped go with this save: the file as it is stays beside it.
  if (loadedHere && skippedLines_ > 0) {
    if (const FileResult kept = KeepBackup(path); !kept) return kept;
  }
  if (const FileResult replaced = ReplaceFile(path, content, ops_); !replaced) return replaced;
  loadedPath_ = path;
  loaded_ = LoadedFrom::File;
  loadedDigest_ = Digest(content);
  skippedLines_ = 0;
  store.StartJournal();
  return FileResult();
}

}  // namespace pecharin::knowledge
