// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace pecharin::text {

// Limits no user meets in conversation, so that no input can make the program's
// memory or its files grow without bound.

// Characters of one entered line; the input box and the terminal take no more,
// and what is learnt is at most one such line.
inline constexpr std::size_t MaxLineChars = 1000;

// Bytes of a knowledge file, read or written, counted in code page 932 with CR LF line
// ends whatever the file's own encoding and line ends: the store never grows past
// what fits in a Shift-JIS file of this size.
inline constexpr std::size_t MaxKnowledgeBytes = 16 * 1024 * 1024;

// The most bytes of a file that a load of a UTF-8 one reads: UTF-8 takes three bytes at
// most for a byte of code page 932 (half-width katakana), and a line end counted as
// CR LF makes up for a byte-order mark, so no file within MaxKnowledgeBytes is longer.
inline constexpr std::size_t MaxUtf8KnowledgeBytes = 3 * MaxKnowledgeBytes;

// Bytes of namelist.dat.
inline constexpr std::size_t MaxPartnerListBytes = 1024 * 1024;

}  // namespace pecharin::text
