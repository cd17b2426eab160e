// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/clock.h"
#include "conversation/conversation.h"
#include "conversation/random.h"
#include "knowledge/store.h"
#include "program/flow.h"

#include <optional>
#include <string>

namespace pecharin::program {

// Two partners talking with each other: each hears the other's reply as its line.
// The first greets, the second greets back, and then each answers the other until a
// turn ends one of the conversations (a farewell heard or said, the repetition
// limit) or the turns are used up. What they learn stays in their stores.
class Duet {
 public:
  // The stores are the partners' knowledge, as loaded; they are learnt into.
  Duet(const PartnerEntry& first, knowledge::KnowledgeBase& firstStore, const PartnerEntry& second,
       knowledge::KnowledgeBase& secondStore, conversation::RandomSource& random, conversation::Clock& clock,
       int turns);
  Duet(const Duet&) = delete;
  Duet& operator=(const Duet&) = delete;

  // Readers of lines for partners whose files read words with the dictionary; null
  // for one that reads by character class. They must outlive the duet.
  void UseWordAnalysers(conversation::WordAnalyser* first, conversation::WordAnalyser* second);

  // One line of the talk.
  struct Line {
    std::string speaker;  // four characters
    std::string text;
  };
  // The next line of the talk; nothing once it is over.
  std::optional<Line> Next();

 private:
  conversation::Conversation first_;
  conversation::Conversation second_;
  int turnsLeft_;
  int greetings_ = 0;
  bool firstSpeaks_ = true;
  bool over_ = false;
  std::string heard_;
};

}  // namespace pecharin::program
