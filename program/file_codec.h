// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/store.h"
#include "knowledge/text_codec.h"
#include "program/bridge.h"
#include "text/normalize.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pecharin::program {

// The bridge as the knowledge layer's codec for UTF-8 files, with the spellings of the
// lines the user typed: a line learnt from one is written to a UTF-8 file as it was
// typed, with the characters code page 932 lacks (𠮷, emoji) and the spellings a
// Linux input method uses (〜 for ～), instead of its 〓 and its code page 932 twins.
// The store tells which typed line a learnt one came from by the origin the program
// gave it, so no spelling is ever looked up by its text.
class FileCodec final : public knowledge::TextCodec {
 public:
  void AppendUtf8ToSjis(std::string_view utf8, std::string& out) const override;
  void AppendSjisToUtf8(std::string_view sjis, std::string& out) const override;
  // The spelling kept for the origin when there is one; the bridge otherwise.
  void AppendAddedLineToUtf8(std::string_view sjis, knowledge::LineOrigin origin,
                             std::string& out) const override;

  // Keeps the spelling (UTF-8) of the line of that origin.
  void KeepSpelling(knowledge::LineOrigin origin, std::string utf8) {
    spellings_.insert_or_assign(origin, std::move(utf8));
  }
  // Whether the spellings kept are so many that those of lines no store refers to
  // are let go of (KeepOnly) before another one is kept.
  bool Full() const { return spellings_.size() >= keptLimit_; }
  // Lets go of the spellings of every other origin.
  void KeepOnly(const std::unordered_set<knowledge::LineOrigin>& used);

 private:
  // The spellings of lines that were not learnt that a script typing for hours may
  // leave before they are let go.
  static constexpr std::size_t MaxUnlearntLines = 4096;

  std::unordered_map<knowledge::LineOrigin, std::string> spellings_;
  std::size_t keptLimit_ = MaxUnlearntLines;
};

// A line as the front end read it (UTF-8), in code page 932 for the conversation,
// with where each character of it was typed.
class TypedLine {
 public:
  explicit TypedLine(std::string utf8);

  // The line as the conversation gets it; it may be cut.
  std::string& Line() { return line_; }
  const std::string& Line() const { return line_; }
  // Whether a character of it was typed otherwise than the bridge spells it back, so
  // that what is learnt from it needs a spelling of its own.
  bool SpeltItsOwnWay() const;
  // The spelling of learnt, which the conversation made of Line() with these fates
  // of its characters: the characters kept as typed, the ones replaced as the bridge
  // spells their replacement. "" when that does not read back as learnt.
  std::string SpellingOf(std::string_view learnt, const std::vector<text::CharFate>& fates) const;

 private:
  std::string utf8_;
  std::string line_;
  bool WorkOutOwnWay() const;

  // Worked out when first asked: most lines never are.
  mutable AlignedText aligned_;
  mutable std::optional<bool> ownWay_;
};

}  // namespace pecharin::program
