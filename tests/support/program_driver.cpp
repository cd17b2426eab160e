// SPDX-License-Identifier: MIT
#include "tests/support/program_driver.h"

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include "program/session.h"
#include "text/fixed_texts.h"

#include <cstdlib>

namespace pecharin::test {

// Plays a whole run: shows what each step puts out, answers what it waits for and hands the answer
// back, until the program ends with its status. The outputs of a step, the last one included, are
// shown before its wait is looked at, so the record keeps the order a user would see.
int ProgramDriver::Run(program::Program& program) {
  program::Step step = program.Start();
  program::Wait wait;
  for (;;) {
    // A run that never ends is a test fault; stop it loudly instead of hanging.
    if (++steps > 10'000'000) {
      // ADD_FAILURE only notes the failure and goes on, so the abort is what ends the loop; it
      // takes the whole test process with it. The step count is not reset in Run, so several runs
      // of one driver share the limit.
      ADD_FAILURE() << "the program runs without end";
      std::abort();
    }
    for (const program::Output& output : step.shown) Show(output);
    // Same means that the earlier wait still stands. That is why wait lives outside the loop:
    // after a Question and then Same, the Question is answered again.
    if (step.wait.kind != program::Wait::Kind::Same) wait = step.wait;
    if (wait.kind == program::Wait::Kind::End) {
      Record("end " + std::to_string(wait.status));
      return wait.status;
    }
    // A test may step in with an event of its own. Answer is then not called, so that turn takes
    // nothing from the script and records no prompt; an empty result falls back to the script.
    std::optional<program::Event> first = answerFirst ? answerFirst(wait) : std::nullopt;
    step = program.Handle(first ? *first : Answer(wait));
  }
}

void ProgramDriver::Show(const program::Output& output) {
  using Kind = program::Output::Kind;
  switch (output.kind) {
    case Kind::CenterMainWindow:
      Record("center");
      break;
    case Kind::ShowMainWindow:
      Record("showmain");
      break;
    case Kind::HideMainWindow:
      Record("hidemain");
      break;
    case Kind::TitleScreen:
      Record("title");
      break;
    case Kind::CloseTitleScreen:
      Record("closetitle");
      break;
    case Kind::EndingScreen:
      Record("ending");
      break;
    case Kind::CloseEndingScreen:
      Record("closeending");
      break;
    case Kind::PlayWave:
      Record("wave " + output.text);
      break;
    case Kind::QuitHelp:
      Record("help 2");
      // The record holds only the command; the file name is kept apart, and a later call replaces
      // it.
      lastHelpFile = output.text;
      break;
    case Kind::ClearLog:
      ui_.log.clear();
      ui_.Record("clearlog", "");
      break;
    case Kind::Caption:
      ui_.captions.push_back(output.text);
      ui_.Record("caption", output.text);
      break;
    case Kind::LogLine:
      ui_.AppendLogLine(output.speaker, output.text);
      break;
    case Kind::Reply:
      ui_.ShowReply(output.text);
      break;
    case Kind::Status:
      ui_.statuses.push_back(output.text);
      ui_.Record("status", output.text);
      break;
    case Kind::HideStatus:
      ui_.Record("hidestatus", "");
      break;
    case Kind::ClosePartnerWindow:
      // Answer appends the entries each time the window opens, so without this a second window's
      // list would follow the first one's.
      ui_.partnerEntries.clear();
      ui_.Record("closepartnerwindow", "");
      break;
    case Kind::LearntBeforeSaving: {
      std::vector<std::string> shown;
      for (const conversation::LearntLine& line : output.learnt)
        shown.push_back(Utf8(line.keyword) + ": " + Utf8(line.sentence));
      ui_.learntBeforeSaving.push_back(shown);
      break;
    }
    case Kind::ConversationBegins:
      break;
  }
}

// Records the prompt, then takes one entry from the front of the matching script queue. A missing
// name gives an empty event without complaint, while a missing partner or answer fails the test
// and still returns something, so that the run can go on.
program::Event ProgramDriver::Answer(const program::Wait& wait) {
  using Kind = program::Wait::Kind;
  switch (wait.kind) {
    case Kind::Time:
      // Nothing really sleeps here. The cast drops a fraction of a second, and a wait of zero
      // leaves no trace.
      if (wait.seconds > 0) Record("wait " + std::to_string(static_cast<int>(wait.seconds)));
      return program::Continued{};
    case Kind::Notice:
      ui_.notices.push_back(wait.text);
      ui_.Record("notice", wait.title + "/" + wait.text);
      return program::Continued{};
    case Kind::Name: {
      ui_.Record("asktext", wait.title + "/" + wait.text);
      if (ui_.names.empty()) return program::NameGiven{};
      std::string name = ui_.names.front();
      ui_.names.pop_front();
      return program::NameGiven{name};
    }
    case Kind::Partner: {
      for (const program::PartnerEntry& partner : wait.partners) {
        ui_.partnerEntries.push_back(program::EntryText(partner));
        ui_.Record("entry", ui_.partnerEntries.back());
      }
      ui_.Record("partnerwindow", "");
      if (ui_.choices.empty()) {
        ADD_FAILURE() << "the script has no partner choice left";
        return program::PartnerChosen{ScriptedUi::DismissPartnerWindow};
      }
      const int choice = ui_.choices.front();
      ui_.choices.pop_front();
      return program::PartnerChosen{choice};
    }
    case Kind::Question: {
      ui_.questions.push_back(wait.text);
      ui_.Record("ask", wait.title + "/" + wait.text);
      // Runs before the answer is looked up, so a test can change a file's permissions, or add the
      // answer itself, at the moment of the question. It is called without a check and has to hold
      // a callable.
      onAsked(wait.question);
      if (ui_.answers.empty()) {
        ADD_FAILURE() << "the script has no answer left for " << Utf8(wait.text);
        return program::Answered{wait.question, false};
      }
      const bool answer = ui_.answers.front();
      ui_.answers.pop_front();
      return program::Answered{wait.question, answer};
    }
    case Kind::Line:
      if (ui_.lines.empty() && whenLinesRunOut) {
        ui_.inputExhausted = true;
        return *whenLinesRunOut;
      }
      // The script holds its lines in code page 932 while the program takes typed lines in UTF-8,
      // so characters that the code page lacks cannot be typed through this driver.
      return program::LineTyped{Utf8(ui_.NextLine())};
    case Kind::Same:
    case Kind::End:
      break;
  }
  // Run does not get here with Same or End: it replaces the first by the earlier wait and returns
  // on the second.
  ADD_FAILURE() << "nothing to answer";
  return program::InputEnded{};
}

void LoadShown(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path,
               ScriptedUi& ui) {
  ui.statuses.push_back(std::string(text::LoadingStatus.sjis));
  ui.Record("status", ui.statuses.back());
  const text::FixedText* refused = program::LoadKnowledge(file, store, path);
  ui.Record("hidestatus", "");
  if (refused == nullptr) return;
  ui.notices.push_back(std::string(refused->sjis));
  ui.Record("notice", std::string(text::KnowledgeRefusedTitle.sjis) + "/" + ui.notices.back());
}

// Saves without a Program but leaves the same kinds of traces in the ui. The learnt lines are
// listed before the save starts. Notices raised while saving are recorded before the status is
// hidden, the others after it. A failed save does not fail the test; the caller has to check the
// result.
bool SaveShown(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path,
               ScriptedUi& ui) {
  std::vector<std::string> learnt;
  for (const conversation::LearntLine& line : conversation::LearntSoFar(store))
    learnt.push_back(Utf8(line.keyword) + ": " + Utf8(line.sentence));
  ui.learntBeforeSaving.push_back(learnt);
  ui.statuses.push_back(std::string(text::SavingStatus.sjis));
  ui.Record("status", ui.statuses.back());
  const program::SaveOutcome outcome = program::SaveKnowledge(file, store, path);
  const auto notice = [&ui](const std::string& text) {
    ui.notices.push_back(text);
    ui.Record("notice", std::string(text::SaveFailedTitle.sjis) + "/" + text);
  };
  for (const std::string& text : outcome.whileSaving) notice(text);
  ui.Record("hidestatus", "");
  for (const std::string& text : outcome.afterwards) notice(text);
  return outcome.keptAll;
}

}  // namespace pecharin::test
