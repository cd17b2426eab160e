// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/file_encoding.h"
#include "knowledge/text_codec.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::knowledge {

// What the loader does with a line that it does not take as it stands.
enum class FindingKind {
  // Lost: a load does not take the line, and a save would not write it again.
  ResponsesBeforeAnyCategory,  // a run of response lines before the first category line
  ResponsesAfterEmptyLine,     // a run of response lines after an empty category line
  MarkerOnly,                  // a response line of the marker alone
  OverTwentyNine,              // the first line of a category's responses past the 29th
  BlockOverThirty,             // the first response line past the 30th of one block
  DuplicateResponse,           // the category holds the response already (otherLine)
  OverFiveHundred,             // the first category line that the full table refuses
  CategoryWithoutResponses,    // a category line followed by no response line
  EmptyLine,                   // an empty line followed by no response line
  InvalidBytes,                // bytes that are no character of the file's encoding (column)
  MarkedLinesWithoutDictionary,  // a run of marked lines after an empty line, in a file without 辞書
  MarkedOverTwentyNine,          // the first line of one mark in a category past the 29th
  NotKnowledgeText,            // the file is refused: its bytes are not text
  TooLarge,                    // the file is refused: over the size limit
  // Kept, but worth knowing.
  MergedBlock,            // a category line whose name has a block before (otherLine)
  BeyondCodePage932,      // UTF-8 characters the partner shows as 〓, kept in the file
  NotUtf8,                // read as Shift-JIS because UTF-8 breaks here (column)
  LeadingHalfWidthSpace,  // a category line that begins with a half-width space
  UnusedMark,             // a marked line of no known mark, or of one not used there: kept
  MarkedLinesOnly,        // a category of marked lines alone, which a load without 辞書 loses
  // UTF-8 lines that code page 932 cannot tell apart from an earlier one (otherLine):
  // the partner takes them as one, the file keeps them as written.
  CategoryKeptApart,  // a category line written otherwise, with the lines under it
  ResponseKeptApart,  // a response line written otherwise than one its category holds
};
inline constexpr std::size_t FindingKinds = static_cast<std::size_t>(FindingKind::ResponseKeptApart) + 1;

// The findings of one kind that a check lists one by one; of more, it counts the rest.
inline constexpr std::size_t ListedFindingsOfAKind = 10;

// True for the kinds that lose something.
bool IsLoss(FindingKind kind);

struct Finding {
  std::size_t line = 0;  // from 1; 0 for the whole file
  FindingKind kind = FindingKind::NotKnowledgeText;
  std::size_t otherLine = 0;  // the earlier line of a duplicate or a merged block
  std::size_t column = 0;     // the byte in the line, from 1, of an encoding finding
  std::size_t count = 1;      // the lines of a run, or the categories a full table refuses
  std::size_t lastLine = 0;   // the last line of a run
  std::string name;           // the category, in code page 932
};

// The findings of one kind past the ones listed.
struct MoreFindings {
  FindingKind kind = FindingKind::NotKnowledgeText;
  std::size_t count = 0;
  std::size_t lastLine = 0;
};

struct KnowledgeCheck {
  FileEncoding encoding = FileEncoding::ShiftJis;
  LineEndCounts lineEnds;
  std::size_t lines = 0;
  int categories = 0;
  int responses = 0;
  int freeRows = 0;
  bool dictionary = false;  // the file asks for words from a dictionary
  int stanceReplies = 0;    // marked lines of replies by stance
  int otherNames = 0;       // other names of categories
  // In line order, the whole file's first; at most ListedFindingsOfAKind of a kind.
  std::vector<Finding> findings;
  std::vector<MoreFindings> more;  // in the order of the kinds
};

// The findings of a check that lose something, those counted in more included.
std::size_t CountLosses(const KnowledgeCheck& check);

// Everything a load of a knowledge file with these bytes would skip, refuse, merge
// or not be able to read, by the loader's own rules. The codec tells which bytes
// decode, and reads a UTF-8 file as a load does.
KnowledgeCheck CheckKnowledge(std::string_view content, const TextCodec& codec);

enum class CheckFileResult { Checked, Missing, Unreadable };

// The same for the file at path; check is set unless the file cannot be read. A file
// over the size limit is checked without being read: it is refused whole.
CheckFileResult CheckKnowledgeFile(const std::string& path, const TextCodec& codec, KnowledgeCheck& check);

// True when a load and a save of the file would keep every line.
bool KeepsEverything(const KnowledgeCheck& check);

}  // namespace pecharin::knowledge
