// SPDX-License-Identifier: MIT
#include "program/duet.h"

namespace pecharin::program {

// Alternates two conversations by handing each line to the other through heard_; each is built
// with the other's name as its user.
Duet::Duet(const PartnerEntry& first, knowledge::KnowledgeBase& firstStore, const PartnerEntry& second,
           knowledge::KnowledgeBase& secondStore, conversation::RandomSource& random,
           conversation::Clock& clock, int turns)
    : first_(firstStore, random, clock, conversation::Speakers{second.name, first.name}),
      second_(secondStore, random, clock, conversation::Speakers{first.name, second.name}),
      turnsLeft_(turns) {}

void Duet::UseWordAnalysers(conversation::WordAnalyser* first, conversation::WordAnalyser* second) {
  first_.UseWordAnalyser(first);
  second_.UseWordAnalyser(second);
}

std::optional<Duet::Line> Duet::Next() {
  if (over_) return std::nullopt;
  conversation::Conversation& speaker = firstSpeaks_ ? first_ : second_;
  firstSpeaks_ = !firstSpeaks_;
  Line line{speaker.Names().partner, std::string()};
  // Greetings leave turnsLeft_ alone, and the second overwrites the first in heard_, so the first
  // Respond() answers the second greeting: turns = 1 gives three lines.
  if (greetings_ < 2) {
    ++greetings_;
    line.text = speaker.Open();
  } else {
    const conversation::Conversation::Turn turn = speaker.Respond(heard_);
    line.text = turn.reply;
    // The line that ends the talk is still returned; the next call gives nothing.
    over_ = turn.ended || --turnsLeft_ <= 0;
  }
  heard_ = line.text;
  return line;
}

}  // namespace pecharin::program
