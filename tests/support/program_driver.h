// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/flow.h"
#include "program/sequence.h"
#include "tests/support/scripted_ui.h"

namespace pecharin::test {

// Runs the program to its end as a front end does, answering every wait from the
// script of ui, and records every step into ui's lists, in the order shown: the
// windows around the conversation as "shell:…", the rest as ScriptedUi records it.
class ProgramDriver {
 public:
  explicit ProgramDriver(ScriptedUi& ui) : ui_(ui) {}

  // Runs each time a question is asked, before it is answered.
  std::function<void(program::Question)> onAsked = [](program::Question) {};
  // What the user does when a line is due and the script has none left; by default
  // ui.onInputExhausted types one.
  std::optional<program::Event> whenLinesRunOut;
  // Asked first at every wait: an event it gives is sent instead of the script's
  // answer (a window closed, input ended at a chosen moment).
  std::function<std::optional<program::Event>(const program::Wait&)> answerFirst;
  // The help file the last QuitHelp named.
  std::string lastHelpFile;
  int steps = 0;

  // Starts the program and answers it until it ends; the exit status.
  int Run(program::Program& program);

 private:
  void Show(const program::Output& output);
  program::Event Answer(const program::Wait& wait);
  void Record(const std::string& what) { ui_.events.push_back("shell:" + what); }

  ScriptedUi& ui_;
};

// The program's load and save of a knowledge file, recorded into ui in the order the
// program shows them: the status window, the notice (after it for a load, while it
// shows for a save), the status window hidden.
void LoadShown(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path,
               ScriptedUi& ui);
bool SaveShown(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path,
               ScriptedUi& ui);

}  // namespace pecharin::test
