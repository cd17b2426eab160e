// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/store.h"

#include <string>
#include <string_view>

namespace pecharin::knowledge {

// The conversion between UTF-8 and code page 932 that reading and writing a UTF-8
// file needs. The engine holds no converter of its own: the program hands one in.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // A character that code page 932 cannot hold becomes one 〓.
  virtual void AppendUtf8ToSjis(std::string_view utf8, std::string& out) const = 0;
  // A byte or pair that does not decode becomes 〓.
  virtual void AppendSjisToUtf8(std::string_view sjis, std::string& out) const = 0;
  // A line the conversation added to the store, which no file spelt, with the origin
  // the store keeps for it: as the codec knows that line was typed, as
  // AppendSjisToUtf8 spells it otherwise.
  virtual void AppendAddedLineToUtf8(std::string_view sjis, LineOrigin /*origin*/, std::string& out) const {
    AppendSjisToUtf8(sjis, out);
  }
};

}  // namespace pecharin::knowledge
