#pragma once

#include <string>
#include <string_view>

namespace pecharin::text {

// Adds the sentence as a response under every current keyword.
void LearnFromSentence(std::string_view sentence);

// The category of two or more characters, not a tag, with the fewest responses
// (the lowest row on a tie), or "プロテイン"; it becomes the only current keyword.
std::string PickLeastKnownKeyword();

}  // namespace pecharin::text
