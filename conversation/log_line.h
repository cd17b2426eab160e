// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pecharin::conversation {

// "［" + speaker + "］　" + text, the form of every log line.
std::string MakeLogLine(std::string_view speaker, std::string_view text);

}  // namespace pecharin::conversation
