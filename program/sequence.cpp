// SPDX-License-Identifier: MIT
#include "program/sequence.h"

#include "conversation/reply_pipeline.h"
#include "knowledge/marked_lines.h"
#include "program/bridge.h"
#include "program/failure_text.h"
#include "program/session.h"
#include "text/fixed_texts.h"
#include "text/names.h"
#include "text/normalize.h"
#include "text/sjis.h"

#include <type_traits>
#include <unordered_set>
#include <utility>

namespace pecharin::program {

namespace {

// An empty folder becomes "/", "data" becomes "data/" and "data/" stays as it is. The empty test
// has to come first, since back() must not be called on an empty string. File names are later
// appended to the result without a separator of their own.
std::string WithFinalSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace

// An empty name, which is also what GiveName passes on when the input has ended, is replaced by
// the default one, so the steps below have characters to work on.
std::string MakeUserName(std::string_view entered) {
  std::string name(entered);
  if (name.empty()) name = std::string(text::DefaultUserName.sjis);
  // Filled up before it is normalized, so that half-width abc becomes ａｂｃ and one space.
  name = text::NormalizeText(text::FourCharacterName(name));
  // Normalizing drops control characters; the log still needs four characters.
  return text::FourCharacterName(name);
}

Program::Program(Setup setup, conversation::Clock& clock)
    : clock_(clock),
      seed_(setup.seed),
      missingUserFolder_(std::move(setup.missingUserFolder)),
      copyFailure_(std::move(setup.copyFailure)),
      appDir_(WithFinalSlash(std::move(setup.appDir))),
      resourceDir_(WithFinalSlash(std::move(setup.resourceDir))) {}

// The delegated constructor runs first and leaves random_ on the program's own generator; the body
// then points it at picks. Just the address is kept, so picks has to live as long as the program,
// as does clock, which is held by reference.
Program::Program(Setup setup, conversation::Clock& clock, conversation::RandomSource& picks)
    : Program(std::move(setup), clock) {
  random_ = &picks;
}

void Program::Show(Step& step, Output::Kind kind, std::string text) {
  Output output{};
  output.kind = kind;
  output.text = std::move(text);
  step.shown.push_back(std::move(output));
}

void Program::AwaitNotice(Step& step, Stage stage, const text::FixedText& text,
                          const text::FixedText& title) {
  // The std::string made here selects the other overload; passing the fixed text on unchanged
  // would call this same function again without end.
  AwaitNotice(step, stage, std::string(text.sjis), title);
}

// Stage and wait are set together, because the stage decides what the Continued event that
// dismisses the notice does next.
void Program::AwaitNotice(Step& step, Stage stage, std::string text, const text::FixedText& title) {
  stage_ = stage;
  step.wait.kind = Wait::Kind::Notice;
  step.wait.text = std::move(text);
  step.wait.title = std::string(title.sjis);
}

// With 0 seconds the step still ends here, so the front end can show its outputs before the
// Continued event brings the work of the next stage.
void Program::AwaitTime(Step& step, Stage stage, double seconds) {
  stage_ = stage;
  step.wait.kind = Wait::Kind::Time;
  step.wait.seconds = seconds;
}

Step Program::Start() {
  Step step;
  // A second call gives back a step with nothing in it and neither seeds the generator again nor
  // changes the stage.
  if (stage_ != Stage::NotStarted) return step;
  Show(step, Output::Kind::CenterMainWindow);
  generator_.SeedRandom(seed_);
  Show(step, Output::Kind::TitleScreen);
  Show(step, Output::Kind::PlayWave, resourceDir_ + "opening.wav");
  AwaitTime(step, Stage::Title, TitleWait);
  return step;
}

Step Program::Handle(Event event) {
  Step step;
  Handle(std::move(event), step);
  return step;
}

void Program::Handle(Event event, Step& step) {
  // The caller reuses the step, so what the previous event left in it is taken out first. Clearing
  // the list rather than replacing it keeps its memory for the next outputs.
  step.shown.clear();
  step.wait = Wait{};
  step.learnt.clear();
  step.forgotten = false;
  // These events are answered before the stage is looked at and leave it unchanged, so a click
  // sound or a look at the learnt lines does not disturb what the run is waiting for.
  if (HandleAside(step, event)) return;
  if (std::holds_alternative<WindowClosed>(event)) {
    CloseApplication(step);
    return;
  }
  // Not const, unlike its neighbours: in the partner stage a choice with a negative index is
  // turned into an end as well.
  bool ended = std::holds_alternative<InputEnded>(event);
  const bool continued = std::holds_alternative<Continued>(event);
  const Answered* answer = std::get_if<Answered>(&event);
  switch (stage_) {
    case Stage::NotStarted:
    case Stage::Ended:
      break;
    case Stage::Title:
      if (continued) {
        Show(step, Output::Kind::CloseTitleScreen);
        if (missingUserFolder_) {
          // Nothing learnt could be kept, and the installed files are never written: the
          // program does not begin, and says where the folder should have been.
          AwaitNotice(step, Stage::UserFolderNotice,
                      missingUserFolder_->empty()
                          ? std::string(text::NoUserFolderText.sjis)
                          : std::string(text::UnusableUserFolderText.sjis) + Utf8ToSjis(*missingUserFolder_),
                      text::UserFolderTitle);
        } else if (copyFailure_) {
          // What was copied before is there; the partner list tells what is usable.
          std::string folder = appDir_;
          // The notice names the folder without its final slash: "/data/" is told as "/data". The
          // length test leaves the root folder "/" whole.
          if (folder.size() > 1) folder.pop_back();
          AwaitNotice(step, Stage::CopyFailedNotice,
                      CopyFailedNotice(copyFailure_->file, folder, copyFailure_->result),
                      text::UserFolderTitle);
        } else {
          AskName(step);
        }
      }
      break;
    case Stage::CopyFailedNotice:
      if (continued) AskName(step);
      break;
    case Stage::UserFolderNotice:
      if (continued) {
        // The status is set before the shutdown and stays in the member until the ending screen is
        // over, when the last step hands it to the front end.
        exitStatus_ = UnusableFilesStatus;
        Shutdown(step);
      }
      break;
    case Stage::Name:
      // Whoever is gone cancels the dialog.
      if (const auto* name = std::get_if<NameGiven>(&event)) GiveName(step, name->name);
      // The empty name becomes the default one and the run moves on to the partner list; it is a
      // further InputEnded there that ends it.
      if (ended) GiveName(step, std::string_view());
      break;
    case Stage::Partner:
      if (const auto* chosen = std::get_if<PartnerChosen>(&event)) {
        if (chosen->index >= 0) StartSession(step, chosen->index);
        ended = ended || chosen->index < 0;
      }
      // Later indices count in partners_ as these events leave it. An added partner goes to the
      // end, and after entry 1 of three is removed, the former entry 2 is chosen as 1.
      if (const auto* added = std::get_if<PartnerAdded>(&event)) partners_.push_back(added->partner);
      if (const auto* removed = std::get_if<PartnerRemoved>(&event)) {
        // The sign is tested before the cast, and an index past the end is ignored, since erasing
        // there would be undefined.
        if (removed->index >= 0 && static_cast<std::size_t>(removed->index) < partners_.size())
          partners_.erase(partners_.begin() + removed->index);
      }
      if (ended) {
        // The window dismissed without a choice: the run ends, and no failure.
        Show(step, Output::Kind::ClosePartnerWindow);
        // With this false, Shutdown skips the save of the current store and goes straight to what
        // earlier failed saves left held.
        saveLearning_ = false;
        Shutdown(step);
      }
      break;
    case Stage::ListUnusableNotice:
      if (continued) {
        Show(step, Output::Kind::ClosePartnerWindow);
        exitStatus_ = UnusableFilesStatus;
        saveLearning_ = false;
        Shutdown(step);
      }
      break;
    case Stage::SaveQuestion:
      // The user who is gone keeps nothing new.
      if (answer != nullptr && answer->question == Question::SaveLearning)
        AnswerSaveQuestion(step, answer->yes);
      if (ended) AnswerSaveQuestion(step, false);
      break;
    case Stage::Loading:
      if (continued) LoadPartner(step);
      break;
    case Stage::LoadRefusedNotice:
    case Stage::DictionaryNotice:
      if (continued) StartConversation(step);
      break;
    case Stage::Talking:
      if (auto* line = std::get_if<LineTyped>(&event)) TakeLine(step, std::move(line->utf8));
      // The user is gone: as closing the main window.
      if (ended) CloseApplication(step);
      break;
    case Stage::LineCutNotice:
      if (continued) {
        // Set before Respond, not after it: an ordinary turn leaves the stage alone, but a turn
        // that ends the conversation sets QuitQuestion, which a later assignment would overwrite.
        stage_ = Stage::Talking;
        Respond(step);
      }
      break;
    case Stage::QuitQuestion:
      // The user who is gone does not go on.
      if (answer != nullptr && answer->question == Question::Quit) AnswerQuitQuestion(step, answer->yes);
      if (ended) AnswerQuitQuestion(step, true);
      break;
    case Stage::Saving:
      if (continued) Save(step);
      break;
    case Stage::SaveNotices:
      // Each dismissed notice takes the queue up again where the last step stopped.
      if (continued) ShowQueued(step);
      break;
    case Stage::Ending:
      if (continued) {
        Show(step, Output::Kind::CloseEndingScreen);
        stage_ = Stage::Ended;
        step.wait.kind = Wait::Kind::End;
        step.wait.status = exitStatus_;
      }
      break;
  }
}

bool Program::HandleAside(Step& step, const Event& event) {
  if (std::holds_alternative<ClickSoundWanted>(event)) {
    static const char* const clicks[] = {"click1.wav", "click2.wav", "click3.wav"};
    // A pick of 1 gives index 0, "click1.wav", and a pick of 3 gives "click3.wav". The pick comes
    // from the same source as the conversation's, so a click sound also moves on the sequence that
    // later replies draw from.
    Show(step, Output::Kind::PlayWave, resourceDir_ + clicks[random_->RandomPick(3) - 1]);
    return true;
  }
  if (std::holds_alternative<LearntAsked>(event)) {
    step.learnt = conversation::LearntSoFar(store_);
    return true;
  }
  if (const auto* forget = std::get_if<ForgetAsked>(&event)) {
    step.forgotten = conversation::ForgetLearnt(store_, forget->line);
    // Read after the forgetting, so that the list shows the store as it now stands.
    step.learnt = conversation::LearntSoFar(store_);
    return true;
  }
  return false;
}

void Program::AskName(Step& step) {
  stage_ = Stage::Name;
  step.wait.kind = Wait::Kind::Name;
  step.wait.text = std::string(text::NamePrompt.sjis);
  step.wait.title = std::string(text::NameTitle.sjis);
  step.wait.preset = std::string(text::DefaultUserName.sjis);
}

void Program::GiveName(Step& step, std::string_view entered) {
  userName_ = MakeUserName(entered);
  ChoosePartner(step);
}

// Reached after the name and again after each conversation that is followed by another. The list
// is read from the folder each time, and replaces what added and removed partners had made of
// partners_.
void Program::ChoosePartner(Step& step) {
  PartnerListRead read = ReadPartners(appDir_, &codec_);
  if (read.notice != nullptr) {
    AwaitNotice(step, Stage::ListUnusableNotice, *read.notice, text::OpenFailedTitle);
    return;
  }
  partners_ = std::move(read.partners);
  stage_ = Stage::Partner;
  step.wait.kind = Wait::Kind::Partner;
  step.wait.partners = partners_;
}

void Program::StartSession(Step& step, int index) {
  // An index past the end leaves the stage at Partner with nothing shown, so another choice can
  // follow. Negative ones are kept out by the caller, which makes the cast sound.
  if (static_cast<std::size_t>(index) >= partners_.size()) return;
  const PartnerEntry& partner = partners_[static_cast<std::size_t>(index)];
  partnerName_ = partner.name;
  // The path is fixed here and used for the load, for the save and as the key under which a failed
  // save is held, so it must not change until the conversation's save is done.
  knowledgeFilePath_ = appDir_ + partner.file;
  helpFilePath_ = resourceDir_ + "pecha01.hlp";
  Show(step, Output::Kind::ClosePartnerWindow);
  Show(step, Output::Kind::ClearLog);
  stage_ = Stage::SaveQuestion;
  step.wait.kind = Wait::Kind::Question;
  step.wait.question = Question::SaveLearning;
  step.wait.text = std::string(text::SaveQuestionText.sjis);
  step.wait.title = std::string(text::SaveQuestionTitle.sjis);
}

void Program::AnswerSaveQuestion(Step& step, bool yes) {
  saveLearning_ = yes;
  Show(step, Output::Kind::Caption, partnerName_ + std::string(text::PartnerCaptionSuffix.sjis));
  // A new store: only what failed saves hold still needs its spellings.
  std::unordered_set<knowledge::LineOrigin> held;
  for (const auto& [path, journal] : held_) {
    for (const knowledge::JournalEntry& entry : journal) {
      // An entry refers to two origins, its own and its category's, and either may have a spelling
      // that the later save has to write.
      held.insert(entry.origin);
      held.insert(entry.categoryOrigin);
    }
  }
  codec_.KeepOnly(held);
  Show(step, Output::Kind::Status, std::string(text::LoadingStatus.sjis));
  // The status window shows before the file is read.
  AwaitTime(step, Stage::Loading, 0);
}

// A refused file does not end the session: once its notice is dismissed, StartConversation runs
// just as it does after a load that went well.
void Program::LoadPartner(Step& step) {
  const text::FixedText* refused = LoadKnowledge(knowledgeFile_, store_, knowledgeFilePath_);
  Show(step, Output::Kind::HideStatus);
  if (refused != nullptr) {
    AwaitNotice(step, Stage::LoadRefusedNotice, *refused, text::KnowledgeRefusedTitle);
    return;
  }
  // Said once in the run: the partners that ask for the dictionary talk without it.
  if (knowledge::ReadsWithDictionary(store_) && !dictionary_.Open() && !dictionaryMissingTold_) {
    dictionaryMissingTold_ = true;
    AwaitNotice(step, Stage::DictionaryNotice, text::DictionaryMissingText, text::DictionaryMissingTitle);
    return;
  }
  StartConversation(step);
}

// Tests again what LoadPartner tested, because after a refused load the conversation starts
// without LoadPartner having come as far as the dictionary.
std::unique_ptr<conversation::WordAnalyser> Program::WordAnalyserForPartner() {
  if (!knowledge::ReadsWithDictionary(store_) || !dictionary_.Open()) return nullptr;
  return dictionary_.NewAnalyser();
}

void Program::StartConversation(Step& step) {
  Show(step, Output::Kind::ShowMainWindow);
  Output begins{};
  begins.kind = Output::Kind::ConversationBegins;
  begins.speaker = partnerName_;
  begins.text = userName_;
  begins.start = clock_.LocalNow();
  begins.helpFile = helpFilePath_;
  step.shown.push_back(std::move(begins));
  // The old conversation holds a plain pointer to the old analyser, so it has to go before words_
  // is replaced.
  conversation_.reset();
  words_ = WordAnalyserForPartner();
  conversation_.emplace(store_, *random_, clock_, conversation::Speakers{userName_, partnerName_},
                        previousInput_);
  // The conversation gets a pointer it does not own, which may be null when the partner reads
  // without the dictionary; words_ keeps the analyser alive.
  conversation_->UseWordAnalyser(words_.get());
  const std::string greeting = conversation_->Open();
  Output logLine{};
  logLine.kind = Output::Kind::LogLine;
  logLine.speaker = partnerName_;
  logLine.text = greeting;
  step.shown.push_back(std::move(logLine));
  Show(step, Output::Kind::Reply, greeting);
  stage_ = Stage::Talking;
  step.wait.kind = Wait::Kind::Line;
}

void Program::TakeLine(Step& step, std::string utf8) {
  // The line is kept in a member because its turn may have to wait for the cut notice to be
  // dismissed; Respond takes it from there on either path.
  typed_.emplace(std::move(utf8));
  if (conversation::CutToLineLimit(typed_->Line())) {
    AwaitNotice(step, Stage::LineCutNotice, text::LineCutText, text::LineCutTitle);
    return;
  }
  Respond(step);
}

// When the codec is full, the spellings still referred to are gathered from the store's journal,
// from the held journals and from lastSpelt_, and the others are dropped before the new one goes
// in. lastSpelt_ moves on last: if origin 7 was spelt before and 8 finds the codec full, 7 is
// still among those kept.
void Program::KeepSpelling(knowledge::LineOrigin origin, std::string spelling) {
  if (codec_.Full()) {
    std::unordered_set<knowledge::LineOrigin> used{lastSpelt_};
    const auto use = [&](const knowledge::Journal& journal) {
      for (const knowledge::JournalEntry& entry : journal) {
        used.insert(entry.origin);
        used.insert(entry.categoryOrigin);
      }
    };
    use(store_.JournalSoFar());
    for (const auto& [path, journal] : held_) use(journal);
    codec_.KeepOnly(used);
  }
  codec_.KeepSpelling(origin, std::move(spelling));
  lastSpelt_ = origin;
}

// Needs typed_ to hold a line, which TakeLine sees to. The line is moved out and the member
// emptied before the turn is taken.
void Program::Respond(Step& step) {
  // A UTF-8 knowledge file keeps what is learnt from the line as it was typed: the
  // store keeps the line's origin with it, and the codec the spelling of that origin.
  const TypedLine typed = std::move(*typed_);
  typed_.reset();
  // A Shift-JIS file spells every line as the bridge does: no spelling to work out.
  const bool spelt = knowledgeFile_.Encoding() != knowledge::FileEncoding::ShiftJis;
  // Origins count up from 1 over the whole run, not per conversation, so held entries of earlier
  // partners keep distinct numbers. 0 stands for a line without a spelling of its own, and such a
  // line uses up no number.
  const knowledge::LineOrigin origin = spelt && typed.SpeltItsOwnWay() ? ++lastOrigin_ : 0;
  // Kept before the line is learnt: whether it is kept apart from a line its
  // category holds depends on its spelling.
  conversation::Conversation::Turn turn = conversation_->Respond(
      typed.Line(), origin, [&](std::string_view line, const std::vector<text::CharFate>& fates) {
        std::string spelling = typed.SpellingOf(line, fates);
        // An empty result means there is no spelling to store, and the codec is left as it was.
        if (!spelling.empty()) KeepSpelling(origin, std::move(spelling));
      });
  // Every line of a replay passes here: the step's outputs are made in place, once.
  step.shown.reserve(3);
  const auto logLine = [&](const std::string& speaker, std::string text) {
    Output& output = step.shown.emplace_back();
    output.kind = Output::Kind::LogLine;
    output.speaker = speaker;
    output.text = std::move(text);
  };
  logLine(userName_, std::move(turn.line));
  // Copied, not moved, since the same reply is shown once more below when the conversation goes
  // on.
  logLine(partnerName_, turn.reply);
  if (!turn.ended) {
    Show(step, Output::Kind::Reply, std::move(turn.reply));
    step.wait.kind = Wait::Kind::Line;
    return;
  }
  // Has to be read before the conversation is destroyed on the next line. The store lives on, so
  // what was learnt can still be saved after the question.
  previousInput_ = conversation_->PreviousInput();
  conversation_.reset();
  stage_ = Stage::QuitQuestion;
  step.wait.kind = Wait::Kind::Question;
  step.wait.question = Question::Quit;
  step.wait.text = std::string(text::QuitQuestionText.sjis);
  step.wait.title = std::string(text::QuitQuestionTitle.sjis);
}

// When learning is to be saved, the way on leads through the stages Saving and SaveNotices to
// FinishSave; otherwise FinishSave is called at once. Both ways read the destination from
// afterSave_.
void Program::AnswerQuitQuestion(Step& step, bool quit) {
  Show(step, Output::Kind::HideMainWindow);
  const AfterSave after = quit ? AfterSave::Close : AfterSave::NextPartner;
  if (saveLearning_) {
    BeginSave(step, after);
    return;
  }
  afterSave_ = after;
  FinishSave(step);
}

void Program::BeginSave(Step& step, AfterSave after) {
  afterSave_ = after;
  // What an earlier failed save of this file could not write goes with this one.
  if (after == AfterSave::NextPartner) heldNotKept_ = TakeHeldLearning(held_, knowledgeFilePath_, store_);
  Output learnt{};
  learnt.kind = Output::Kind::LearntBeforeSaving;
  learnt.learnt = conversation::LearntSoFar(store_);
  step.shown.push_back(std::move(learnt));
  Show(step, Output::Kind::Status, std::string(text::SavingStatus.sjis));
  // The status window shows before the file is written.
  AwaitTime(step, Stage::Saving, 0);
}

void Program::Save(Step& step) {
  // The conversation's learning is written once, whatever comes next.
  saveLearning_ = false;
  // While the program goes on, what a failed save could not write is held for a later save.
  const bool goesOn = afterSave_ == AfterSave::NextPartner && !closing_;
  // The exchange empties heldNotKept_, so the next save does not report the same lines again. On
  // closing, null is passed, as no later save could pick up what failed.
  const SaveOutcome outcome = SaveKnowledge(knowledgeFile_, store_, knowledgeFilePath_,
                                            std::exchange(heldNotKept_, {}), goesOn ? &held_ : nullptr);
  QueueSaveOutcome(outcome);
  ShowQueued(step);
}

// Queues the outputs in the order they are to be seen: notices while the status still shows, then
// its hiding, then the other notices. With one notice of each sort, the first step stops at the
// first notice, the second hides the status and stops at the other, and the third goes on.
void Program::QueueSaveOutcome(const SaveOutcome& outcome) {
  if (!outcome.keptAll) exitStatus_ = UnusableFilesStatus;
  for (const std::string& notice : outcome.whileSaving) queued_.push_back(Queued{std::nullopt, notice});
  Output hide{};
  hide.kind = Output::Kind::HideStatus;
  queued_.push_back(Queued{hide, std::string()});
  for (const std::string& notice : outcome.afterwards) queued_.push_back(Queued{std::nullopt, notice});
}

void Program::ShowQueued(Step& step) {
  while (!queued_.empty()) {
    Queued next = std::move(queued_.front());
    queued_.pop_front();
    if (next.output) {
      step.shown.push_back(std::move(*next.output));
      continue;
    }
    AwaitNotice(step, Stage::SaveNotices, std::move(next.notice), text::SaveFailedTitle);
    return;
  }
  // Set once the held learning has been dealt with. Without this test the closing run would go
  // from here to FinishSave, on to SaveHeldLearningAndEnd and back here without end.
  if (heldSaved_) {
    ShowEnding(step);
  } else {
    FinishSave(step);
  }
}

// closing_ is asked first, because the window may have been closed during a save meant to lead to
// the next partner. A plain quit arrives with closing_ still false and goes through Shutdown,
// which finds saveLearning_ already cleared and does not save again.
void Program::FinishSave(Step& step) {
  if (closing_) {
    SaveHeldLearningAndEnd(step);
  } else if (afterSave_ == AfterSave::Close) {
    Shutdown(step);
  } else {
    ChoosePartner(step);
  }
}

void Program::SaveHeldLearningAndEnd(Step& step) {
  heldSaved_ = true;
  // The files are written within this loop, before any of the queued outputs is shown. With
  // nothing held the queue stays empty and the ending screen follows directly.
  for (const HeldSave& save : SaveHeldLearning(held_, &codec_)) {
    Output learnt{};
    learnt.kind = Output::Kind::LearntBeforeSaving;
    learnt.learnt = save.learnt;
    queued_.push_back(Queued{std::move(learnt), std::string()});
    Output status{};
    status.kind = Output::Kind::Status;
    status.text = std::string(text::SavingStatus.sjis);
    queued_.push_back(Queued{std::move(status), std::string()});
    QueueSaveOutcome(save.outcome);
  }
  ShowQueued(step);
}

void Program::CloseApplication(Step& step) {
  // Shutdown sets closing_ too, so closing the window during the ending or its saves starts
  // nothing a second time.
  if (closing_ || stage_ == Stage::NotStarted || stage_ == Stage::Ended) return;
  closing_ = true;
  switch (stage_) {
    case Stage::Title:
      Show(step, Output::Kind::CloseTitleScreen);
      break;
    case Stage::Partner:
      Show(step, Output::Kind::ClosePartnerWindow);
      break;
    case Stage::ListUnusableNotice:
      Show(step, Output::Kind::ClosePartnerWindow);
      exitStatus_ = UnusableFilesStatus;
      break;
    case Stage::UserFolderNotice:
      exitStatus_ = UnusableFilesStatus;
      break;
    case Stage::Loading:
      Show(step, Output::Kind::HideStatus);
      // The partner's file is not read yet: nothing was learnt from it, and the store
      // is not its own, so a save would write over it what it never held.
      saveLearning_ = false;
      break;
    case Stage::Saving:
    case Stage::SaveNotices:
      // The save under way is the one of the closing; the ending follows it.
      afterSave_ = AfterSave::Close;
      // The notice or time being waited for stays in force, and its Continued event carries the
      // save on; FinishSave then sees closing_ and heads for the ending.
      step.wait.kind = Wait::Kind::Same;
      return;
    default:
      break;
  }
  Shutdown(step);
}

// The closing runs through here once or twice a run at most: directly to the held learning, or
// first to BeginSave, after which FinishSave takes over because closing_ is set.
void Program::Shutdown(Step& step) {
  closing_ = true;
  conversation_.reset();
  Show(step, Output::Kind::HideMainWindow);
  if (saveLearning_) {
    BeginSave(step, AfterSave::Close);
    return;
  }
  SaveHeldLearningAndEnd(step);
}

void Program::ShowEnding(Step& step) {
  Show(step, Output::Kind::QuitHelp, helpFilePath_);
  Show(step, Output::Kind::EndingScreen);
  Show(step, Output::Kind::PlayWave, resourceDir_ + "ending.wav");
  // The Continued event after this wait closes the screen and yields the step that ends the run
  // with its exit status.
  AwaitTime(step, Stage::Ending, TitleWait);
}

}  // namespace pecharin::program
