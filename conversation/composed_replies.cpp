// SPDX-License-Identifier: MIT
// The replies a partner composes: from the store, from what the user said before,
// from the date, and to an empty line.

#include "conversation/conversation.h"
#include "conversation/reply_mix.h"
#include "text/fixed_texts.h"
#include "text/normalize.h"
#include "text/sjis.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace pecharin::conversation {

namespace {

inline constexpr std::size_t MinimumStatementLength = 8;
inline constexpr int DateValueKinds = 4;

// The inserted text as it may stand inside a reply: a lone lead byte at its end shows
// as 〓, so that it cannot swallow the first byte of what follows.
void AppendInserted(std::string& reply, std::string_view inserted) {
  reply.append(inserted);
  if (text::EndsWithLoneLeadByte(inserted)) {
    reply.pop_back();
    reply.append(text::GetaMark.sjis);
  }
}

// The template with the inserted text at every mark; marks are whole characters, so
// a trail byte 0x81 followed by 0x96 is not one.
std::string FillTemplate(std::string_view pattern, std::string_view inserted) {
  std::string reply;
  text::CharReader reader(pattern);
  for (text::SjisChar c; reader.Next(c);) {
    if (c.bytes == text::TemplateMark.sjis) {
      AppendInserted(reply, inserted);
    } else {
      reply.append(c.bytes);
    }
  }
  return reply;
}

std::string Compose(const text::FixedText& open, std::string_view inserted, const text::FixedText& close) {
  std::string reply;
  reply.reserve(open.sjis.size() + inserted.size() + close.sjis.size());
  reply.append(open.sjis);
  // A word from a knowledge file may end in a lone lead byte, which would swallow the
  // first byte of the closing bracket.
  AppendInserted(reply, inserted);
  reply.append(close.sjis);
  return reply;
}

// A date value in full-width decimal digits.
std::string DateNumber(int value) {
  // A clock never gives a negative value; its digits are written without a sign anyway.
  const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  return text::NormalizeText(std::to_string(magnitude));
}

struct Frame {
  const text::FixedText& open;
  const text::FixedText& close;
};

// The responses of the tag that are templates: those that hold the mark.
struct Templates {
  std::int16_t row = 0;
  std::array<std::int16_t, knowledge::MaxColumn> columns{};
  int count = 0;
};

Templates TemplatesOf(const knowledge::KnowledgeBase& store, const text::FixedText& tag) {
  Templates found;
  found.row = store.FindCategory(tag.sjis);
  const std::int16_t count = store.CountResponses(found.row);
  for (std::int16_t column = 1; found.row != 0 && column <= count; ++column) {
    if (text::ContainsChars(store.Response(found.row, column), text::TemplateMark.sjis)) {
      found.columns[found.count++] = column;
    }
  }
  return found;
}

// The reply in the partner's own wording when its voice tag holds a template: one
// drawn at random, after every other draw of the turn, with `templated` at its
// marks. Otherwise the fixed frame around `framed`, with no draw, so that a file
// without the tag answers as it always did.
std::string Voiced(const knowledge::KnowledgeBase& store, RandomSource& random, const text::FixedText& tag,
                   const Frame& frame, std::string_view framed, std::string_view templated) {
  const Templates templates = TemplatesOf(store, tag);
  if (templates.count == 0) return Compose(frame.open, framed, frame.close);
  const std::int16_t column = templates.columns[random.RandomPick(templates.count) - 1];
  return FillTemplate(store.Response(templates.row, column), templated);
}

std::string Voiced(const knowledge::KnowledgeBase& store, RandomSource& random, const text::FixedText& tag,
                   const Frame& frame, std::string_view inserted) {
  return Voiced(store, random, tag, frame, inserted, inserted);
}

// A remark on the date: the value in the fixed frame, or the value with its unit in
// the partner's own wording.
std::string DateReply(const knowledge::KnowledgeBase& store, RandomSource& random, const Frame& frame,
                      int value, const text::FixedText& unit) {
  const std::string number = DateNumber(value);
  return Voiced(store, random, text::DateVoiceTag, frame, number, number + std::string(unit.sjis));
}

std::string Question(const knowledge::KnowledgeBase& store, RandomSource& random, const Frame& frame,
                     std::string_view word) {
  return Voiced(store, random, text::QuestionVoiceTag, frame, word);
}

// A question about a word the partner brings up itself, which the user never said: in
// the wording of ＠話題 when it has one, so that it can change the subject.
std::string StoreWordQuestion(const knowledge::KnowledgeBase& store, RandomSource& random, const Frame& frame,
                              std::string_view word) {
  const bool ownWording = TemplatesOf(store, text::TopicVoiceTag).count > 0;
  return Voiced(store, random, ownWording ? text::TopicVoiceTag : text::QuestionVoiceTag, frame, word);
}

std::string Callback(const knowledge::KnowledgeBase& store, RandomSource& random, const Frame& frame,
                     std::string_view statement) {
  return Voiced(store, random, text::QuoteVoiceTag, frame, statement);
}

// Rows 1–3, 4–7 and 8–11 of the ordinary reply, in row order.
constexpr std::array<Frame, 3> OrdinaryRecallFrames{{
    {text::RecallReply1Open, text::RecallReply1Close},
    {text::RecallReply2Open, text::RecallReply2Close},
    {text::RecallReply3Open, text::RecallReply3Close},
}};
constexpr std::array<Frame, 4> WordQuestionFrames{{
    {text::WordQuestion4Open, text::WordQuestion4Close},
    {text::WordQuestion5Open, text::WordQuestion5Close},
    {text::WordQuestion6Open, text::WordQuestion6Close},
    {text::WordQuestion7Open, text::WordQuestion7Close},
}};
constexpr std::array<Frame, 4> StoreQuestionFrames{{
    {text::StoreQuestion8Open, text::StoreQuestion8Close},
    {text::StoreQuestion9Open, text::StoreQuestion9Close},
    {text::StoreQuestion10Open, text::StoreQuestion10Close},
    {text::StoreQuestion11Open, text::StoreQuestion11Close},
}};

// Rows 1–4 and 9–12 of the reply to an empty line.
constexpr std::array<Frame, 4> EmptyRecallFrames{{
    {text::EmptyRecall1Open, text::EmptyRecall1Close},
    {text::EmptyRecall2Open, text::EmptyRecall2Close},
    {text::EmptyRecall3Open, text::EmptyRecall3Close},
    {text::EmptyRecall4Open, text::EmptyRecall4Close},
}};
constexpr std::array<Frame, 4> EmptyStoreFrames{{
    {text::EmptyStore9Open, text::EmptyStore9Close},
    {text::EmptyStore10Open, text::EmptyStore10Close},
    {text::EmptyStore11Open, text::EmptyStore11Close},
    {text::EmptyStore12Open, text::EmptyStore12Close},
}};

}  // namespace

std::string Conversation::DateRemark() {
  const LocalTime now = clock_.LocalNow();
  switch (random_.RandomPick(DateValueKinds)) {
    case 1:
      return DateReply(store_, random_, {text::HourRemarkOpen, text::HourRemarkClose}, now.hour,
                       text::HourUnit);
    case 2:
      return DateReply(store_, random_, {text::YearRemarkOpen, text::YearRemarkClose}, now.year,
                       text::YearUnit);
    case 3:
      return DateReply(store_, random_, {text::MonthRemarkOpen, text::MonthRemarkClose}, now.month,
                       text::MonthUnit);
    default:
      return DateReply(store_, random_, {text::DayRemarkOpen, text::DayRemarkClose}, now.day, text::DayUnit);
  }
}

std::string Conversation::ComposeCallback(int k, std::string_view statement) {
  return Callback(store_, random_, OrdinaryRecallFrames[k - 1], statement);
}

std::string Conversation::ComposeWordQuestion(int k, std::string_view word) {
  return Question(store_, random_, WordQuestionFrames[k - LastRecallDraw - 1], word);
}

std::string Conversation::ComposeStoreWordQuestion(int k) {
  return StoreWordQuestion(store_, random_, StoreQuestionFrames[k - LastWordQuestionDraw - 1],
                           PickLeastKnownKeyword());
}

void Conversation::ComposeReply() {
  // The main keyword; "" when there is none.
  std::string word = keywords_.main < keywords_.list.size() ? keywords_.list[keywords_.main] : std::string();
  if (ReplyFromSearch(word)) return;

  const int k = random_.RandomPick(OrdinaryReplyKinds);
  if (k <= LastRecallDraw) {
    reply_ = ComposeCallback(k, RecallStatement());
    learnFlag_ = false;
  } else if (k <= LastWordQuestionDraw) {
    // A one-character word tells too little to ask about; ask about a stored word instead.
    if (text::CharCount(word) == 1) {
      reply_ = StoreWordQuestion(store_, random_, WordQuestionFrames[k - LastRecallDraw - 1],
                                 PickLeastKnownKeyword());
    } else {
      reply_ = ComposeWordQuestion(k, word);
    }
    learnFlag_ = true;
  } else if (k <= LastStoreQuestionDraw) {
    reply_ = ComposeStoreWordQuestion(k);
    learnFlag_ = true;
  } else if (k == DateRemarkDraw) {
    reply_ = DateRemark();
    learnFlag_ = false;
  } else {
    reply_ = PickParryResponse();
    learnFlag_ = true;
  }
}

std::string Conversation::EmptyInputReply() {
  learnFlag_ = false;
  const int k = random_.RandomPick(EmptyReplyKinds);
  if (k <= LastEmptyRecallDraw) {
    const Frame& frame = EmptyRecallFrames[k - 1];
    return Callback(store_, random_, frame, RecallStatement());
  }
  if (k <= LastEmptyDateDraw) {
    const LocalTime now = clock_.LocalNow();
    switch (k - LastEmptyRecallDraw) {
      case 1:
        return DateReply(store_, random_, {text::EmptyHourOpen, text::EmptyHourClose}, now.hour,
                         text::HourUnit);
      case 2:
        return DateReply(store_, random_, {text::EmptyYearOpen, text::EmptyYearClose}, now.year,
                         text::YearUnit);
      case 3:
        return DateReply(store_, random_, {text::EmptyMonthOpen, text::EmptyMonthClose}, now.month,
                         text::MonthUnit);
      default:
        return DateReply(store_, random_, {text::EmptyDayOpen, text::EmptyDayClose}, now.day, text::DayUnit);
    }
  }
  if (k <= LastEmptyStoreQuestionDraw) {
    const Frame& frame = EmptyStoreFrames[k - LastEmptyDateDraw - 1];
    std::string reply = StoreWordQuestion(store_, random_, frame, PickLeastKnownKeyword());
    learnFlag_ = true;
    return reply;
  }
  return PickTagResponse(text::EmptyLineTag.sjis, text::EmptyLineDefault.sjis);
}

void Conversation::RememberStatement(std::string_view sentence) {
  // Counted once, for the length a statement needs and for the slot it takes.
  const std::size_t chars = text::CharCountBelow(sentence, MemoryLengthCap);
  if (chars < MinimumStatementLength) return;
  int chosen = 1;
  std::size_t shortest = MemoryLengthCap;
  for (int slot = 1; slot <= MemorySlots; ++slot) {
    const std::size_t length = memoryChars_[slot];
    if (length < shortest) {
      chosen = slot;
      shortest = length;
    }
  }
  memoryChars_[chosen] = chars;
  memory_[chosen] = sentence;
}

void Conversation::SetStatement(int slot, std::string statement) {
  memoryChars_[slot] = text::CharCountBelow(statement, MemoryLengthCap);
  memory_[slot] = std::move(statement);
}

void Conversation::ForgetStatements() {
  for (int slot = 1; slot <= MemorySlots; ++slot) SetStatement(slot, std::string());
}

std::string Conversation::RecallStatement() {
  std::array<int, MemorySlots> held{};
  int count = 0;
  for (int slot = 1; slot <= MemorySlots; ++slot) {
    if (!memory_[slot].empty()) held[count++] = slot;
  }
  if (count == 0) return std::string(text::EmptyMemoryStatement.sjis);
  const int slot = held[random_.RandomPick(count) - 1];
  std::string statement = std::move(memory_[slot]);
  SetStatement(slot, std::string());
  return statement;
}

}  // namespace pecharin::conversation
