// SPDX-License-Identifier: MIT
#include "knowledge/file_encoding.h"

#include "text/utf8.h"

namespace pecharin::knowledge {

// The result views the caller's bytes, so they must outlive it; substr stops at the end, so input
// shorter than the mark comes back whole.
std::string_view WithoutBom(std::string_view bytes) {
  return bytes.substr(0, Utf8Bom.size()) == Utf8Bom ? bytes.substr(Utf8Bom.size()) : bytes;
}

FileEncoding RecognizeEncoding(std::string_view bytes) {
  if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) return FileEncoding::Utf8WithBom;
  bool beyondKana = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t length = text::Utf8SequenceLength(bytes, pos);
    // One malformed sequence anywhere settles it, whatever came before.
    if (length == 0) return FileEncoding::ShiftJis;
    for (std::size_t i = pos; i < pos + length; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      // The bytes of "é", C3 A9, both lie in A1 to DF and prove nothing; the lead byte of "あ", E3
      // 81 82, is above DF and does.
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
  counts.lastLineEnded = bytes.empty() || bytes.back() == '\n';
  return counts;
}

std::string_view FirstLineEnd(std::string_view bytes, bool loneCrEndsLines) {
  const std::size_t end = bytes.find_first_of(loneCrEndsLines ? "\r\n" : "\n");
  if (end == std::string_view::npos) return {};
  // A CR is found here only when loneCrEndsLines is set; otherwise the search stops at the LF and
  // the next line looks back for its CR.
  if (bytes[end] == '\r') return bytes.substr(end, 2) == "\r\n" ? "\r\n" : "\r";
  return end > 0 && bytes[end - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace pecharin::knowledge
