// SPDX-License-Identifier: MIT
#include "text/names.h"

#include "text/fixed_texts.h"
#include "text/sjis.h"

namespace pecharin::text {

std::string FourCharacterName(std::string_view name) {
  std::string four(FirstChars(name, NameChars));
  if (EndsWithLoneLeadByte(four)) {
    four.pop_back();
    four.append(GetaMark.sjis);
  }
  // Filling must follow the swap above: a lone lead byte would take the first byte of the space,
  // 0x81, as its trail byte.
  for (std::size_t count = CharCount(four); count < NameChars; ++count) four.append(IdeographicSpace.sjis);
  return four;
}

}  // namespace pecharin::text
