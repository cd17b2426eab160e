// SPDX-License-Identifier: MIT
#include "knowledge/saved_size.h"

#include "knowledge/atomic_file.h"
#include "knowledge/file_encoding.h"

#include <string>

namespace pecharin::knowledge {

// Adds up line by line what the content takes once saved, measuring UTF-8 lines by their converted
// length.
std::size_t SavedSize(std::string_view content, const TextCodec* codec) {
  const bool utf8 = codec != nullptr && RecognizeEncoding(content) != FileEncoding::ShiftJis;
  const std::string_view lines = utf8 ? WithoutBom(content) : content;
  std::size_t size = 0;
  std::size_t pos = 0;
  std::string converted;
  for (std::string_view line; NextLine(lines, pos, line) && !PastSizeLimit(size);) {
    if (utf8) {
      converted.clear();
      codec->AppendUtf8ToSjis(line, converted);
      // Only the view moves to the buffer; NextLine goes on from pos in lines.
      line = converted;
    }
    // A 3-byte line counts 5, even if it ended in LF alone.
    size += SavedLineBytes(line.size());
  }
  return size;
}

}  // namespace pecharin::knowledge
