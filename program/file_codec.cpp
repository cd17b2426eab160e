// SPDX-License-Identifier: MIT
#include "program/file_codec.h"

#include "conversation/reply_pipeline.h"
#include "knowledge/file_encoding.h"
#include "program/bridge.h"
#include "text/normalize.h"
#include "text/sjis.h"

#include <unordered_set>

namespace pecharin::program {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The typed line without its Enter line break and the spaces at its ends, as the
// conversation takes it. CR, LF and the space are never parts of a UTF-8 sequence.
std::string_view Trimmed(std::string_view typedUtf8) {
  // Nearly every line comes without its line break: nothing to take out, no copy.
  // (A loop of its own: find_first_of asks memchr of the two bytes once per byte.)
  bool hasBreak = false;
  for (const char c : typedUtf8) hasBreak |= c == '\r' || c == '\n';
  if (!hasBreak) return conversation::TrimEnteredLine(typedUtf8);
  std::string line(typedUtf8);
  conversation::RemoveEnterBreak(line);
  const std::string_view trimmed = conversation::TrimEnteredLine(std::string_view(line));
  const std::size_t start = static_cast<std::size_t>(trimmed.data() - line.data());
  return typedUtf8.substr(start, trimmed.size());
}

// Whether the typed character is spelt in the learnt line as the bridge spells it back,
// whatever stands beside it: it maps on its own, and it is a single byte that starts
// no pair, or a pair that normalizing keeps and that reads back as typed.
bool SpeltAsTheBridgeDoes(std::string_view typedChar) {
  std::string sjis;
  if (!AppendUtf8ToSjisDirectly(typedChar, sjis)) return false;
  if (sjis.size() == 1) return !text::IsLeadByte(static_cast<unsigned char>(sjis[0]));
  return sjis.size() == 2 && text::CharLength(sjis, 0) == 2 && text::NormalizeText(sjis) == sjis &&
         SjisToUtf8(sjis) == typedChar;
}

}  // namespace

bool FileCodec::SpeltAsTheBridgeDoesEverywhere(std::string_view typed) {
  for (std::size_t pos = 0; pos < typed.size();) {
    const std::size_t length = knowledge::Utf8SequenceLength(typed, pos);
    if (length == 0 || length == 4) return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(typed[pos + i]); };
    char32_t codePoint = byte(0);
    if (length == 2) codePoint = (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    if (length == 3) codePoint = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    if (spelling_.empty()) spelling_.assign(0x10000, SpellingUnknown);
    std::uint8_t& known = spelling_[codePoint];
    if (known == SpellingUnknown) {
      known = SpeltAsTheBridgeDoes(typed.substr(pos, length)) ? SpellingAsBridge : SpellingOwn;
    }
    if (known != SpellingAsBridge) return false;
    pos += length;
  }
  return true;
}

std::string LearntLine(std::string_view typedUtf8) {
  return text::NormalizeText(Utf8ToSjis(Trimmed(typedUtf8)));
}

std::string TypedSpelling(std::string_view typedUtf8, std::string_view learnt) {
  const std::string_view typed = Trimmed(typedUtf8);
  std::string spelled;
  std::string sjis;
  for (std::size_t pos = 0; pos < typed.size();) {
    std::size_t length = knowledge::Utf8SequenceLength(typed, pos);
    if (length == 0) length = 1;
    const std::string_view piece = typed.substr(pos, length);
    pos += length;
    sjis.clear();
    AppendUtf8ToSjis(piece, sjis);
    // Only single bytes change when the conversation normalizes a line.
    if (sjis.size() == 1) {
      AppendSjisToUtf8(text::NormalizeText(sjis), spelled);
    } else {
      spelled.append(piece);
    }
  }
  if (Utf8ToSjis(spelled) != learnt) return std::string();
  return spelled;
}

void FileCodec::AppendUtf8ToSjis(std::string_view utf8, std::string& out) const {
  program::AppendUtf8ToSjis(utf8, out);
}

void FileCodec::AppendSjisToUtf8(std::string_view sjis, std::string& out) const {
  program::AppendSjisToUtf8(sjis, out);
}

void FileCodec::AppendAddedLineToUtf8(std::string_view sjis, std::string& out) const {
  if (!typed_.empty()) {
    if (const auto typed = typed_.find(std::string(sjis)); typed != typed_.end()) {
      out.append(typed->second);
      return;
    }
  }
  program::AppendSjisToUtf8(sjis, out);
}

void FileCodec::KeepOnlyLearnt(const knowledge::KnowledgeBase& store) {
  std::unordered_set<std::string_view> learnt;
  for (const knowledge::JournalEntry& entry : store.JournalSoFar()) {
    if (entry.learnt) learnt.insert(entry.response);
  }
  std::erase_if(typed_, [&](const auto& typed) { return learnt.count(typed.first) == 0; });
  // The learnt ones stay however many there are: the store bounds them.
  keptLimit_ = typed_.size() + MaxUnlearntLines;
}

void FileCodec::RememberTypedLine(std::string_view utf8, const knowledge::KnowledgeBase& store) {
  // ASCII is spelt the same both ways.
  if (IsAscii(utf8)) return;
  // Then the typed spelling is the bridge's spelling of the learnt line, which is not kept.
  if (SpeltAsTheBridgeDoesEverywhere(Trimmed(utf8))) return;
  std::string learnt = LearntLine(utf8);
  std::string spelled = TypedSpelling(utf8, learnt);
  if (spelled.empty() || spelled == SjisToUtf8(learnt)) return;
  if (typed_.size() >= keptLimit_ && typed_.count(learnt) == 0) KeepOnlyLearnt(store);
  typed_.insert_or_assign(std::move(learnt), std::move(spelled));
}

}  // namespace pecharin::program
