// SPDX-License-Identifier: MIT
// The responses of the tags: the greeting, the farewell, the parry and the others.

#include "conversation/conversation.h"
#include "text/fixed_texts.h"

namespace pecharin::conversation {

std::string Conversation::PickTagResponse(std::string_view tag, std::string_view defaultResponse) {
  std::int16_t row = store_.FindCategory(tag);
  if (row == 0) {
    row = store_.AddResponse(tag, defaultResponse);
    // A full table cannot hold the tag; the default still answers.
    if (row <= 0) return std::string(defaultResponse);
    return store_.Response(row, 1);
  }
  const int pick = random_.RandomPick(store_.CountResponses(row));
  return store_.Response(row, pick);
}

std::string Conversation::PickGreeting() {
  return PickTagResponse(text::GreetingTag.sjis, text::GreetingDefault.sjis);
}

std::string Conversation::PickFarewell() {
  return PickTagResponse(text::FarewellTag.sjis, text::FarewellDefault.sjis);
}

std::string Conversation::PickParryResponse() {
  return PickTagResponse(text::ParryTag.sjis, text::ParryDefault.sjis);
}

}  // namespace pecharin::conversation
