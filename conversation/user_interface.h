// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/learnt_lines.h"

#include <string>
#include <string_view>
#include <vector>

namespace pecharin::conversation {

struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
};

// The local date and time, and monotonic seconds for the screen waits.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime LocalNow() = 0;
  virtual double ElapsedSeconds() = 0;
};

// What the engine needs of a user interface. Every text is code page 932; a front
// end converts at its own edge. It is handed to whatever uses it.
class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // Main window.
  virtual std::string ReadInputBox() = 0;  // line breaks included
  virtual void ClearInputBox() = 0;
  virtual void ShowReply(const std::string& text) = 0;
  virtual void AppendLogLine(const std::string& speaker, const std::string& text) = 0;
  virtual void ClearLog() = 0;
  virtual void SetPartnerCaption(const std::string& text) = 0;
  // Runs the handlers of pending events once. It may block until an event arrives,
  // so that a wait that calls it in a loop does not spin.
  virtual void ProcessPendingEvents() = 0;

  // A wait for Enter or for a partner choice: the engine begins it and processes
  // events until the front end ends it.
  void BeginWait() { waitDone_ = false; }
  void EndWait() { waitDone_ = true; }
  bool WaitDone() const { return waitDone_; }

  // Status window: one line of text while a file operation runs.
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void HideStatus() = 0;

  // Partner window. The window ends the wait when the user confirms a selected
  // entry. When it is dismissed without a choice (end of input), it ends the wait
  // with no entry selected, and the choice fails.
  virtual void AddPartnerEntry(const std::string& entry) = 0;
  virtual void ShowPartnerWindow() = 0;
  virtual void SelectPartnerEntry(int index) = 0;
  virtual int SelectedPartnerIndex() = 0;  // -1 when none is selected
  virtual std::string PartnerEntryText(int index) = 0;
  virtual void ClosePartnerWindow() = 0;

  // Modal message boxes: a question with Yes and No (true for Yes), and a notice
  // with OK and the exclamation icon.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  virtual void ShowNotice(const std::string& text, const std::string& title) = 0;

  // The modal name dialog: the text entered, "" when cancelled.
  virtual std::string AskText(const std::string& prompt, const std::string& title,
                              const std::string& preset) = 0;

  // What the conversation learnt, newest first, just before it is saved; a front end
  // without a window that lists it shows it here.
  virtual void ShowLearntBeforeSaving(const std::vector<LearntLine>& learnt) { (void)learnt; }

 private:
  bool waitDone_ = false;
};

// "［" + speaker + "］　" + text, the form of every log line.
std::string MakeLogLine(std::string_view speaker, std::string_view text);

}  // namespace pecharin::conversation
