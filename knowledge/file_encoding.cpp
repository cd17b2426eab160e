// SPDX-License-Identifier: MIT
#include "knowledge/file_encoding.h"

namespace pecharin::knowledge {

// The lead byte fixes the length and, for some leads, a narrower range for the second byte; later
// bytes need only lie in 80..BF. For E0 80 80 the low bound becomes A0, so the second byte 80
// fails and the result is 0.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(pos);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;   // overlong
    if (b == 0xED) high = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;   // overlong
    if (b == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused here, before the loop could read past it.
  if (pos + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

std::size_t FirstInvalidUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t length = Utf8SequenceLength(s, pos);
    if (length == 0) return pos;
    pos += length;
  }
  return std::string_view::npos;
}

std::string_view WithoutBom(std::string_view bytes) {
  return bytes.substr(0, Utf8Bom.size()) == Utf8Bom ? bytes.substr(Utf8Bom.size()) : bytes;
}

FileEncoding RecognizeEncoding(std::string_view bytes) {
  if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) return FileEncoding::Utf8WithBom;
  // Set by a byte of 80 or more outside A1..DF. The bytes E3 81 82 set it, so the file is UTF-8;
  // C3 A9 alone does not, so that file stays Shift-JIS.
  bool beyondKana = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, pos);
    if (length == 0) return FileEncoding::ShiftJis;
    for (std::size_t i = pos; i < pos + length; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b >= 0x80 && (b < 0xA1 || b > 0xDF)) beyondKana = true;
    }
    pos += length;
  }
  return beyondKana ? FileEncoding::Utf8 : FileEncoding::ShiftJis;
}

LineEndCounts CountLineEnds(std::string_view bytes) {
  LineEndCounts counts;
  for (std::size_t pos = bytes.find('\n'); pos != std::string_view::npos; pos = bytes.find('\n', pos + 1)) {
    if (pos > 0 && bytes[pos - 1] == '\r') {
      ++counts.crLf;
    } else {
      ++counts.lf;
    }
  }
  // An empty file has no unfinished line, and back() must not be called on it.
  counts.lastLineEnded = bytes.empty() || bytes.back() == '\n';
  return counts;
}

}  // namespace pecharin::knowledge
