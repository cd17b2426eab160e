// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/clock.h"
#include "conversation/learnt_lines.h"
#include "knowledge/partner_list.h"

#include <string>
#include <variant>
#include <vector>

namespace pecharin::program {

// What a front end hands the program and what the program answers: the front end
// owns the loop, hands over each thing the user did as an event, and shows the step
// it gets back. Texts are code page 932; paths are the file system's own bytes.

// The questions with Yes and No, told apart by what they ask.
enum class Question {
  SaveLearning,  // keep what this conversation learns?
  Quit,          // quit after this conversation?
};

// A partner of the partner list.
using PartnerEntry = knowledge::PartnerEntry;

// "name  fileName", the entry as the partner window lists it.
std::string EntryText(const PartnerEntry& entry);

// One thing to show, in the order of the step.
struct Output {
  enum class Kind {
    CenterMainWindow,
    ShowMainWindow,
    HideMainWindow,
    TitleScreen,
    CloseTitleScreen,
    EndingScreen,
    CloseEndingScreen,
    PlayWave,  // text: the wave file
    QuitHelp,  // text: the help file, closed if it was opened
    ClearLog,
    Caption,  // text: the partner's caption over the reply box
    LogLine,  // speaker, text
    Reply,    // text: into the reply box
    Status,   // text: the status window's line
    HideStatus,
    ClosePartnerWindow,
    LearntBeforeSaving,  // learnt: what is about to be saved, newest first
    ConversationBegins,  // speaker: the partner, text: the user, start, helpFile
  };
  Kind kind;
  std::string text;
  std::string speaker;
  std::vector<conversation::LearntLine> learnt;
  conversation::LocalTime start{};
  std::string helpFile;
};

// What the program waits for after a step.
struct Wait {
  enum class Kind {
    Time,      // seconds; then Continued. A screen's time, or 0 to let a status show
    Notice,    // text and title, with OK; then Continued
    Name,      // the name dialog: text is the prompt, preset the answer offered
    Partner,   // the partner window with partners, the first selected
    Question,  // question, text and title, Yes the default
    Line,      // a line in the input box
    Same,      // whatever it waited for before
    End,       // the program is over with status
  };
  Kind kind = Kind::Same;
  double seconds = 0;
  std::string text;
  std::string title;
  std::string preset;
  Question question = Question::SaveLearning;
  std::vector<PartnerEntry> partners;
  int status = 0;
};

struct Step {
  std::vector<Output> shown;
  Wait wait;
  // An answer to LearntAsked or ForgetAsked: what is learnt and not yet saved.
  std::vector<conversation::LearntLine> learnt;
  bool forgotten = false;
};

// The name dialog's answer, "" when cancelled.
struct NameGiven {
  std::string name;
};
// The partner at this index of the partner window confirmed; -1 when the window
// was dismissed without a choice.
struct PartnerChosen {
  int index = 0;
};
// The partner window's list changed while it was open.
struct PartnerAdded {
  PartnerEntry partner;
};
struct PartnerRemoved {
  int index = 0;
};
struct Answered {
  Question question;
  bool yes = false;
};
// A line entered, as typed (UTF-8), without the Enter line break.
struct LineTyped {
  std::string utf8;
};
// The time of a Time wait is up, or a notice was dismissed.
struct Continued {};
// The main window was closed, from its frame, its menu or the system.
struct WindowClosed {};
// Standard input ended: whoever answered is gone.
struct InputEnded {};
// The about box's icon was clicked while a sound can play: a click sound is drawn.
struct ClickSoundWanted {};
// The window of what was learnt asks for the list, and to forget one line of it.
struct LearntAsked {};
struct ForgetAsked {
  conversation::LearntLine line;
};

using Event = std::variant<NameGiven, PartnerChosen, PartnerAdded, PartnerRemoved, Answered, LineTyped,
                           Continued, WindowClosed, InputEnded, ClickSoundWanted, LearntAsked, ForgetAsked>;

}  // namespace pecharin::program
