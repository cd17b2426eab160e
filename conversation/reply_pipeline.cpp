// SPDX-License-Identifier: MIT
// The turn of a conversation: the input line, the checks before any reply, and the
// order in which learning and the keywords of a line come.

#include "conversation/reply_pipeline.h"

#include "conversation/conversation.h"
#include "conversation/reply_mix.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/normalize.h"
#include "text/sjis.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace pecharin::conversation {

namespace {

inline constexpr int RepetitionLimit = 10;

constexpr std::array<std::string_view, 4> FarewellWords{text::FarewellWord1.sjis, text::FarewellWord2.sjis,
                                                        text::FarewellWord3.sjis, text::FarewellWord4.sjis};

// The first character of every farewell word, so that one walk of the sentence
// compares only where a farewell may start.
constexpr std::array<unsigned, 4> FarewellFirstChars{
    text::CharCode(FarewellWords[0], 0), text::CharCode(FarewellWords[1], 0),
    text::CharCode(FarewellWords[2], 0), text::CharCode(FarewellWords[3], 0)};

}  // namespace

Conversation::Conversation(knowledge::KnowledgeBase& store, RandomSource& random, Clock& clock,
                           Speakers speakers, std::string previousInput)
    : store_(store),
      random_(random),
      clock_(clock),
      speakers_(std::move(speakers)),
      previous_(std::move(previousInput)) {}

bool Conversation::EndConversation(std::string reply) {
  reply_ = std::move(reply);
  return true;
}

std::string Conversation::Open() {
  // The first ordinary line answers the greeting, so it is learnt as a greeting.
  learnFlag_ = true;
  keywords_ = text::OnlyKeyword(text::GreetingTag.sjis);
  keywordOrigin_ = 0;
  reply_ = PickGreeting();
  return reply_;
}

Conversation::Turn Conversation::Respond(std::string_view entered, knowledge::LineOrigin origin,
                                         const LineSeen& seen) {
  const std::string_view trimmed = TrimEnteredLine(entered);
  std::vector<text::CharFate> fates;
  origin_ = origin;
  if (origin == 0) {
    input_ = text::NormalizeText(trimmed);
  } else {
    // The spaces trimmed are single bytes, each a character of its own.
    const std::size_t before = trimmed.empty() ? entered.size() : trimmed.data() - entered.data();
    fates.assign(before, text::CharFate::Dropped);
    input_ = text::NormalizeText(trimmed, fates);
    fates.resize(fates.size() + entered.size() - before - trimmed.size(), text::CharFate::Dropped);
    if (seen) seen(input_, fates);
  }
  const bool ended = MakeReply();
  origin_ = 0;
  if (!ended) previous_ = input_;
  return Turn{input_, reply_, ended, std::move(fates)};
}

bool Conversation::MakeReply() {
  if (IsFarewell(input_)) return EndConversation(PickFarewell());
  if (repeatCount_ > RepetitionLimit) {
    return EndConversation(std::string(text::RepetitionLimitReply.sjis) + PickFarewell());
  }
  if (input_.empty()) {
    reply_ = EmptyInputReply();
    return false;
  }
  if (IsRepetition()) {
    reply_ = RepetitionReply(input_);
    return false;
  }
  // Learning comes before the keywords of this line are chosen, so the line goes
  // under the keywords of the reply it answers.
  RememberStatement(input_);
  if (ReadsWithDictionary()) {
    ReadLine();
    // A question of the user's is no reply to learn.
    if (learnFlag_ && stance_ != text::Stance::Question) LearnFromSentence(input_);
    keywords_ = text::KeywordsOf(input_, lineWords_, lineContent_);
    keywordOrigin_ = keywords_.list.size() == 1 && keywords_.list.front() == input_ ? origin_ : 0;
    if (!ReplyFromWords()) ComposeFromWords();
    return false;
  }
  const text::Words words = text::SplitWords(input_);
  if (learnFlag_) LearnFromSentence(input_);
  keywords_ = text::SelectKeywords(input_, words);
  keywordOrigin_ = keywords_.list.size() == 1 && keywords_.list.front() == input_ ? origin_ : 0;
  ComposeReply();
  return false;
}

bool Conversation::IsRepetition() const {
  if (!previous_.empty() && previous_ == input_) return true;
  for (int slot = 1; slot <= MemorySlots; ++slot) {
    // A free slot holds no statement, so it never matches.
    if (!memory_[slot].empty() && memory_[slot] == input_) return true;
  }
  return false;
}

std::string Conversation::RepetitionReply(std::string_view sentence) {
  learnFlag_ = false;
  if (repeatCount_ < std::numeric_limits<std::int16_t>::max()) ++repeatCount_;
  if (random_.RandomPick(RepetitionReplyKinds) > LastRepetitionTagDraw) {
    std::string reply(text::EchoOpen.sjis);
    reply.append(sentence).append(text::EchoClose.sjis);
    return reply;
  }
  return PickTagResponse(text::RepetitionTag.sjis, text::RepetitionDefault.sjis);
}

bool IsFarewell(std::string_view sentence) {
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < sentence.size(); pos += length) {
    const unsigned code = text::NextChar(sentence, pos, length);
    // One test for the three first characters, so that a line of other characters
    // costs a compare each and no guessed branch.
    const unsigned mayStart = static_cast<unsigned>(code == FarewellFirstChars[0]) |
                              static_cast<unsigned>(code == FarewellFirstChars[1]) |
                              static_cast<unsigned>(code == FarewellFirstChars[2]) |
                              static_cast<unsigned>(code == FarewellFirstChars[3]);
    if (mayStart == 0) continue;
    const std::string_view rest = sentence.substr(pos);
    for (const std::string_view word : FarewellWords) {
      if (text::StartsWithChars(rest, word)) return true;
    }
  }
  return false;
}

std::string_view TrimEnteredLine(std::string_view line) {
  // 0x20 is never a trail byte, so a space at either end is a character of its own.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string_view();
  const std::size_t last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1);
}

bool CutToLineLimit(std::string& line) {
  // A character takes a byte at least: a line of no more bytes is never cut.
  if (line.size() <= text::MaxLineChars) return false;
  const std::size_t kept = text::FirstChars(line, text::MaxLineChars).size();
  if (kept == line.size()) return false;
  line.resize(kept);
  return true;
}

void RemoveEnterBreak(std::string& text) {
  // CR and LF are never trail bytes, so each such byte is a character of its own.
  // A loop of its own: find_last_of asks memchr of the two bytes once per byte.
  std::size_t last = text.size();
  while (last > 0 && text[last - 1] != '\r' && text[last - 1] != '\n') --last;
  if (last == 0) return;
  --last;
  if (text[last] == '\n' && last > 0 && text[last - 1] == '\r') {
    text.erase(last - 1, 2);
  } else {
    text.erase(last, 1);
  }
}

}  // namespace pecharin::conversation
