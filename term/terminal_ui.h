// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversation/user_interface.h"
#include "program/data_folder.h"
#include "program/sequence.h"
#include "term/line_editor.h"

namespace pecharin::term {

// The program's windows in a terminal. Standard output carries the conversation log,
// one UTF-8 line per log line, and nothing else; standard error shows everything
// else a window would; every answer is the next line of standard input. When
// standard output fails (a reader that went away), the log stops there and the
// rest of the program goes on as before, saving included.
class TerminalUi : public conversation::UserInterface, public conversation::Clock {
 public:
  TerminalUi(LineInput& input, std::optional<conversation::LocalTime> clock);

  // The program whose main window the end of input closes; before its start.
  void AttachProgram(program::Program& program) { program_ = &program; }

  // Adds each conversation to the file at path (made when missing) as the desktop
  // saves one: a header line, then the log's lines, in UTF-8. A file that cannot be
  // written is reported once, and the conversation goes on without it.
  void SaveConversationsTo(std::string path) { recordPath_ = std::move(path); }

  std::string ReadInputBox() override;
  void ClearInputBox() override;
  void ShowReply(const std::string& text) override;
  void AppendLogLine(const std::string& speaker, const std::string& text) override;
  void ClearLog() override;
  void SetPartnerCaption(const std::string& text) override;
  // Reads the next line: a partner choice while the partner window is open, a line
  // of the conversation otherwise. The end of input closes the main window.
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
  // The lines learnt, on standard error, when there are any.
  void ShowLearntBeforeSaving(const std::vector<conversation::LearntLine>& learnt) override;
  conversation::LocalTime LocalNow() override;
  double ElapsedSeconds() override;

  // One line of code page 932 text on standard error.
  void Say(std::string_view sjis);
  // A message box's title and text on one line.
  void SayTitled(std::string_view title, std::string_view sjis);

  // Writes out what of the log, and of the saved conversations, is still buffered.
  void FlushLog();
  // Whether standard output failed, so that the log is not complete.
  bool LogLost() const { return logLost_; }

 private:
  bool NextLine(std::string_view prompt, LineOptions options = {});
  // "［speaker］　" in UTF-8, converted once for each speaker.
  const std::string& LogLineHeader(const std::string& speaker);

  static constexpr std::size_t MaxCachedHeaders = 16;
  void ReadPartnerChoice();
  void WriteLog(std::string_view utf8);
  void LoseLog(int error);
  // One line of the log into the conversations' file, after the conversation's header.
  void WriteRecord(std::string_view utf8Line);
  void FlushRecord();
  void LoseRecord(std::string_view problem);

  LineInput& input_;
  program::Program* program_ = nullptr;
  std::optional<conversation::LocalTime> clock_;
  std::chrono::steady_clock::time_point start_;
  bool showReplies_;
  bool eraseTypedLines_;
  std::string inputBox_;
  std::string caption_;
  std::string line_;                                          // the last line read, UTF-8
  std::string shown_;                                         // scratch for what is written
  std::vector<std::pair<std::string, std::string>> headers_;  // speaker, its header in UTF-8
  std::vector<std::string> entries_;
  int selected_ = -1;
  bool partnerWindowOpen_ = false;
  bool logLost_ = false;
  std::string recordPath_;
  std::FILE* record_ = nullptr;
  bool recordHeaderDue_ = false;
  bool recordLost_ = false;
};

// The windows around the conversation in a terminal: the title and ending screens
// are printed, sound, help and the screen waits are nothing here.
class TerminalShell : public program::Shell {
 public:
  TerminalShell(TerminalUi& ui, std::string directory, std::optional<std::uint64_t> seed);

  void CenterMainWindow() override {}
  void ShowMainWindow() override {}
  void HideMainWindow() override {}
  void ShowTitleScreen() override;
  void CloseTitleScreen() override {}
  void ShowEndingScreen() override;
  void CloseEndingScreen() override {}
  void PlayWave(const std::string&) override {}
  void ShowHelp(int, const std::string&) override {}
  void ScreenWait(double) override {}
  std::uint64_t RandomSeed() override;
  std::string ProgramDirectory() override;
  std::string ResourceDirectory() override;
  std::optional<std::string> MissingUserFolder() override;
  [[noreturn]] void EndProgram(int status) override;

 private:
  TerminalUi& ui_;
  // --dir, or else the installation's folders, chosen once.
  const program::DataFolders& Folders();

  std::string directory_;
  std::optional<program::DataFolders> folders_;
  std::optional<std::uint64_t> seed_;
};

// The directory of the running executable, from /proc/self/exe; "." when unknown.
std::string ExecutableDirectory();

}  // namespace pecharin::term
