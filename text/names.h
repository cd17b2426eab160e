// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pecharin::text {

// The characters of a name in the log and in a partner entry.
inline constexpr std::size_t NameChars = 4;

// The name brought to exactly NameChars characters: cut, or filled up with
// ideographic spaces. A lone lead byte at its end becomes 〓: it would take the first
// byte of what follows the name as its trail byte, and the log or the entry would
// lose its form.
std::string FourCharacterName(std::string_view name);

}  // namespace pecharin::text
