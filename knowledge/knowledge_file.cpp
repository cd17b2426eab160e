#include "knowledge/knowledge_file.h"

#include "conversation/user_interface.h"
#include "knowledge/atomic_file.h"
#include "knowledge/store.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <string>
#include <string_view>

namespace pecharin::knowledge {

namespace {

bool IsResponseLine(std::string_view line) {
  // A whole first character: a lone 0x81, or 0x81 before a byte other than 0x40, is not the marker.
  return text::StartsWithChars(line, text::ResponseMarker.sjis);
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

}  // namespace

void ParseKnowledge(std::string_view content, KnowledgeBase& store) {
  store.Clear();
  Block block;
  std::size_t pos = 0;
  for (std::string_view line; NextLine(content, pos, line);) {
    if (IsResponseLine(line)) {
      AddResponseLine(store, block, text::CharsFrom(line, 1));
    } else {
      block = Block{line};
    }
  }
}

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

void LoadKnowledge(KnowledgeBase& store, const std::string& path, conversation::UserInterface& ui) {
  ui.ShowStatus(std::string(text::LoadingStatus.sjis));
  std::string content;
  if (ReadWholeFile(path, content)) {
    ParseKnowledge(content, store);
  } else {
    LoadDefaultSet(store);
  }
  ui.HideStatus();
}

void SaveKnowledge(const KnowledgeBase& store, const std::string& path, conversation::UserInterface& ui) {
  ui.ShowStatus(std::string(text::SavingStatus.sjis));
  if (!ReplaceFile(path, FormatKnowledge(store))) {
    ui.ShowNotice(std::string(text::SaveFailedText.sjis), std::string(text::SaveFailedTitle.sjis));
  }
  ui.HideStatus();
}

}  // namespace pecharin::knowledge
