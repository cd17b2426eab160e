// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/category_search.h"
#include "conversation/clock.h"
#include "conversation/random.h"
#include "conversation/word_analyser.h"
#include "conversation/word_search.h"
#include "knowledge/store.h"
#include "text/analysed_word.h"
#include "text/normalize.h"
#include "text/stance.h"
#include "text/word_reading.h"
#include "text/words.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::conversation {

inline constexpr int MemorySlots = 15;
inline constexpr int MemoryLengthCap = 100;

// Who speaks in the log: the user's and the partner's names, four characters each.
struct Speakers {
  std::string user;
  std::string partner;
};

// One conversation with one partner: it owns what the partner remembers of it and
// reaches its store, its random source and its clock through the references it is
// given. It is pushed one line at a time and shows nothing itself: whoever holds it
// logs and shows what it answers. Text is code page 932.
class Conversation {
 public:
  // previousInput is the user's last line before this conversation: it still
  // counts as a repetition.
  Conversation(knowledge::KnowledgeBase& store, RandomSource& random, Clock& clock, Speakers speakers,
               std::string previousInput = std::string());

  // The dictionary that reads the lines of a partner whose file asks for it (its
  // ＠言葉の探しかた holds 辞書); without one, every file is read by character class.
  // The analyser must outlive the conversation.
  void UseWordAnalyser(WordAnalyser* analyser) { analyser_ = analyser; }

  // What came of one line: the line as the log shows it (trimmed and normalized),
  // and the reply. The closing reply of a turn that ends the conversation goes to
  // the log only; the reply box keeps the reply before it.
  struct Turn {
    std::string line;
    std::string reply;
    bool ended = false;
    // With an origin: what became of each character entered on the way to line.
    std::vector<text::CharFate> fates;
  };

  // The greeting, for the log and the reply box; the first line entered answers it.
  std::string Open();
  // One turn for a line as it was entered (without the Enter line break). What is
  // learnt from it keeps the origin; so does a category of the whole line, made
  // when a later line is learnt under it.
  // With an origin, seen is told the line and the fates of its characters before
  // anything is learnt from it, so that its spelling is known when it is learnt.
  using LineSeen = std::function<void(std::string_view line, const std::vector<text::CharFate>& fates)>;
  Turn Respond(std::string_view entered, knowledge::LineOrigin origin = 0, const LineSeen& seen = {});

  // Decides the turn for InputSentence() and sets ReplySentence(); true when the
  // conversation has ended.
  bool MakeReply();

  bool IsRepetition() const;
  std::string RepetitionReply(std::string_view sentence);

  // The reply of an ordinary line; sets ReplySentence() and LearnFlag().
  void ComposeReply();
  // The reply to an empty line; sets LearnFlag().
  std::string EmptyInputReply();

  // Keeps a sentence of eight or more characters in the statement memory.
  void RememberStatement(std::string_view sentence);
  // A remembered statement, which is forgotten; a fixed sentence when none is left.
  std::string RecallStatement();

  // Adds the sentence as a response under every current keyword.
  void LearnFromSentence(std::string_view sentence);
  // The least known category of two or more characters, not a tag, or "プロテイン";
  // it becomes the only current keyword.
  std::string PickLeastKnownKeyword();

  // A random response of the tag, which is created with the default when missing.
  std::string PickTagResponse(std::string_view tag, std::string_view defaultResponse);
  std::string PickGreeting();
  std::string PickFarewell();
  std::string PickParryResponse();

  // The state of the conversation, for the sequence and for tests.
  const Speakers& Names() const { return speakers_; }
  std::string& InputSentence() { return input_; }
  std::string& ReplySentence() { return reply_; }
  std::string& PreviousInput() { return previous_; }
  std::int16_t& RepeatCount() { return repeatCount_; }
  bool& LearnFlag() { return learnFlag_; }
  // Slots 1..MemorySlots; "" marks a free slot. Slot 0 is never used.
  const std::array<std::string, MemorySlots + 1>& StatementMemory() const { return memory_; }
  void SetStatement(int slot, std::string statement);
  void ForgetStatements();
  text::Keywords& CurrentKeywords() { return keywords_; }
  // The stance of this turn's line, when it was read with the dictionary.
  text::Stance LineStance() const { return stance_; }

 private:
  bool EndConversation(std::string reply);
  bool ReplyFromRow(std::int16_t row);
  bool ReplyFromStore(std::string_view word);
  bool ReplyFromKeyword(std::string_view word, std::size_t offset, const SearchWays& ways);
  bool ReplyFromInsideLine(const SearchWays& ways);
  bool ReplyFromFirstWords(const SearchWays& ways);
  std::array<std::size_t, text::MaxWords> KeywordOffsets() const;
  // The category reply to the line, when the search its file asks for finds one.
  bool ReplyFromSearch(std::string_view main);
  std::string DateRemark();
  // The ordinary replies of draw k: a callback quoting the statement (k 1–3), a
  // question about the word (4–7), a question about the least-known word (8–11).
  std::string ComposeCallback(int k, std::string_view statement);
  std::string ComposeWordQuestion(int k, std::string_view word);
  std::string ComposeStoreWordQuestion(int k);

  // The turn of a line read with the dictionary.
  bool ReadsWithDictionary() const;
  void ReadLine();
  bool ReplyFromWords();
  bool ReplyByStance(std::int16_t row);
  void ComposeFromWords();
  std::string StanceParry();
  bool RecallRelated(std::string& statement);
  bool HasContent(const text::AnalysedLine& words, std::string_view line) const;

  knowledge::KnowledgeBase& store_;
  RandomSource& random_;
  Clock& clock_;
  Speakers speakers_;
  std::string input_;
  std::string reply_;
  std::string previous_;
  std::int16_t repeatCount_ = 0;
  bool learnFlag_ = false;
  std::array<std::string, MemorySlots + 1> memory_;
  // The characters of each slot, counted up to MemoryLengthCap, so that choosing a
  // slot does not count them again every turn.
  std::array<std::size_t, MemorySlots + 1> memoryChars_{};
  text::Keywords keywords_;
  WordAnalyser* analyser_ = nullptr;
  WordSearch search_;
  text::AnalysedLine lineWords_;
  std::vector<text::ContentWord> lineContent_;
  text::Stance stance_ = text::Stance::Plain;
  // The origin of the line of this turn, and of the line that is the only keyword.
  knowledge::LineOrigin origin_ = 0;
  knowledge::LineOrigin keywordOrigin_ = 0;
};

}  // namespace pecharin::conversation
