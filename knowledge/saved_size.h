// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/text_codec.h"
#include "text/fixed_texts.h"
#include "text/limits.h"

#include <cstddef>
#include <string_view>

namespace pecharin::knowledge {

// The one size rule of a knowledge file: its size as saved in code page 932 with CR LF
// after every line, whatever its own encoding and line ends, at most
// text::MaxKnowledgeBytes. The store, the load and the check of a partner to add all
// count so.

// The bytes a line of code page 932 of so many bytes takes in a saved file.
constexpr std::size_t SavedLineBytes(std::size_t lineBytes) { return lineBytes + 2; }

// The bytes a response takes, with the marker before it.
constexpr std::size_t SavedResponseBytes(std::string_view response) {
  return SavedLineBytes(text::ResponseMarker.sjis.size() + response.size());
}

// A size past the limit: such a file is refused whole, so a count need go no further.
constexpr bool PastSizeLimit(std::size_t savedBytes) { return savedBytes > text::MaxKnowledgeBytes; }

// The saved size of a file's bytes, read as a load reads them (UTF-8 through the codec
// when they are UTF-8 and there is a codec), counted as far as past the limit.
std::size_t SavedSize(std::string_view content, const TextCodec* codec);

}  // namespace pecharin::knowledge
