// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::text {

// The most words a sentence is cut into; the rest of a longer sentence is left out.
inline constexpr std::size_t MaxWords = 50;

// The words of a sentence, in order: views into the sentence, which must outlive them.
struct Words {
  std::array<std::string_view, MaxWords> list{};
  std::size_t count = 0;
};

// The keywords of a sentence and which of them is the main keyword (an index into list).
struct Keywords {
  std::vector<std::string> list;
  std::size_t main = 0;
};

// Cuts a sentence into runs of one character class; only the first MaxWords are kept.
Words SplitWords(std::string_view sentence);

// The keywords of the sentence, chosen among the words SplitWords found in it.
Keywords SelectKeywords(std::string_view sentence, const Words& words);

// A keyword list of one word, which is also the main keyword.
Keywords OnlyKeyword(std::string_view word);

}  // namespace pecharin::text
