// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversation/clock.h"
#include "conversation/learnt_lines.h"
#include "program/flow.h"
#include "program/sequence.h"
#include "term/line_editor.h"
#include "term/log_output.h"

namespace pecharin::term {

// The program's windows in a terminal, and the loop that drives the program.
// Standard output carries the conversation log, one UTF-8 line per log line, and
// nothing else; standard error shows everything else a window would; every answer
// is the next line of standard input. When standard output fails (a reader that
// went away, or one that takes nothing while the program is asked to end), the log
// stops there and the rest of the program goes on as before, saving included.
class TerminalUi : public conversation::Clock {
 public:
  TerminalUi(LineInput& input, std::optional<conversation::LocalTime> clock);
  ~TerminalUi() override;
  TerminalUi(const TerminalUi&) = delete;
  TerminalUi& operator=(const TerminalUi&) = delete;

  // Adds each conversation to the file at path (made when missing) as the desktop
  // saves one: a header line, then the log's lines, in UTF-8. A file that cannot be
  // written, or one of the program's own files in the two folders (each ending with
  // "/"), is reported once, and the conversation goes on without it.
  void SaveConversationsTo(std::string path, std::string dataFolder, std::string resourceFolder) {
    recordPath_ = std::move(path);
    recordDataFolder_ = std::move(dataFolder);
    recordResourceFolder_ = std::move(resourceFolder);
  }

  // Runs the program to its end, reading every answer from the input; the exit
  // status. The end of input answers as a user who is gone would.
  int Run(program::Program& program);

  conversation::LocalTime LocalNow() override;

  // One line of code page 932 text on standard error.
  void Say(std::string_view sjis);
  // A message box's title and text on one line.
  void SayTitled(std::string_view title, std::string_view sjis);
  // The log line of speaker and text, on standard output and into the saved conversations.
  void AppendLogLine(const std::string& speaker, const std::string& text);

  // Writes out what of the log, and of the saved conversations, is still buffered.
  void FlushLog();
  // Whether standard output failed, so that the log is not complete.
  bool LogLost() const { return logLost_; }

 private:
  void Show(const program::Output& output);
  // The event that answers the wait, read from the input.
  program::Event Answer(const program::Wait& wait);
  program::Event ReadName(const program::Wait& wait);
  program::Event ReadPartnerChoice(const program::Wait& wait);
  program::Event ReadYesNo(const program::Wait& wait);
  program::Event ReadLine();
  void ShowLearnt(const std::vector<conversation::LearntLine>& learnt);
  // The status the run ends with: a log that could not be written all is no normal end.
  int EndStatus(int status);

  bool NextLine(std::string_view prompt, LineOptions options = {});
  // "［speaker］　" in UTF-8, converted once for each speaker.
  const std::string& LogLineHeader(const std::string& speaker);

  static constexpr std::size_t MaxCachedHeaders = 16;
  void WriteLog(std::string_view utf8);
  void LoseLog();
  // One line of the log into the conversations' file, after the conversation's header.
  void WriteRecord(std::string_view utf8Line);
  void FlushRecord();
  void LoseRecord(std::string_view problem);

  LineInput& input_;
  LogOutput log_;
  std::optional<conversation::LocalTime> clock_;
  bool showReplies_;
  bool eraseTypedLines_;
  std::string caption_;
  std::string userName_;
  std::string line_;                                          // the last line read, UTF-8
  std::string shown_;                                         // scratch for what is written
  std::vector<std::pair<std::string, std::string>> headers_;  // speaker, its header in UTF-8
  bool logLost_ = false;
  std::string recordPath_;
  std::string recordDataFolder_;
  std::string recordResourceFolder_;
  std::FILE* record_ = nullptr;
  // The header of the conversation under way, written before its first line.
  std::string recordHeader_;
  bool recordHeaderDue_ = false;
  bool recordLost_ = false;
};

// The system's local time.
conversation::LocalTime SystemLocalTime();

// The seed of a run without --seed: from the clock and the process.
std::uint64_t ClockSeed();

// The directory of the running executable, from /proc/self/exe; "." when unknown.
std::string ExecutableDirectory();

}  // namespace pecharin::term
