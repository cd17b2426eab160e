// SPDX-License-Identifier: MIT
// pecharin-term: the whole program in a terminal, for people and for scripts.

#include "program/bridge.h"
#include "program/data_folder.h"
#include "program/ending_signals.h"
#include "program/exit_status.h"
#include "program/failure_text.h"
#include "program/message_language.h"
#include "program/sequence.h"
#include "term/arguments.h"
#include "term/duet.h"
#include "term/file_check.h"
#include "term/line_editor.h"
#include "term/standard_streams.h"
#include "term/terminal_ui.h"
#include "text/fixed_texts.h"

#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

int main(int argc, char* argv[]) {
  using namespace pecharin;
  term::OccupyClosedStandardStreams();
  // A reader of the output or the log that goes away must not end the program (before
  // it saves, or with 141 after --help): the write fails instead, and that is status 3.
  std::signal(SIGPIPE, SIG_IGN);
  term::Options options;
  std::string problem;
  if (!term::ParseArguments(argc - 1, argv + 1, options, problem)) {
    std::fprintf(stderr, "pecharin-term: %s\n%.*s\n", problem.c_str(), static_cast<int>(term::Usage.size()),
                 term::Usage.data());
    return program::UnusableArgumentsStatus;
  }
  if (options.help || options.version) {
    const std::string text =
        options.help ? term::HelpText(program::EnvironmentMessageLanguage()) : term::VersionText();
    const bool written = std::printf("%s\n", text.c_str()) >= 0 && std::fflush(stdout) == 0;
    return written ? program::NormalEndStatus : program::LostOutputStatus;
  }
  // Without the code page 932 converter every Japanese character shows as 〓: said
  // once, in the notice's own UTF-8 spelling, which needs no converter.
  if (const std::string notice = program::ConverterFailedNotice(program::ConverterFailure());
      !notice.empty()) {
    std::fprintf(stderr, "%.*s：%s\n", static_cast<int>(text::ConverterFailedTitle.readable.size()),
                 text::ConverterFailedTitle.readable.data(), notice.c_str());
  }
  if (!options.checkFiles.empty()) return term::CheckFiles(options.checkFiles);
  if (options.duet) return term::RunDuet(options);
  term::LineInput input(STDIN_FILENO);
  // Ctrl-C, a closed terminal window, logout: the conversation ends as at the end of input.
  input.EndWhenReadable(program::CatchEndingSignals());
  term::TerminalUi terminal(input, options.clock);
  const program::DataFolders folders = options.directory.empty()
                                           ? program::InstalledDataFolders(term::ExecutableDirectory())
                                           : program::DataFolders{options.directory, options.directory};
  const auto slashed = [](std::string folder) { return folder.ends_with('/') ? folder : folder + "/"; };
  terminal.SaveConversationsTo(options.logFile, slashed(folders.user), slashed(folders.resources));
  program::Program program({options.seed.value_or(term::ClockSeed()), folders.user, folders.resources,
                            folders.missingUserFolder, folders.copyFailure},
                           terminal);
  return terminal.Run(program);
}
