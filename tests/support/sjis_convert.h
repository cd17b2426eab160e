// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pecharin::test {

// Code page 932 bytes of readable UTF-8 test data (ICU's windows-31j converter).
std::string Sjis(std::string_view utf8);

// Readable UTF-8 of code page 932 bytes, for failure messages; "〓" for bytes that do not decode.
std::string Utf8(std::string_view sjis);

}  // namespace pecharin::test
