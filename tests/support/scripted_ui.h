// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "conversation/random.h"
#include "conversation/user_interface.h"

namespace pecharin::test {

// A line the user types into the input box before pressing Enter, with the caret
// where Enter inserts its line break (npos: at the end).
struct TypedLine {
  std::string text;
  std::size_t caret = std::string::npos;
  std::string lineBreak = "\r\n";
};

// A user interface that plays a script and records everything shown, with a fixed
// clock. Texts are code page 932, as the engine holds them.
class ScriptedUi : public conversation::UserInterface, public conversation::Clock {
 public:
  static constexpr int DismissPartnerWindow = -1;

  ScriptedUi();

  // The script, consumed front to back.
  std::deque<TypedLine> lines;    // each conversation line, typed and entered
  std::deque<bool> answers;       // Yes (true) or No to each question
  std::deque<std::string> names;  // answers to the name dialog; "" is a cancel
  std::deque<int> choices;        // the partner entry confirmed, or DismissPartnerWindow

  // Runs when the engine waits for a line and the script has none left. By default
  // it types a farewell, so a conversation always ends; inputExhausted tells.
  std::function<void()> onInputExhausted;
  bool inputExhausted = false;

  // The fixed clock.
  conversation::LocalTime now{2026, 3, 5, 9, 0};
  double elapsed = 0;
  double elapsedStep = 0.25;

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
  std::string inputBox;
  bool partnerWindowOpen = false;
  int selectedPartner = -1;
  int processCalls = 0;

  std::string ReadInputBox() override;
  void ClearInputBox() override;
  void ShowReply(const std::string& text) override;
  void AppendLogLine(const std::string& speaker, const std::string& text) override;
  void ClearLog() override;
  void SetPartnerCaption(const std::string& text) override;
  void ProcessPendingEvents() override;
  void ShowStatus(const std::string& text) override;
  void HideStatus() override;
  void AddPartnerEntry(const std::string& entry) override;
  void ShowPartnerWindow() override;
  void SelectPartnerEntry(int index) override;
  int SelectedPartnerIndex() override;
  std::string PartnerEntryText(int index) override;
  void ClosePartnerWindow() override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  void ShowNotice(const std::string& text, const std::string& title) override;
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& preset) override;
  void ShowLearntBeforeSaving(const std::vector<conversation::LearntLine>& learnt) override;
  conversation::LocalTime LocalNow() override;
  double ElapsedSeconds() override;

  // Types a line and presses Enter, as a user does.
  void Type(const TypedLine& line);

 private:
  void Record(const std::string& kind, const std::string& sjisText);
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
