// SPDX-License-Identifier: MIT
#include "text/sjis.h"

namespace pecharin::text {

std::size_t FindChars(std::string_view s, std::string_view needle, std::size_t from) {
  if (from > s.size()) return std::string_view::npos;
  if (needle.empty()) return from;
  // A byte match may start on a trail byte; only matches on a character boundary count.
  std::size_t boundary = from;
  for (std::size_t hit = s.find(needle, from); hit != std::string_view::npos; hit = s.find(needle, hit + 1)) {
    while (boundary < hit) boundary += CharLength(s, boundary);
    if (boundary == hit && StartsWithChars(s.substr(hit), needle)) return hit;
  }
  return std::string_view::npos;
}

bool ContainsChars(std::string_view s, std::string_view needle) {
  return FindChars(s, needle) != std::string_view::npos;
}

}  // namespace pecharin::text
