// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/marked_lines.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pecharin::knowledge {

inline constexpr int MaxCategory = 500;
// Responses live in columns 1..MaxColumn - 1, so that a row never fills its last column.
inline constexpr int MaxColumn = 30;

// What the program told of the line a response was learnt from, opaque to the store:
// the program finds its own facts about that line by it (0: nothing told).
using LineOrigin = std::uint32_t;

// One addition since StartJournal; learnt when it is a line of the user's that
// learning added, not a tag made with its default or the like.
struct JournalEntry {
  std::string category;
  std::string response;
  bool learnt = false;
  LineOrigin origin = 0;          // of the response
  LineOrigin categoryOrigin = 0;  // of the category, when the addition made it
};
// What was added since StartJournal, in order.
using Journal = std::vector<JournalEntry>;

// A line after an empty line under a category, kept for a file that reads words with
// a dictionary: its text after the response marker, its mark, and whether the empty
// line stands right before it.
struct MarkedLine {
  std::string text;
  LineMark mark = LineMark::None;
  bool afterEmptyLine = false;
};

// A learnt line that code page 932 spells as a response of its row, kept because it
// is written otherwise (a UTF-8 file keeps it as written); it stands after column after.
struct ApartLine {
  std::string response;
  LineOrigin origin = 0;
  int after = 0;
};

class KnowledgeBase;

// How the file a store was read from writes its lines: whether a learnt line of that
// origin is written otherwise than every line of its text that the row holds.
class Spellings {
 public:
  virtual ~Spellings() = default;
  virtual bool SpeltApart(const KnowledgeBase& store, std::int16_t row, std::string_view response,
                          LineOrigin origin) const = 0;
};

// The most lines of one mark that a category keeps.
inline constexpr int MaxMarkedLines = MaxColumn - 1;

// The knowledge of one partner: categories in rows 1..CategoryCount(), each with a
// name and its responses in columns 1..CountResponses(row). It is changed only by
// adding, so a row keeps its number; indexes on the names keep every lookup short.
class KnowledgeBase {
 public:
  KnowledgeBase() = default;

  // The bytes the store takes as a knowledge file. A response or a category that would
  // take it past text::MaxKnowledgeBytes is refused, so what is saved can be read back.
  std::size_t StoredBytes() const { return bytes_; }

  // A later save adds what was added since StartJournal to the file as it is then,
  // so that nothing learnt by another program working on the same file is lost.
  void StartJournal();
  Journal TakeJournal();
  const Journal& JournalSoFar() const { return added_; }

  // Makes the store what it would be had entry index of the journal never been
  // added: its response leaves its category, a category it alone created goes (the
  // rows after it move up, as they would have come one row earlier), and every other
  // row, response and entry of the journal stays in its order. False when there is
  // no such entry.
  bool TakeBack(std::size_t index);

  std::int16_t CategoryCount() const { return count_; }
  // The name of row 1..CategoryCount().
  const std::string& CategoryName(std::int16_t row) const { return rows_[row - 1].name; }
  // Column 1..CountResponses(row) of the row; "" for any column after the last.
  const std::string& Response(std::int16_t row, int column) const;
  // 0 for a row outside the table.
  std::int16_t CountResponses(std::int16_t row) const;
  // The origins a learnt response and the category it made came with; 0 for any other.
  LineOrigin ResponseOrigin(std::int16_t row, int column) const;
  LineOrigin CategoryOrigin(std::int16_t row) const;

  // The first row whose name equals name; 0 when there is none.
  std::int16_t FindCategory(std::string_view name) const;
  // The first row whose name begins with word; 0 when there is none.
  std::int16_t FindCategoryPrefix(std::string_view word) const;

  // The row of the category (created when missing) when the response was stored,
  // -1 when the category already holds it, 0 when the category or the table is full
  // or the store has reached its size limit.
  std::int16_t AddResponse(std::string_view category, std::string_view response);
  // The same for a line of the user's that is learnt: the journal marks it so, and the
  // response keeps its origin (and a category it makes, categoryOrigin).
  std::int16_t LearnResponse(std::string_view category, std::string_view response, LineOrigin origin = 0,
                             LineOrigin categoryOrigin = 0);
  // Adds the response under the category of an existing row, with AddResponse's results.
  std::int16_t AddResponseToRow(std::int16_t row, std::string_view response);

  // A learnt line that the row holds in code page 932 is kept apart when these say
  // it is written otherwise, as the loader of a UTF-8 file keeps such lines apart;
  // without them it is a duplicate. Clear lets go of them.
  void SetSpellings(std::shared_ptr<const Spellings> spellings) { spellings_ = std::move(spellings); }
  // The lines kept apart of row 1..CategoryCount(), in the order they were learnt.
  const std::vector<ApartLine>& ApartLines(std::int16_t row) const;

  // Adds a marked line to the row: the row when it was stored, -1 when the row holds
  // the line already, 0 when it holds MaxMarkedLines of its mark or the store has
  // reached its size limit.
  std::int16_t AddMarkedLine(std::int16_t row, std::string_view text, bool afterEmptyLine);
  // The marked lines of row 1..CategoryCount(), in the order they were added.
  const std::vector<MarkedLine>& MarkedLines(std::int16_t row) const;

  // The row of two or more characters, not a tag, with the fewest responses (the
  // lowest row on a tie); 0 when there is none.
  std::int16_t LeastKnownCategory() const;

  // The rows of the tags that say how a line is looked up (0 when missing), kept as
  // the rows are made, since every turn asks for them.
  std::int16_t SearchTagRow() const { return searchTagRow_; }
  std::int16_t LateWordsRow() const { return lateWordsRow_; }
  std::int16_t FirstWordsRow() const { return firstWordsRow_; }

  // Changes whenever the table is emptied (a load, a take-back): rows kept by number
  // elsewhere may then mean other categories.
  std::uint32_t Generation() const { return generation_; }

  // Empties the table and stops the journal.
  void Clear();

 private:
  // A slot of a row's hash set holds a response's hash in its top bits and the
  // response's column in the low five; 0 is a free slot.
  static constexpr std::uint32_t ColumnBits = 0x1F;
  static constexpr std::size_t HashSlots = 64;
  static_assert(MaxColumn - 1 <= ColumnBits && HashSlots >= 2 * MaxColumn);

  struct Row {
    std::string name;
    // responses[0..count): the strings after them are kept from an earlier table, so
    // that loading another file reuses their room instead of allocating anew.
    std::vector<std::string> responses;
    std::size_t count = 0;
    // By column - 1, as responses; the origin of the category.
    std::vector<LineOrigin> origins;
    LineOrigin origin = 0;
    // An open-addressing set of the responses, so that a duplicate is found without
    // comparing the new response with each one.
    std::array<std::uint32_t, HashSlots> hashes{};
    std::vector<MarkedLine> marked;
    std::vector<ApartLine> apart;
  };

  // Open addressing over the names, and over the first characters of the names: at
  // most MaxCategory keys, so the tables never fill and never grow.
  static constexpr std::size_t IndexSlots = 1024;
  static_assert(IndexSlots >= 2 * MaxCategory && (IndexSlots & (IndexSlots - 1)) == 0);

  // The rows whose name starts with one character: the first and the last in row
  // order, the others linked through nextSameFirst_.
  struct FirstCharSlot {
    unsigned code = 0;
    std::int16_t first = 0;  // 0: a free slot
    std::int16_t last = 0;
  };

  // Origins only for a learnt line.
  std::int16_t Add(std::string_view category, std::string_view response, bool learnt, LineOrigin origin = 0,
                   LineOrigin categoryOrigin = 0);
  std::int16_t AddToRow(std::int16_t row, std::string_view response, bool learnt, LineOrigin origin = 0);
  std::int16_t KeepApart(std::int16_t row, std::string_view response, LineOrigin origin);
  std::size_t NameSlot(std::string_view name) const;
  std::size_t FirstCharSlotOf(unsigned code) const;

  // rows_[0..count_) are the categories; the rows after them wait to be reused.
  std::vector<Row> rows_;
  std::int16_t count_ = 0;
  std::array<std::int16_t, IndexSlots> byName_{};  // the row of a name; 0: a free slot
  std::array<FirstCharSlot, IndexSlots> byFirstChar_{};
  std::array<std::int16_t, MaxCategory + 1> nextSameFirst_{};
  // The answer of LeastKnownCategory until a response or a category is added: a full
  // table, where nothing is added any more, is not scanned turn after turn.
  mutable std::int16_t leastKnown_ = -1;
  std::int16_t searchTagRow_ = 0;
  std::int16_t lateWordsRow_ = 0;
  std::int16_t firstWordsRow_ = 0;
  std::size_t bytes_ = 0;
  std::uint32_t generation_ = 0;
  bool journaling_ = false;
  Journal added_;
  // The responses of each row when the journal started; the rows after them came since.
  std::vector<std::uint8_t> journalStart_;
  std::vector<std::uint8_t> journalStartApart_;
  std::shared_ptr<const Spellings> spellings_;
  std::string none_;
  std::vector<MarkedLine> noMarkedLines_;
  std::vector<ApartLine> noApartLines_;
};

}  // namespace pecharin::knowledge
