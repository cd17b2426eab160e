// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/store.h"
#include "knowledge/text_codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pecharin::program {

// The bridge as the knowledge layer's codec for UTF-8 files, with the lines the user
// typed: a line learnt from one is written to a UTF-8 file as it was typed, with
// the characters code page 932 lacks (𠮷, emoji) and the spellings a Linux input
// method uses (〜 for ～), instead of its 〓 and its code page 932 twins.
class FileCodec final : public knowledge::TextCodec {
 public:
  void AppendUtf8ToSjis(std::string_view utf8, std::string& out) const override;
  void AppendSjisToUtf8(std::string_view sjis, std::string& out) const override;
  // The typed spelling of a learnt line when there is one; the bridge otherwise.
  void AppendAddedLineToUtf8(std::string_view sjis, std::string& out) const override;

  // Keeps the spelling of a line the user typed (UTF-8, with its Enter line break or
  // without) for the line the conversation learns from it into the store, when the
  // bridge would spell that line otherwise. Only the spellings of lines the store
  // learnt stay for long.
  void RememberTypedLine(std::string_view utf8, const knowledge::KnowledgeBase& store);
  // Forgets every typed line, at the start of a conversation.
  void ForgetTypedLines() {
    typed_.clear();
    keptLimit_ = MaxUnlearntLines;
  }

 private:
  // The spellings of typed lines that were not learnt that a script typing for hours
  // may leave before they are let go.
  static constexpr std::size_t MaxUnlearntLines = 4096;

  // Lets go of the spellings of lines that the store has not learnt since its load.
  void KeepOnlyLearnt(const knowledge::KnowledgeBase& store);

  // Whether every character of the trimmed typed line is spelt as the bridge spells the
  // learnt line back; what is known of each character of the first plane is kept.
  bool SpeltAsTheBridgeDoesEverywhere(std::string_view typed);

  static constexpr std::uint8_t SpellingUnknown = 0;
  static constexpr std::uint8_t SpellingAsBridge = 1;
  static constexpr std::uint8_t SpellingOwn = 2;

  std::unordered_map<std::string, std::string> typed_;  // the learnt line: its typed UTF-8
  std::size_t keptLimit_ = MaxUnlearntLines;            // typed_ is pruned when it reaches it
  std::vector<std::uint8_t> spelling_;                  // by code point, once a line needs it
};

// The line as it is written when it was typed as typed: the characters the
// conversation keeps as they are stay as typed, the half-width ones it makes
// full-width (and the controls it drops) as the conversation has them. Empty when
// that spelling does not read back as learnt.
std::string TypedSpelling(std::string_view typedUtf8, std::string_view learnt);

// The line the conversation learns from a typed line.
std::string LearntLine(std::string_view typedUtf8);

}  // namespace pecharin::program
