// SPDX-License-Identifier: MIT
// The turn of a partner whose file reads words with a dictionary: the category the
// line's words reach, the replies for the stance of the line, and composed replies
// only where they belong.

#include "conversation/conversation.h"
#include "conversation/reply_mix.h"
#include "knowledge/marked_lines.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <algorithm>
#include <array>

namespace pecharin::conversation {

namespace {

// The replies of the row for the stance: the texts after their mark.
struct StanceReplies {
  std::array<std::string_view, knowledge::MaxMarkedLines> texts{};
  int count = 0;
};

StanceReplies RepliesFor(const knowledge::KnowledgeBase& store, std::int16_t row, text::Stance stance) {
  StanceReplies replies;
  const knowledge::LineMark wanted = knowledge::MarkOfStance(stance);
  if (wanted == knowledge::LineMark::None || !knowledge::MarkUsedUnder(store.CategoryName(row), wanted))
    return replies;
  for (const knowledge::MarkedLine& line : store.MarkedLines(row)) {
    std::string_view rest;
    if (knowledge::MarkOf(line.text, &rest) != wanted || rest.empty()) continue;
    if (replies.count < knowledge::MaxMarkedLines) replies.texts[replies.count++] = rest;
  }
  return replies;
}

}  // namespace

bool Conversation::ReadsWithDictionary() const {
  return analyser_ != nullptr && knowledge::ReadsWithDictionary(store_);
}

void Conversation::ReadLine() {
  search_.Update(store_, *analyser_);
  analyser_->Analyse(input_, lineWords_);
  stance_ = text::ReadStance(input_, lineWords_, search_.Lists());
  lineContent_ = text::ContentWords(input_, lineWords_, search_.Lists());
}

// The replies of the row for the stance of the line, or else its plain ones; false
// when it has neither.
bool Conversation::ReplyByStance(std::int16_t row) {
  const StanceReplies replies = RepliesFor(store_, row, stance_);
  if (replies.count > 0) {
    reply_ = replies.texts[random_.RandomPick(replies.count) - 1];
    learnFlag_ = false;
    return true;
  }
  return store_.CountResponses(row) > 0 && ReplyFromRow(row);
}

bool Conversation::ReplyFromWords() {
  const SearchWays ways = SearchWays::Of(store_);
  std::vector<Candidate> candidates = search_.Candidates(input_, lineWords_, store_, ways);
  // A greeting that opens the line is answered in kind (おはよう、今日は寒いね), before
  // what the rest of the line reaches.
  if (stance_ == text::Stance::Greeting && text::BeginsWithGreeting(input_, search_.Lists()))
    std::stable_partition(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.offset == 0; });
  for (const Candidate& candidate : candidates) {
    if (ReplyByStance(candidate.row)) return true;
  }
  return false;
}

std::string Conversation::StanceParry() {
  const std::int16_t row = store_.FindCategory(text::ParryTag.sjis);
  const StanceReplies replies = row != 0 ? RepliesFor(store_, row, stance_) : StanceReplies{};
  if (replies.count > 0) return std::string(replies.texts[random_.RandomPick(replies.count) - 1]);
  return PickParryResponse();
}

bool Conversation::HasContent(const text::AnalysedLine& words, std::string_view line) const {
  return !text::ContentWords(line, words, search_.Lists()).empty();
}

// A remembered statement that shares a content word with the line, or any of them when
// the line has none to talk about (the user let the topic drop); false when none fits.
bool Conversation::RecallRelated(std::string& statement) {
  std::vector<std::string> lineWords;
  for (const text::ContentWord& word : lineContent_) lineWords.push_back(word.text);
  std::array<int, MemorySlots> fitting{};
  int count = 0;
  text::AnalysedLine words;
  for (int slot = 1; slot <= MemorySlots; ++slot) {
    if (memory_[slot].empty() || memory_[slot] == input_) continue;
    bool fits = lineWords.empty();
    if (!fits) {
      analyser_->Analyse(memory_[slot], words);
      for (const text::ContentWord& word : text::ContentWords(memory_[slot], words, search_.Lists())) {
        fits = fits || std::find(lineWords.begin(), lineWords.end(), word.text) != lineWords.end();
      }
    }
    if (fits) fitting[count++] = slot;
  }
  if (count == 0) return false;
  const int slot = fitting[random_.RandomPick(count) - 1];
  statement = std::move(memory_[slot]);
  SetStatement(slot, std::string());
  return true;
}

void Conversation::ComposeFromWords() {
  // The draw of a line that no category answers, as for every file; a composed reply
  // that does not belong to this line gives way to a parry by its stance.
  const int k = random_.RandomPick(OrdinaryReplyKinds);
  const bool plainRemark = stance_ == text::Stance::Plain &&
                           std::none_of(lineContent_.begin(), lineContent_.end(), [](const text::ContentWord& w) {
                             return w.weight == text::WordWeight::NewsOrFeeling;
                           });
  // A question of the user's is answered, not met with a question or a quote.
  const bool asked = stance_ == text::Stance::Question;
  if (k <= LastRecallDraw && !asked) {
    // A callback quotes a related statement.
    std::string statement;
    if (RecallRelated(statement)) {
      reply_ = ComposeCallback(k, statement);
      learnFlag_ = false;
      return;
    }
  } else if (k <= LastWordQuestionDraw) {
    // A question about a content word of this line, which no category answers.
    if (!lineContent_.empty() && !asked) {
      reply_ = ComposeWordQuestion(k, keywords_.list.front());
      learnFlag_ = true;
      return;
    }
  } else if (k <= LastStoreQuestionDraw) {
    // Not a word of the partner's own, which the user never brought up and which comes
    // out of the blue: out of a quiet remark, the same question about the line's word
    // in the four wordings of the draws before; never after news.
    if (plainRemark && !lineContent_.empty()) {
      constexpr int WordQuestionDraws = LastStoreQuestionDraw - LastWordQuestionDraw;
      static_assert(LastWordQuestionDraw - LastRecallDraw == WordQuestionDraws);
      reply_ = ComposeWordQuestion(k - WordQuestionDraws, keywords_.list.front());
      learnFlag_ = true;
      return;
    }
  } else if (k == DateRemarkDraw) {
    if (text::SpeaksOfTime(input_, lineWords_, search_.Lists())) {
      reply_ = DateRemark();
      learnFlag_ = false;
      return;
    }
  }
  reply_ = StanceParry();
  learnFlag_ = true;
}

}  // namespace pecharin::conversation
