// SPDX-License-Identifier: MIT
// NormalizeText on arbitrary bytes: never more characters than it was given, only
// double-byte characters (and the single bytes 0x00 and 0xFF that pass), and a
// second pass changes nothing.

#include "fuzz/fuzz_support.h"
#include "text/normalize.h"
#include "text/sjis.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pecharin;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string once = text::NormalizeText(input);
  PECHARIN_FUZZ_CHECK(text::CharCount(once) <= text::CharCount(input), "the result has more characters");

  text::CharReader reader(once);
  for (text::SjisChar c; reader.Next(c);) {
    PECHARIN_FUZZ_CHECK(c.bytes.size() == 2 || c.code == 0x00 || c.code == 0xFF,
                        "a single-byte character other than 0x00 or 0xFF in the result");
  }
  PECHARIN_FUZZ_CHECK(text::NormalizeText(once) == once, "a second pass changes the result");
  return 0;
}
