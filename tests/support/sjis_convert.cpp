// SPDX-License-Identifier: MIT
#include "tests/support/sjis_convert.h"

#include <unicode/ucnv.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace pecharin::test {

namespace {

// Converts test texts between UTF-8, as in the source files, and code page 932, as the engine
// holds them, using ICU. Sjis() is strict and throws on a character the code page lacks, while
// Utf8() always returns something printable for the event list. Both open their converters anew
// for each call, and the smart pointer closes them.
struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenCp932() {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) throw std::runtime_error("windows-31j converter missing");
  return converter;
}

}  // namespace

std::string Sjis(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  Converter to = OpenCp932();
  Converter from(ucnv_open("UTF-8", &status));
  // ICU would otherwise put in a substitute character, and a mistyped test text would pass
  // unnoticed.
  ucnv_setFromUCallBack(to.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::vector<char> out(utf8.size() * 2 + 8);
  char* target = out.data();
  const char* source = utf8.data();
  // ICU functions do nothing once status holds an error, so the single check below also covers the
  // calls above. The call moves target to the end of the output.
  ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, utf8.data() + utf8.size(),
                 nullptr, nullptr, nullptr, nullptr, true, true, &status);
  if (U_FAILURE(status)) throw std::runtime_error("test text not in code page 932: " + std::string(utf8));
  return std::string(out.data(), target);
}

std::string Utf8(std::string_view sjis) {
  UErrorCode status = U_ZERO_ERROR;
  Converter from = OpenCp932();
  Converter to(ucnv_open("UTF-8", &status));
  const UChar geta = 0x3013;
  ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
  ucnv_setSubstString(from.get(), &geta, 1, &status);
  // Decoding can lengthen a text: a half-width katakana is one byte in code page 932 and three in
  // UTF-8.
  std::vector<char> out(sjis.size() * 4 + 8);
  char* target = out.data();
  const char* source = sjis.data();
  ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, sjis.data() + sjis.size(),
                 nullptr, nullptr, nullptr, nullptr, true, true, &status);
  if (U_FAILURE(status)) return "(undecodable)";
  return std::string(out.data(), target);
}

}  // namespace pecharin::test
