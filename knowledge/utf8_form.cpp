// SPDX-License-Identifier: MIT
#include "knowledge/utf8_form.h"

#include "text/fixed_texts.h"

#include <algorithm>

namespace pecharin::knowledge {

namespace {

// Remembers how a UTF-8 file spelt each line that the store holds in code page 932, so that Format
// can write the lines back as they were. During a load, StartBlock notes the category line and
// TakeResponse files each response after the store has judged it. A spelling that the codec
// reproduces is left empty in read_; a row whose lines or category were written in several ways
// also gets an entry in apart_, a list of blocks. SpeltApart consults the same records for learnt
// lines. They go by the store's row and column numbers, so both sides must stay in step.
constexpr std::string_view Utf8Marker = "\xE3\x80\x80";  // U+3000

// The lines a category line may offer: the loader takes no more of one block.
constexpr std::size_t BlockLines = MaxColumn - 1;

// Written out, such a name would read back as a response of the category before it.
bool IsWritten(const KnowledgeBase& store, std::int16_t row) {
  return !IsResponseLine(store.CategoryName(row));
}

// Repeats the category line whenever a block is full: 40 lines come out as the category with 29
// lines, then the category again with 11. The views in lines must stay valid throughout the call.
void AppendBlocks(std::string& out, std::string_view category, const std::vector<std::string_view>& lines,
                  std::string_view lineEnd) {
  std::size_t written = 0;
  // The test comes last so that a category without responses still gets its line; exactly 29 lines
  // end the loop without a second, empty block.
  do {
    out.append(category).append(lineEnd);
    for (std::size_t end = std::min(lines.size(), written + BlockLines); written < end; ++written) {
      out.append(lines[written]).append(lineEnd);
    }
  } while (written < lines.size());
}

// The column of the row that holds the response, which it holds.
int ColumnOf(const KnowledgeBase& store, std::int16_t row, std::string_view response) {
  for (int column = 1; column <= store.CountResponses(row); ++column) {
    if (store.Response(row, column) == response) return column;
  }
  return 0;
}

}  // namespace

// Spellings are found by row number, so those left from one table would be attached to other
// categories in the next. Resetting blockRow_ also matters, since SeeRow skips a row that equals
// it.
void Utf8Form::Clear() {
  categories_[0].clear();
  categories_[1].clear();
  read_.clear();
  markedWritten_.clear();
  lastName_.clear();
  apart_.clear();
  writtenCategories_.clear();
  blockCategory_.clear();
  blockRow_ = 0;
  blockApart_ = false;
}

// An empty entry in read_ means that the codec's own spelling is the written one; rows past read_
// were added after the file was read.
std::string Utf8Form::CategorySpelling(const KnowledgeBase& store, std::int16_t row,
                                       const TextCodec& codec) const {
  if (static_cast<std::size_t>(row) <= read_.size() && !read_[row - 1].category.empty()) {
    return read_[row - 1].category;
  }
  std::string spelling;
  codec.AppendSjisToUtf8(store.CategoryName(row), spelling);
  return spelling;
}

// A kept spelling includes the response marker as written, so the fallback puts the marker before
// the converted text. Both forms can then be compared with a whole line or written out directly.
std::string Utf8Form::ResponseSpelling(const KnowledgeBase& store, std::int16_t row, int column,
                                       const TextCodec& codec) const {
  if (static_cast<std::size_t>(row) <= read_.size()) {
    const std::vector<std::string>& responses = read_[row - 1].responses;
    if (column >= 1 && static_cast<std::size_t>(column) <= responses.size() &&
        !responses[column - 1].empty()) {
      return responses[column - 1];
    }
  }
  std::string spelling(Utf8Marker);
  codec.AppendSjisToUtf8(store.Response(row, column), spelling);
  return spelling;
}

void Utf8Form::StartBlock(std::string_view written) {
  blockCategory_.assign(written);
  blockRow_ = 0;
  blockApart_ = false;
}

// Does its work once per block, at the first line that names the row; StartBlock sets blockRow_
// back to 0 to allow that.
void Utf8Form::SeeRow(const KnowledgeBase& store, std::int16_t row, const TextCodec& codec) {
  if (row == blockRow_) return;
  blockRow_ = row;
  // Rows come one after the other, each made by the block that first reads its name.
  if (static_cast<std::size_t>(row) > read_.size()) {
    read_.emplace_back();
    // The block that makes a row gives it its spelling, so it cannot differ from it.
    blockApart_ = false;
    if (CategorySpelling(store, row, codec) != blockCategory_) read_.back().category = blockCategory_;
    writtenCategories_.insert(blockCategory_);
    return;
  }
  // True when the names are equal in code page 932 but not as written; TakeResponse then gives the
  // block a category line of its own.
  blockApart_ = CategorySpelling(store, row, codec) != blockCategory_;
}

// Turns a row with one spelling into a list of blocks, the first holding columns 1..columns under
// the row's own category spelling. Call it just for a row without an entry in apart_: a second
// call would list those columns twice.
Utf8Form::ApartRows::iterator Utf8Form::MakeApart(const KnowledgeBase& store, std::int16_t row,
                                                  std::int16_t columns, const TextCodec& codec) {
  const auto apart = apart_.try_emplace(row).first;
  Block first{CategorySpelling(store, row, codec), {}};
  for (std::int16_t column = 1; column <= columns; ++column) {
    first.lines.push_back(Line{column, ResponseSpelling(store, row, column, codec)});
  }
  apart->second.blocks.push_back(std::move(first));
  return apart;
}

// Blocks with the same category spelling are merged, even when the file had others between them.
// The reference holds until another block is added to the row.
Utf8Form::Block& Utf8Form::BlockOf(ApartRow& apart) {
  for (Block& block : apart.blocks) {
    if (block.category == blockCategory_) return block;
  }
  apart.blocks.push_back(Block{blockCategory_, {}});
  return apart.blocks.back();
}

ResponseOutcome Utf8Form::TakeResponse(const KnowledgeBase& store, const ParseBlock& block,
                                       std::string_view response, std::string_view written,
                                       ResponseOutcome outcome, const TextCodec& codec) {
  if (block.row <= 0) return outcome;
  // Comes before the outcome is looked at: a row whose response was refused still needs its entry
  // in read_, or the entries of later rows would be off by one.
  SeeRow(store, block.row, codec);
  if (outcome != ResponseOutcome::Stored && outcome != ResponseOutcome::Duplicate) return outcome;
  auto apart = apart_.find(block.row);
  if (outcome == ResponseOutcome::Stored) {
    // The store has already taken the response, so the row's count is its column.
    const std::int16_t column = store.CountResponses(block.row);
    std::vector<std::string>& responses = read_[block.row - 1].responses;
    // Appended even when it stays empty, so that the size of responses tells how many columns came
    // from the file. While it is empty, ResponseSpelling gives the codec's version to compare
    // with.
    responses.emplace_back();
    if (ResponseSpelling(store, block.row, column, codec) != written) responses.back().assign(written);
    if (apart == apart_.end()) {
      // A response that a category written otherwise brings to its row.
      if (!blockApart_) return outcome;
      // The new column is left out because it belongs to the current block. If a row has two
      // responses and a block spelt otherwise brings a third, columns 1 and 2 go to the first
      // block and column 3 to the new one.
      apart = MakeApart(store, block.row, static_cast<std::int16_t>(column - 1), codec);
    }
    BlockOf(apart->second).lines.push_back(Line{column, std::string(written)});
    writtenCategories_.insert(blockCategory_);
    return outcome;
  }
  // The same line as written under the same category as written is a duplicate.
  if (apart == apart_.end()) {
    if (!blockApart_ &&
        ResponseSpelling(store, block.row, ColumnOf(store, block.row, response), codec) == written)
      return outcome;
    apart = MakeApart(store, block.row, store.CountResponses(block.row), codec);
  }
  Block& lines = BlockOf(apart->second);
  // Looks in this block alone: the same line under another spelling of the category is kept.
  for (const Line& line : lines.lines) {
    if (line.written == written) return ResponseOutcome::Duplicate;
  }
  // No more of them than a category holds responses, so that memory stays bounded.
  if (apart->second.keptLines >= static_cast<std::size_t>(MaxColumn - 1))
    return ResponseOutcome::CategoryFull;
  // Column 0 marks a line that the store has no column for; SpeltApart picks these out by it.
  lines.lines.push_back(Line{0, std::string(written)});
  ++apart->second.keptLines;
  writtenCategories_.insert(blockCategory_);
  return ResponseOutcome::KeptAsWritten;
}

// Spells the learnt line as Format would and compares it with each spelling of the same text in
// the row: its columns, the file's lines without a column, and the store's lines kept apart. One
// match makes it a duplicate.
bool Utf8Form::SpeltApart(const KnowledgeBase& store, std::int16_t row, std::string_view response,
                          LineOrigin origin, const TextCodec& codec) const {
  const auto added = [&](LineOrigin of) {
    std::string line(Utf8Marker);
    codec.AppendAddedLineToUtf8(response, of, line);
    return line;
  };
  const std::string spelling = added(origin);
  const int readColumns =
      static_cast<std::size_t>(row) <= read_.size() ? static_cast<int>(read_[row - 1].responses.size()) : 0;
  for (int column = 1; column <= store.CountResponses(row); ++column) {
    if (store.Response(row, column) != response) continue;
    // Columns from the file have a recorded spelling; later ones are spelt from their origin.
    if ((column <= readColumns ? ResponseSpelling(store, row, column, codec)
                               : added(store.ResponseOrigin(row, column))) == spelling)
      return false;
  }
  if (const auto apart = apart_.find(row); apart != apart_.end()) {
    for (const Block& block : apart->second.blocks) {
      for (const Line& line : block.lines) {
        // Lines with a column were compared in the loop above.
        if (line.column == 0 && line.written == spelling) return false;
      }
    }
  }
  for (const ApartLine& line : store.ApartLines(row)) {
    if (line.response == response && added(line.origin) == spelling) return false;
  }
  return true;
}

// The marked lines of the row after its responses, as they were written.
void Utf8Form::AppendMarkedLines(std::string& out, const KnowledgeBase& store, std::int16_t row,
                                 const TextCodec& codec, std::string_view lineEnd) const {
  const std::vector<MarkedLine>& marked = store.MarkedLines(row);
  const std::vector<std::string>* written =
      static_cast<std::size_t>(row) <= markedWritten_.size() ? &markedWritten_[row - 1] : nullptr;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked[i].afterEmptyLine) out.append(lineEnd);
    // Marked lines beyond those recorded from the file are spelt by the codec.
    if (written != nullptr && i < written->size()) {
      out.append((*written)[i]);
    } else {
      out.append(Utf8Marker);
      codec.AppendSjisToUtf8(marked[i].text, out);
    }
    out.append(lineEnd);
  }
}

std::string Utf8Form::Format(const KnowledgeBase& store, const TextCodec& codec, bool withBom,
                             std::string_view lineEnd) const {
  std::string out;
  if (withBom) out.append(Utf8Bom);
  std::vector<std::string> added;
  std::vector<std::string_view> lines;
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    if (!IsWritten(store, row)) continue;
    const bool read = static_cast<std::size_t>(row) <= read_.size();
    const int readColumns = read ? static_cast<int>(read_[row - 1].responses.size()) : 0;
    const std::int16_t count = store.CountResponses(row);
    // What the conversation added is spelt by the codec, as it was typed, each line
    // kept apart after the column it followed.
    added.clear();
    const std::vector<ApartLine>& keptApart = store.ApartLines(row);
    std::size_t nextApart = 0;
    // Relies on after never falling along the list, which holds because lines are appended with
    // the row's count at that time. With 3 columns read, 5 in all and lines kept after 3 and 4,
    // the order is: kept line, column 4, kept line, column 5.
    const auto addApartUpTo = [&](int column) {
      for (; nextApart < keptApart.size() && keptApart[nextApart].after <= column; ++nextApart) {
        std::string line(Utf8Marker);
        codec.AppendAddedLineToUtf8(keptApart[nextApart].response, keptApart[nextApart].origin, line);
        added.push_back(std::move(line));
      }
    };
    addApartUpTo(readColumns);
    for (int column = readColumns + 1; column <= count; ++column) {
      std::string line(Utf8Marker);
      codec.AppendAddedLineToUtf8(store.Response(row, column), store.ResponseOrigin(row, column), line);
      added.push_back(std::move(line));
      addApartUpTo(column);
    }
    const auto apart = apart_.find(row);
    if (apart == apart_.end() && !keptApart.empty()) {
      // With the lines kept apart, the row may hold more lines than a block offers.
      std::string category;
      if (read) {
        category = CategorySpelling(store, row, codec);
      } else {
        codec.AppendAddedLineToUtf8(store.CategoryName(row), store.CategoryOrigin(row), category);
      }
      std::vector<std::string> spelt;
      for (int column = 1; column <= readColumns; ++column)
        spelt.push_back(ResponseSpelling(store, row, column, codec));
      // Views are taken once spelt and added are complete, since a growing vector would move the
      // strings under them.
      lines.assign(spelt.begin(), spelt.end());
      lines.insert(lines.end(), added.begin(), added.end());
      AppendBlocks(out, category, lines, lineEnd);
      AppendMarkedLines(out, store, row, codec, lineEnd);
      continue;
    }
    // A row holds at most MaxColumn - 1 responses, so one category line is enough here.
    if (apart == apart_.end()) {
      if (read) {
        out.append(CategorySpelling(store, row, codec));
      } else {
        codec.AppendAddedLineToUtf8(store.CategoryName(row), store.CategoryOrigin(row), out);
      }
      out.append(lineEnd);
      for (int column = 1; column <= readColumns; ++column) {
        out.append(ResponseSpelling(store, row, column, codec)).append(lineEnd);
      }
      for (const std::string& line : added) out.append(line).append(lineEnd);
      AppendMarkedLines(out, store, row, codec, lineEnd);
      continue;
    }
    for (const Block& block : apart->second.blocks) {
      lines.clear();
      for (const Line& line : block.lines) lines.push_back(line.written);
      // What the conversation added goes under the row's first spelling, and that block is written
      // even without lines, so the category itself is not lost.
      if (&block == &apart->second.blocks.front()) {
        lines.insert(lines.end(), added.begin(), added.end());
      } else if (lines.empty()) {
        // TakeResponse leaves such an empty block when it refuses the first line of a new spelling
        // because the row's kept lines are full.
        continue;
      }
      AppendBlocks(out, block.category, lines, lineEnd);
    }
    AppendMarkedLines(out, store, row, codec, lineEnd);
  }
  return out;
}

}  // namespace pecharin::knowledge
