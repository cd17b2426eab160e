// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace pecharin::text {

// Limits no user meets in conversation, so that no input can make the program's
// memory or its files grow without bound.

// Characters of one entered line; the input box and the terminal take no more,
// and what is learnt is at most one such line.
inline constexpr std::size_t MaxLineChars = 1000;

// Bytes of a knowledge file, read or written; the store never grows past what
// fits in a file of this size.
inline constexpr std::size_t MaxKnowledgeBytes = 16 * 1024 * 1024;

// Bytes of a knowledge file in UTF-8, read or written: UTF-8 spells a character of
// code page 932 in three bytes at most, so what fits in MaxKnowledgeBytes fits here.
inline constexpr std::size_t MaxUtf8KnowledgeBytes = 3 * MaxKnowledgeBytes;

// Bytes of namelist.dat.
inline constexpr std::size_t MaxPartnerListBytes = 1024 * 1024;

}  // namespace pecharin::text
