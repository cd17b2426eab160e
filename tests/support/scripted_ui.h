// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "conversation/clock.h"
#include "conversation/conversation.h"
#include "conversation/random.h"

namespace pecharin::test {

// A line the user types into the input box before pressing Enter, with the caret
// where Enter inserts its line break (npos: at the end).
struct TypedLine {
  std::string text;
  std::size_t caret = std::string::npos;
  std::string lineBreak = "\r\n";
};

// A user that plays a script, with a fixed clock, and a record of everything shown.
// It runs a conversation as the program does (Run) and, with test::Drive, the whole
// program. Texts are code page 932, as the engine holds them.
class ScriptedUi : public conversation::Clock {
 public:
  static constexpr int DismissPartnerWindow = -1;

  ScriptedUi();

  // The script, consumed front to back.
  std::deque<TypedLine> lines;    // each conversation line, typed and entered
  std::deque<bool> answers;       // Yes (true) or No to each question
  std::deque<std::string> names;  // answers to the name dialog; "" is a cancel
  std::deque<int> choices;        // the partner entry confirmed, or DismissPartnerWindow

  // Runs when a line is due and the script has none left. By default it types a
  // farewell, so a conversation always ends; inputExhausted tells.
  std::function<void()> onInputExhausted;
  bool inputExhausted = false;

  // The fixed clock.
  conversation::LocalTime now{2026, 3, 5, 9, 0};

  // What was shown, in order. events holds every call as "kind:text" (UTF-8).
  std::vector<std::string> log;
  std::vector<std::string> replies;
  std::vector<std::string> captions;
  std::vector<std::string> questions;  // text of each Yes/No question
  std::vector<std::string> notices;    // text of each OK message
  std::vector<std::string> statuses;
  std::vector<std::string> partnerEntries;
  std::vector<std::string> events;
  // What was learnt, listed before each save: "keyword: sentence" (UTF-8), newest first.
  std::vector<std::vector<std::string>> learntBeforeSaving;
  // The input box: what is typed, with the line break Enter would put at the caret.
  std::string inputBox;
  bool lineEntered = false;
  int lineWaits = 0;

  // One whole conversation: the greeting, then every line entered (the line break
  // of Enter taken out, cut to the limit with a notice) until one ends it.
  void Run(conversation::Conversation& conversation);
  // Its greeting, and one turn of it, logged and shown as Run does; true when the turn ended it.
  void Open(conversation::Conversation& conversation);
  bool Respond(conversation::Conversation& conversation, std::string_view line);
  // The next line entered, as the box holds it, from the script or onInputExhausted.
  std::string NextLine();

  // What a conversation shows, as the program shows it.
  void AppendLogLine(const std::string& speaker, const std::string& text);
  void ShowReply(const std::string& text);
  void Record(const std::string& kind, const std::string& sjisText);

  conversation::LocalTime LocalNow() override;

  // Types a line and presses Enter, as a user does.
  void Type(const TypedLine& line);
};

// A random source that plays a script: each queued pick k of n comes out in turn,
// and once the queue is empty every draw takes the fraction `otherwise` (by default
// the last choice, which keeps a conversation going with a parry). Counts every draw.
class ScriptedPicks : public conversation::RandomSource {
 public:
  explicit ScriptedPicks(double otherwise = 0.999);

  double NextFraction() override;

  // The next draw, made from n choices, gives k (1..n).
  void Queue(int k, int n);
  // The next draw takes this fraction, to probe the edges between two choices.
  void QueueFraction(double fraction);

  std::deque<double> queued;
  double otherwise;
  int draws = 0;
};

}  // namespace pecharin::test
