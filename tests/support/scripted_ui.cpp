// SPDX-License-Identifier: MIT
#include "tests/support/scripted_ui.h"

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include <cstdlib>

namespace pecharin::test {

// Plays a test's script to the engine and records what the engine shows. The engine waits by
// calling ProcessPendingEvents() again and again; each call supplies one partner choice or one
// typed line and ends the wait. Dialogs take their answers directly from their own queues. What is
// shown goes into a list of its kind in code page 932, and mostly also into events as UTF-8, which
// gives the order across kinds. A script without lines left falls back to a farewell, set here.
ScriptedUi::ScriptedUi() {
  onInputExhausted = [this] { Type(TypedLine{Sjis("さようなら")}); };
}

void ScriptedUi::Record(const std::string& kind, const std::string& sjisText) {
  events.push_back(kind + ":" + Utf8(sjisText));
}

std::string ScriptedUi::ReadInputBox() { return inputBox; }

void ScriptedUi::ClearInputBox() { inputBox.clear(); }

void ScriptedUi::ShowReply(const std::string& text) {
  replies.push_back(text);
  Record("reply", text);
}

void ScriptedUi::AppendLogLine(const std::string& speaker, const std::string& text) {
  log.push_back(conversation::MakeLogLine(speaker, text));
  Record("log", log.back());
}

void ScriptedUi::ClearLog() {
  log.clear();
  Record("clearlog", "");
}

void ScriptedUi::SetPartnerCaption(const std::string& text) {
  captions.push_back(text);
  Record("caption", text);
}

void ScriptedUi::Type(const TypedLine& line) {
  // With the text "abc" and caret 1 the box holds "a\r\nbc"; with npos the break follows the "c".
  // A caret beyond the text makes insert() throw.
  const std::size_t caret = line.caret == std::string::npos ? line.text.size() : line.caret;
  inputBox = line.text;
  inputBox.insert(caret, line.lineBreak);
  EndWait();
}

void ScriptedUi::ProcessPendingEvents() {
  ++processCalls;
  // A wait that never ends is a test fault; stop it loudly instead of hanging.
  if (processCalls > 10'000'000) {
    // The count runs over the life of the object and is not reset between runs.
    ADD_FAILURE() << "the engine waits without end";
    std::abort();
  }
  // Comes before the typed lines, so that an open partner window does not use up a line meant for
  // the conversation.
  if (partnerWindowOpen) {
    if (choices.empty()) {
      ADD_FAILURE() << "the script has no partner choice left";
      // Lets the run go on to its end after the failure, and keeps front() below from reading an
      // empty queue.
      choices.push_back(DismissPartnerWindow);
    }
    const int choice = choices.front();
    choices.pop_front();
    // Stored unchecked; SelectedPartnerIndex() turns a dismissal or an index past the list into
    // -1.
    selectedPartner = choice;
    EndWait();
    return;
  }
  if (lines.empty()) {
    inputExhausted = true;
    // Nothing here ends the wait. The hook has to do it, by typing a line or closing the program,
    // or the engine calls again until the limit above.
    onInputExhausted();
    return;
  }
  // A copy, because pop_front() destroys the element.
  const TypedLine line = lines.front();
  lines.pop_front();
  Type(line);
}

void ScriptedUi::ShowStatus(const std::string& text) {
  statuses.push_back(text);
  Record("status", text);
}

void ScriptedUi::HideStatus() { Record("hidestatus", ""); }

void ScriptedUi::AddPartnerEntry(const std::string& entry) {
  partnerEntries.push_back(entry);
  Record("entry", entry);
}

void ScriptedUi::ShowPartnerWindow() {
  partnerWindowOpen = true;
  Record("partnerwindow", "");
}

void ScriptedUi::SelectPartnerEntry(int index) {
  // An index outside the list leaves the selection as it was.
  if (index >= 0 && index < static_cast<int>(partnerEntries.size())) selectedPartner = index;
}

int ScriptedUi::SelectedPartnerIndex() {
  if (selectedPartner < 0 || selectedPartner >= static_cast<int>(partnerEntries.size())) return -1;
  return selectedPartner;
}

std::string ScriptedUi::PartnerEntryText(int index) {
  if (index < 0 || index >= static_cast<int>(partnerEntries.size())) return std::string();
  return partnerEntries[index];
}

void ScriptedUi::ClosePartnerWindow() {
  partnerWindowOpen = false;
  // The next listing starts again at index 0, so choices count within one listing.
  partnerEntries.clear();
  selectedPartner = -1;
  Record("closepartnerwindow", "");
}

bool ScriptedUi::AskYesNo(const std::string& text, const std::string& title) {
  questions.push_back(text);
  Record("ask", title + "/" + text);
  if (answers.empty()) {
    ADD_FAILURE() << "the script has no answer left for " << Utf8(text);
    // Counts as No after the failure is reported, so the run can continue.
    return false;
  }
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedUi::ShowNotice(const std::string& text, const std::string& title) {
  notices.push_back(text);
  Record("notice", title + "/" + text);
}

std::string ScriptedUi::AskText(const std::string& prompt, const std::string& title, const std::string&) {
  Record("asktext", title + "/" + prompt);
  // Unlike a missing Yes/No answer this is no failure: it plays a cancelled dialog. The preset is
  // ignored.
  if (names.empty()) return std::string();
  std::string name = names.front();
  names.pop_front();
  return name;
}

// Not part of events; each save adds one list, even an empty one.
void ScriptedUi::ShowLearntBeforeSaving(const std::vector<conversation::LearntLine>& learnt) {
  std::vector<std::string> shown;
  for (const conversation::LearntLine& line : learnt)
    shown.push_back(Utf8(line.keyword) + ": " + Utf8(line.sentence));
  learntBeforeSaving.push_back(shown);
}

conversation::LocalTime ScriptedUi::LocalNow() { return now; }

double ScriptedUi::ElapsedSeconds() {
  // Time moves only when it is read: with the default step the readings are 0.25, 0.5, 0.75, so a
  // loop that waits for time to pass comes to its end.
  elapsed += elapsedStep;
  return elapsed;
}

ScriptedPicks::ScriptedPicks(double otherwise) : otherwise(otherwise) {}

double ScriptedPicks::NextFraction() {
  // Counts the draws that fall back to otherwise as well.
  ++draws;
  if (queued.empty()) return otherwise;
  const double fraction = queued.front();
  queued.pop_front();
  return fraction;
}

// The middle of the k-th of n equal parts of [0, 1).
void ScriptedPicks::Queue(int k, int n) { queued.push_back((k - 0.5) / n); }

void ScriptedPicks::QueueFraction(double fraction) { queued.push_back(fraction); }

}  // namespace pecharin::test
