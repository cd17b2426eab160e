// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "conversation/user_interface.h"

namespace pecharin::bench {

// A provider that shows nothing, so that only the engine's work is measured. A wait
// ends at once; the clock stands at 9:00 on 5 March 2026.
class QuietUi : public conversation::UserInterface, public conversation::Clock {
 public:
  std::string ReadInputBox() override { return {}; }
  void ClearInputBox() override {}
  void ShowReply(const std::string&) override {}
  void AppendLogLine(const std::string&, const std::string&) override {}
  void ClearLog() override {}
  void SetPartnerCaption(const std::string&) override {}
  void ProcessPendingEvents() override { EndWait(); }
  void ShowStatus(const std::string&) override {}
  void HideStatus() override {}
  void AddPartnerEntry(const std::string&) override {}
  void ShowPartnerWindow() override {}
  void SelectPartnerEntry(int) override {}
  int SelectedPartnerIndex() override { return -1; }
  std::string PartnerEntryText(int) override { return {}; }
  void ClosePartnerWindow() override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  void ShowNotice(const std::string&, const std::string&) override {}
  std::string AskText(const std::string&, const std::string&, const std::string&) override { return {}; }
  conversation::LocalTime LocalNow() override { return {2026, 3, 5, 9, 0}; }
  double ElapsedSeconds() override { return 0; }
};

}  // namespace pecharin::bench
