// SPDX-License-Identifier: MIT
// What a partner learns from the user's lines, and the word it asks about.

#include "conversation/conversation.h"
#include "text/fixed_texts.h"

namespace pecharin::conversation {

void Conversation::LearnFromSentence(std::string_view sentence) {
  // A repeated keyword is harmless: its category already holds the sentence the second time.
  for (const std::string& keyword : keywords_.list)
    store_.LearnResponse(keyword, sentence, origin_, keywordOrigin_);
}

std::string Conversation::PickLeastKnownKeyword() {
  const std::int16_t row = store_.LeastKnownCategory();
  keywordOrigin_ = 0;
  keywords_ =
      text::OnlyKeyword(row > 0 ? std::string_view(store_.CategoryName(row)) : text::UnknownStoreWord.sjis);
  return keywords_.list.front();
}

}  // namespace pecharin::conversation
