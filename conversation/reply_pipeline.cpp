#include "conversation/reply_pipeline.h"

#include "conversation/composed_replies.h"
#include "conversation/random.h"
#include "conversation/state.h"
#include "conversation/user_interface.h"
#include "knowledge/store.h"
#include "text/fixed_texts.h"
#include "text/learning.h"
#include "text/limits.h"
#include "text/normalize.h"
#include "text/sjis.h"
#include "text/words.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace pecharin::conversation {

namespace {

inline constexpr int RepetitionLimit = 10;
inline constexpr int RepetitionReplyKinds = 4;
inline constexpr unsigned CarriageReturn = 0x0D;
inline constexpr unsigned LineFeed = 0x0A;

constexpr std::array<const text::FixedText*, 4> FarewellWords{&text::FarewellWord1, &text::FarewellWord2,
                                                              &text::FarewellWord3, &text::FarewellWord4};

// The closing reply goes to the log only: the reply box keeps the reply before it.
bool EndConversation(std::string reply) {
  ReplySentence = std::move(reply);
  Ui().AppendLogLine(PartnerName, ReplySentence);
  return true;
}

// The text without its last line break (CR LF, or a lone LF or CR), wherever it is.
std::string WithoutEnterBreak(std::string text) {
  std::size_t breakStart = std::string::npos;
  std::size_t breakLength = 0;
  bool previousWasCarriageReturn = false;
  text::CharReader reader(text);
  text::SjisChar ch;
  std::size_t position = 0;
  while (reader.Next(ch)) {
    if (ch.code == LineFeed && previousWasCarriageReturn) {
      // CR LF: the pair starts at the CR just before.
      breakStart = position - 1;
      breakLength = 2;
    } else if (ch.code == LineFeed || ch.code == CarriageReturn) {
      breakStart = position;
      breakLength = 1;
    }
    previousWasCarriageReturn = ch.code == CarriageReturn;
    position = reader.Position();
  }
  if (breakStart != std::string::npos) text.erase(breakStart, breakLength);
  return text;
}

}  // namespace

void RunConversation() {
  // The first ordinary line answers the greeting, so it is learnt as a greeting.
  LearnFlag = true;
  KeywordList[1] = text::GreetingTag.sjis;
  KeywordCount = 1;
  MainKeyword = 1;
  ReplySentence = knowledge::PickGreeting();
  for (;;) {
    Ui().AppendLogLine(PartnerName, ReplySentence);
    Ui().ShowReply(ReplySentence);
    InputSentence = text::NormalizeText(TrimEnteredLine(WaitForInput()));
    Ui().AppendLogLine(UserName, InputSentence);
    if (MakeReply()) return;
    PreviousInput = InputSentence;
  }
}

bool MakeReply() {
  if (IsFarewell(InputSentence)) return EndConversation(knowledge::PickFarewell());
  if (RepeatCount > RepetitionLimit) {
    return EndConversation(std::string(text::RepetitionLimitReply.sjis) + knowledge::PickFarewell());
  }
  if (InputSentence.empty()) {
    ReplySentence = EmptyInputReply();
    return false;
  }
  if (IsRepetition()) {
    ReplySentence = RepetitionReply(InputSentence);
    return false;
  }
  // Learning comes before the keywords of this line are chosen, so the line goes
  // under the keywords of the reply it answers.
  RememberStatement(InputSentence);
  text::SplitWords(InputSentence);
  if (LearnFlag) text::LearnFromSentence(InputSentence);
  text::SelectKeywords();
  ComposeReply();
  return false;
}

std::string WaitForInput() {
  WaitDone = false;
  // The provider blocks inside ProcessPendingEvents until something happens.
  while (!WaitDone) Ui().ProcessPendingEvents();
  std::string line = WithoutEnterBreak(Ui().ReadInputBox());
  Ui().ClearInputBox();
  // Whatever a front end lets through, a line is never longer than this; it is what
  // is learnt, up to fifty times over.
  const std::size_t kept = text::FirstChars(line, text::MaxLineChars).size();
  if (kept < line.size()) {
    line.resize(kept);
    Ui().ShowNotice(std::string(text::LineCutText.sjis), std::string(text::LineCutTitle.sjis));
  }
  return line;
}

bool IsFarewell(std::string_view sentence) {
  for (const text::FixedText* word : FarewellWords) {
    if (text::ContainsChars(sentence, word->sjis)) return true;
  }
  return false;
}

bool IsRepetition() {
  if (!PreviousInput.empty() && PreviousInput == InputSentence) return true;
  for (int slot = 1; slot <= MemorySlots; ++slot) {
    // A free slot holds no statement, so it never matches.
    if (!StatementMemory[slot].empty() && StatementMemory[slot] == InputSentence) return true;
  }
  return false;
}

std::string RepetitionReply(std::string_view sentence) {
  LearnFlag = false;
  if (RepeatCount < std::numeric_limits<std::int16_t>::max()) ++RepeatCount;
  if (RandomPick(RepetitionReplyKinds) > 3) {
    std::string reply(text::EchoOpen.sjis);
    reply.append(sentence).append(text::EchoClose.sjis);
    return reply;
  }
  return knowledge::PickTagResponse(text::RepetitionTag.sjis, text::RepetitionDefault.sjis);
}

std::string TrimEnteredLine(std::string_view line) {
  // 0x20 is never a trail byte, so a space at either end is a character of its own.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = line.find_last_not_of(' ');
  return std::string(line.substr(first, last - first + 1));
}

}  // namespace pecharin::conversation
