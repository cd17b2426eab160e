// SPDX-License-Identifier: MIT
#include "program/file_codec.h"

#include "conversation/reply_pipeline.h"
#include "knowledge/file_encoding.h"
#include "program/bridge.h"
#include "text/normalize.h"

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
  std::string line(typedUtf8);
  conversation::RemoveEnterBreak(line);
  const std::string_view trimmed = conversation::TrimEnteredLine(std::string_view(line));
  const std::size_t start = static_cast<std::size_t>(trimmed.data() - line.data());
  return typedUtf8.substr(start, trimmed.size());
}

}  // namespace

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
  if (!typed_.empty()) {
    if (const auto typed = typed_.find(std::string(sjis)); typed != typed_.end()) {
      out.append(typed->second);
      return;
    }
  }
  program::AppendSjisToUtf8(sjis, out);
}

void FileCodec::RememberTypedLine(std::string_view utf8) {
  // ASCII is spelt the same both ways.
  if (IsAscii(utf8) || typed_.size() >= MaxTypedLines) return;
  std::string learnt = LearntLine(utf8);
  std::string spelled = TypedSpelling(utf8, learnt);
  if (spelled.empty() || spelled == SjisToUtf8(learnt)) return;
  typed_.insert_or_assign(std::move(learnt), std::move(spelled));
}

}  // namespace pecharin::program
