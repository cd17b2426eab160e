// SPDX-License-Identifier: MIT
#pragma once

// The loader's rules for the lines of a knowledge file, shared by the load and by
// the file checker, so that what the checker reports is what a load does.

#include "knowledge/atomic_file.h"
#include "knowledge/file_encoding.h"
#include "knowledge/marked_lines.h"
#include "knowledge/saved_size.h"
#include "knowledge/store.h"
#include "knowledge/text_codec.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

enum class Refusal { None, NotText, TooLarge };

// Why a file of these bytes in this encoding cannot be kept, from its bytes and the
// size it becomes once saved again.
Refusal RefusalOf(std::string_view content, FileEncoding encoding, std::size_t sizeWhenSaved);

inline bool IsResponseLine(std::string_view line) {
  // A whole first character: a lone 0x81, or 0x81 before a byte other than 0x40, is not the marker.
  return text::StartsWithChars(line, text::ResponseMarker.sjis);
}

// What became of a response line.
enum class ResponseOutcome {
  Stored,
  MarkerOnly,    // nothing after the marker: nothing stored
  Duplicate,     // the category holds it already
  NoCategory,    // before the first category line, or after an empty one
  BeyondBlock,   // past the 30th response line of its block: not offered
  CategoryFull,  // the category holds 29 responses
  TableFull,     // a new category, and the table holds 500
  // A line of a UTF-8 file that code page 932 spells as a response the category holds
  // already, written otherwise (😺 beside 😀, or under a category written otherwise):
  // the conversation has it once, and the file keeps it as it was written.
  KeptAsWritten,
};

// The current block of the file being read: its category, the response lines
// offered so far, and once looked up its row (0 when refused).
struct ParseBlock {
  std::string_view category;
  int offered = 0;
  bool lookedUp = false;
  std::int16_t row = 0;
  ResponseOutcome refusal = ResponseOutcome::TableFull;  // why row is 0
};

inline ResponseOutcome AddResponseLine(KnowledgeBase& store, ParseBlock& block, std::string_view response) {
  if (block.category.empty()) return ResponseOutcome::NoCategory;
  if (block.offered >= MaxColumn) return ResponseOutcome::BeyondBlock;
  ++block.offered;
  std::int16_t result;
  if (block.lookedUp) {
    if (block.row <= 0) return block.refusal;
    result = store.AddResponseToRow(block.row, response);
  } else {
    // Only the first response of a block searches the table; a full table refuses
    // the category, and keeps refusing it for this block.
    block.lookedUp = true;
    result = store.AddResponse(block.category, response);
    block.row = result < 0 ? store.FindCategory(block.category) : result;
    if (result == 0) {
      // The category is there and full, or the table is.
      block.refusal = store.FindCategory(block.category) != 0 ? ResponseOutcome::CategoryFull
                                                              : ResponseOutcome::TableFull;
      return block.refusal;
    }
  }
  if (result < 0) return ResponseOutcome::Duplicate;
  if (result == 0) return ResponseOutcome::CategoryFull;
  return response.empty() ? ResponseOutcome::MarkerOnly : ResponseOutcome::Stored;
}

// What became of a marked line.
enum class MarkedOutcome {
  Stored,
  Duplicate,  // the category holds it already
  MarkFull,   // the category holds 29 lines of its mark, or the store is full
  TableFull,  // the category had no row, and the table holds 500
};

// The lines after an empty line under a category, in a file that reads words with a
// dictionary: they belong to the category of the last category line with a name.
struct MarkedBlock {
  std::string_view category;  // "" when there is none
  bool afterEmptyLine = false;
  bool lookedUp = false;
  std::int16_t row = 0;
};

inline MarkedOutcome AddMarkedLine(KnowledgeBase& store, MarkedBlock& block, std::string_view text) {
  if (!block.lookedUp) {
    block.lookedUp = true;
    block.row = store.FindCategory(block.category);
    // A category of marked lines alone has a row too, so that they have a home.
    if (block.row == 0) block.row = store.AddResponse(block.category, std::string_view());
  }
  if (block.row <= 0) return MarkedOutcome::TableFull;
  const std::int16_t result = store.AddMarkedLine(block.row, text, block.afterEmptyLine);
  block.afterEmptyLine = false;
  if (result < 0) return MarkedOutcome::Duplicate;
  return result == 0 ? MarkedOutcome::MarkFull : MarkedOutcome::Stored;
}

// The block of marked lines that a category line opens: an empty line opens the
// marked lines of the last category with a name, which may stand in several runs.
inline MarkedBlock MarkedBlockAfter(std::string_view line, std::string_view lastName) {
  return line.empty() ? MarkedBlock{lastName, true} : MarkedBlock{};
}

// A parse that only loads. Each line comes in code page 932 and as the file wrote it
// (the same bytes in a Shift-JIS file).
struct IgnoreLines {
  void CategoryLine(std::string_view, std::string_view) {}
  void ResponseLine(std::string_view, ResponseOutcome, std::string_view) {}
  void MarkedLine(std::string_view, MarkedOutcome, std::string_view) {}
};

// Whether the content (Shift-JIS or UTF-8) may ask for words from a dictionary: it
// holds the response 辞書 somewhere. Only then is it read twice.
inline bool MayReadWithDictionary(std::string_view content) {
  std::string line(text::ResponseMarker.sjis);
  line.append(text::Dictionary.sjis);
  return content.find(line) != std::string_view::npos ||
         content.find("\xE3\x80\x80\xE8\xBE\x9E\xE6\x9B\xB8") != std::string_view::npos;  // 　辞書
}

// Parses the content into the store, telling the observer what became of each line;
// the size of the file in code page 932 with CR LF line ends, where every line ends
// in CR LF, at most as far as the size limit.
// With marked, the response lines after an empty line are the marked lines of the
// category before it; without, they are skipped.
template <typename Observer>
std::size_t ParseLines(std::string_view content, KnowledgeBase& store, Observer& observer, bool marked = false) {
  store.Clear();
  ParseBlock block;
  MarkedBlock markedBlock;
  std::string_view lastName;
  std::size_t pos = 0;
  std::size_t sizeWhenSaved = 0;
  for (std::string_view line; NextLine(content, pos, line);) {
    sizeWhenSaved += SavedLineBytes(line.size());
    if (PastSizeLimit(sizeWhenSaved)) break;
    if (IsResponseLine(line)) {
      const std::string_view response = text::CharsFrom(line, 1);
      if (marked && block.category.empty() && !markedBlock.category.empty()) {
        observer.MarkedLine(response, AddMarkedLine(store, markedBlock, response), line);
      } else {
        observer.ResponseLine(response, AddResponseLine(store, block, response), line);
      }
    } else {
      block = ParseBlock{line};
      if (!line.empty()) lastName = line;
      markedBlock = MarkedBlockAfter(line, lastName);
      observer.CategoryLine(line, line);
    }
  }
  return sizeWhenSaved;
}

// Parses by the rules the file asks for, which are known once it is read: parse is
// called with the observer and whether lines after an empty line are marked lines.
template <typename Observer, typename Parse>
std::size_t ParseAsAsked(std::string_view content, KnowledgeBase& store, Observer& observer, Parse parse) {
  if (MayReadWithDictionary(content)) {
    IgnoreLines ignore;
    parse(ignore, false);
    if (ReadsWithDictionary(store)) return parse(observer, true);
  }
  return parse(observer, false);
}

}  // namespace pecharin::knowledge
