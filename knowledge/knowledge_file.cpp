#include "knowledge/knowledge_file.h"

#include "conversation/state.h"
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

void LoadDefaultSet() {
  CategoryCount = 0;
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
  CategoryCount = 0;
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
  conversation::Ui().ShowStatus(std::string(text::LoadingStatus.sjis));
  std::string content;
  if (ReadWholeFile(conversation::KnowledgeFilePath, content)) {
    ParseKnowledge(content);
  } else {
    LoadDefaultSet();
  }
  conversation::Ui().HideStatus();
}

void SaveKnowledge() {
  conversation::Ui().ShowStatus(std::string(text::SavingStatus.sjis));
  if (!ReplaceFile(conversation::KnowledgeFilePath, FormatKnowledge())) {
    conversation::Ui().ShowNotice(std::string(text::SaveFailedText.sjis),
                                  std::string(text::SaveFailedTitle.sjis));
  }
  conversation::Ui().HideStatus();
}

}  // namespace pecharin::knowledge
