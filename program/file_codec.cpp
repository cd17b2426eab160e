// SPDX-License-Identifier: MIT
#include "program/file_codec.h"

#include "text/sjis.h"

namespace pecharin::program {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::size_t StartOf(const AlignedText& aligned, std::size_t index) {
  return index == 0 ? 0 : aligned.ends[index - 1];
}

}  // namespace

void FileCodec::AppendUtf8ToSjis(std::string_view utf8, std::string& out) const {
  program::AppendUtf8ToSjis(utf8, out);
}

void FileCodec::AppendSjisToUtf8(std::string_view sjis, std::string& out) const {
  program::AppendSjisToUtf8(sjis, out);
}

void FileCodec::AppendAddedLineToUtf8(std::string_view sjis, knowledge::LineOrigin origin,
                                      std::string& out) const {
  if (origin != 0) {
    if (const auto spelling = spellings_.find(origin); spelling != spellings_.end()) {
      out.append(spelling->second);
      return;
    }
  }
  program::AppendSjisToUtf8(sjis, out);
}

void FileCodec::KeepOnly(const std::unordered_set<knowledge::LineOrigin>& used) {
  std::erase_if(spellings_, [&](const auto& spelling) { return used.count(spelling.first) == 0; });
  // The ones in use stay however many there are: the stores bound them.
  keptLimit_ = spellings_.size() + MaxUnlearntLines;
}

TypedLine::TypedLine(std::string utf8) : utf8_(std::move(utf8)), line_(Utf8ToSjis(utf8_)) {}

bool TypedLine::SpeltItsOwnWay() const {
  if (!ownWay_) ownWay_ = WorkOutOwnWay();
  return *ownWay_;
}

bool TypedLine::WorkOutOwnWay() const {
  // Of the line as typed: Line() may have been cut since.
  const std::string_view utf8 = utf8_;
  const std::string line = Utf8ToSjis(utf8);
  // ASCII is spelt the same both ways, and so is most of what is typed: only a line
  // the bridge spells back otherwise needs its characters lined up.
  if (IsAscii(utf8)) return false;
  std::string back;
  program::AppendSjisToUtf8(line, back);
  if (back == utf8) return false;
  aligned_ = Utf8ToSjisAligned(utf8);
  // Only an ill-formed sequence is converted otherwise by clusters: no spelling then.
  if (aligned_.sjis != line) return false;
  std::string spelt;
  for (std::size_t pos = 0, index = 0; pos < line.size(); ++index) {
    const std::size_t length = text::CharLength(line, pos);
    // A single byte is replaced or dropped, or a control or NUL that reads back the same.
    if (length == 2) {
      spelt.clear();
      program::AppendSjisToUtf8(std::string_view(line).substr(pos, 2), spelt);
      const std::size_t start = StartOf(aligned_, index);
      if (utf8.substr(start, aligned_.ends[index] - start) != spelt) return true;
    }
    pos += length;
  }
  return false;
}

std::string TypedLine::SpellingOf(std::string_view learnt, const std::vector<text::CharFate>& fates) const {
  if (!SpeltItsOwnWay() || fates.size() > aligned_.ends.size()) return std::string();
  std::string spelling;
  std::size_t pos = 0;
  for (std::size_t index = 0; index < fates.size(); ++index) {
    if (fates[index] == text::CharFate::Dropped) continue;
    if (pos >= learnt.size()) return std::string();
    const std::size_t length = text::CharLength(learnt, pos);
    if (fates[index] == text::CharFate::Kept) {
      const std::size_t start = StartOf(aligned_, index);
      spelling.append(utf8_, start, aligned_.ends[index] - start);
    } else {
      program::AppendSjisToUtf8(learnt.substr(pos, length), spelling);
    }
    pos += length;
  }
  // Characters typed beside each other may read back as one (か and a voiced mark
  // once a control between them is dropped): then the bridge's spelling is the one.
  if (pos != learnt.size() || Utf8ToSjis(spelling) != learnt) return std::string();
  return spelling;
}

}  // namespace pecharin::program
