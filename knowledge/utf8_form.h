// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/file_encoding.h"
#include "knowledge/knowledge_parse.h"
#include "knowledge/saved_size.h"
#include "knowledge/store.h"
#include "knowledge/text_codec.h"
#include "text/sjis.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pecharin::knowledge {

// How a UTF-8 knowledge file wrote what a load took from it, so that a save writes
// every line the load kept back as it was written. The store holds code page 932, in
// which 😀 and 😺 are both 〓: a response line that code page 932 cannot tell from one
// its category holds, but that the file writes otherwise, is kept here as written
// (the conversation has the store's line), and so is a category line written
// otherwise than the first of its name, with the lines under it.
class Utf8Form {
 public:
  // Reads the UTF-8 lines of content (after a byte-order mark) into the store as
  // ParseLines reads lines of code page 932, telling the observer of each line in
  // code page 932 and as written; the size ParseLines gives. What the observer is told
  // stays valid until the next parse, as a view into content would.
  // With marked, the response lines after an empty line are the marked lines of the
  // category before it, as ParseLines takes them.
  template <typename Observer>
  std::size_t Parse(std::string_view content, const TextCodec& codec, KnowledgeBase& store,
                    Observer& observer, bool marked = false);

  // The store in UTF-8: each line that was read as it was written, the ones added
  // since through the codec. A category of more lines than a block may offer is
  // written in several blocks of its name.
  std::string Format(const KnowledgeBase& store, const TextCodec& codec, bool withBom,
                     std::string_view lineEnd) const;

  // Whether a learnt line of that origin, which the row holds in code page 932, is
  // written otherwise than every line of that text the row holds: the file as read,
  // and what was added since through the codec.
  bool SpeltApart(const KnowledgeBase& store, std::int16_t row, std::string_view response, LineOrigin origin,
                  const TextCodec& codec) const;

  // Whether a save writes a category line written so, as far as the parse has come.
  bool WritesCategory(std::string_view written) const {
    return writtenCategories_.count(std::string(written)) != 0;
  }

  void Clear();

 private:
  // A response of the store (column), or a line kept as written (column 0).
  struct Line {
    std::int16_t column = 0;
    std::string written;
  };
  // The lines under one spelling of a category, in the order read.
  struct Block {
    std::string category;
    std::vector<Line> lines;
  };
  // A category whose lines code page 932 cannot keep apart: its blocks by the
  // spelling of the category line, the first one's first.
  struct ApartRow {
    std::vector<Block> blocks;
    std::size_t keptLines = 0;  // the lines kept as written
  };

  void StartBlock(std::string_view written);
  void AppendMarkedLines(std::string& out, const KnowledgeBase& store, std::int16_t row, const TextCodec& codec,
                         std::string_view lineEnd) const;
  ResponseOutcome TakeResponse(const KnowledgeBase& store, const ParseBlock& block, std::string_view response,
                               std::string_view written, ResponseOutcome outcome, const TextCodec& codec);
  void SeeRow(const KnowledgeBase& store, std::int16_t row, const TextCodec& codec);
  using ApartRows = std::unordered_map<std::int16_t, ApartRow>;
  // Makes the row one whose blocks are kept apart, with its first columns read so far.
  ApartRows::iterator MakeApart(const KnowledgeBase& store, std::int16_t row, std::int16_t columns,
                                const TextCodec& codec);
  Block& BlockOf(ApartRow& apart);
  std::string CategorySpelling(const KnowledgeBase& store, std::int16_t row, const TextCodec& codec) const;
  std::string ResponseSpelling(const KnowledgeBase& store, std::int16_t row, int column,
                               const TextCodec& codec) const;

  // A row as read: its category line and its responses as written, each only when the
  // codec spells it otherwise ("" when not: no line read is empty).
  struct ReadRow {
    std::string category;
    std::vector<std::string> responses;  // by column - 1, one for each response read
  };
  std::vector<ReadRow> read_;  // by row - 1
  // The marked lines of each row as written, in the store's order (by row - 1), and
  // the last category with a name, whose marked lines an empty line opens.
  std::vector<std::vector<std::string>> markedWritten_;
  std::string lastName_;
  ApartRows apart_;
  std::unordered_set<std::string> writtenCategories_;
  // The category of the block being read in code page 932, which its ParseBlock
  // views, and the one before it, which an observer may look at when the next
  // category line comes, or once the parse is done.
  std::string categories_[2];
  // The block being read: its category line as written, its row once known, and
  // whether that row's category line is written otherwise.
  std::string blockCategory_;
  std::int16_t blockRow_ = 0;
  bool blockApart_ = false;
};

template <typename Observer>
std::size_t Utf8Form::Parse(std::string_view content, const TextCodec& codec, KnowledgeBase& store,
                            Observer& observer, bool marked) {
  Clear();
  store.Clear();
  const std::string_view lines = WithoutBom(content);
  ParseBlock block;
  MarkedBlock markedBlock;
  std::size_t current = 0;
  std::string line;
  std::size_t pos = 0;
  std::size_t sizeWhenSaved = 0;
  for (std::string_view written; NextLine(lines, pos, written);) {
    line.clear();
    codec.AppendUtf8ToSjis(written, line);
    sizeWhenSaved += SavedLineBytes(line.size());
    if (PastSizeLimit(sizeWhenSaved)) break;
    if (IsResponseLine(line)) {
      const std::string_view response = text::CharsFrom(line, 1);
      if (marked && block.category.empty() && !markedBlock.category.empty()) {
        const MarkedOutcome outcome = AddMarkedLine(store, markedBlock, response);
        if (outcome == MarkedOutcome::Stored) {
          if (markedWritten_.size() < static_cast<std::size_t>(markedBlock.row))
            markedWritten_.resize(static_cast<std::size_t>(markedBlock.row));
          markedWritten_[markedBlock.row - 1].emplace_back(written);
        }
        observer.MarkedLine(response, outcome, written);
        continue;
      }
      const ResponseOutcome outcome = AddResponseLine(store, block, response);
      observer.ResponseLine(response, TakeResponse(store, block, response, written, outcome, codec), written);
    } else {
      current ^= 1;
      categories_[current].swap(line);
      block = ParseBlock{categories_[current]};
      if (!categories_[current].empty()) {
        lastName_ = categories_[current];
        markedBlock = MarkedBlock{};
      } else {
        markedBlock = MarkedBlockAfter(categories_[current], lastName_);
      }
      StartBlock(written);
      observer.CategoryLine(categories_[current], written);
    }
  }
  return sizeWhenSaved;
}

}  // namespace pecharin::knowledge
