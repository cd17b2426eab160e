// SPDX-License-Identifier: MIT
#include "text/sjis.h"

namespace pecharin::text {

bool ContainsChars(std::string_view s, std::string_view needle) {
  if (needle.empty()) return true;
  // A byte match may start on a trail byte; only matches on a character boundary count.
  std::size_t boundary = 0;
  for (std::size_t hit = s.find(needle); hit != std::string_view::npos; hit = s.find(needle, hit + 1)) {
    while (boundary < hit) boundary += CharLength(s, boundary);
    if (boundary == hit && StartsWithChars(s.substr(hit), needle)) return true;
  }
  return false;
}

}  // namespace pecharin::text
