// SPDX-License-Identifier: MIT
#include "conversation/log_line.h"

#include "text/fixed_texts.h"

namespace pecharin::conversation {

// Joins the parts by plain appending, so an empty speaker still gets its brackets.
std::string MakeLogLine(std::string_view speaker, std::string_view text) {
  std::string line;
  // The 6 is the frame: ［, ］ and the full-width space take two bytes each in code page 932.
  line.reserve(speaker.size() + text.size() + 6);
  line.append(text::LogLineOpen.sjis).append(speaker).append(text::LogLineClose.sjis).append(text);
  return line;
}

}  // namespace pecharin::conversation
