// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/clock.h"
#include "conversation/conversation.h"
#include "conversation/learnt_lines.h"
#include "conversation/random.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/data_folder.h"
#include "program/dictionary.h"
#include "program/exit_status.h"
#include "program/file_codec.h"
#include "program/flow.h"
#include "program/session.h"
#include "text/fixed_texts.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::program {

// How long the title and the ending screen stay.
inline constexpr double TitleWait = 2.0;

// What the run is given by its front end before it starts.
struct Setup {
  // The seed of the program's one generator.
  std::uint64_t seed = 0;
  // The folder of the partner list and the knowledge files, in the file system's
  // own bytes, since it only ever prefixes file names to open.
  std::string appDir;
  // The folder of the pictures, sounds and help, the same way; for a build's
  // runnable folder it is appDir.
  std::string resourceDir;
  // Where an installed program looked in vain for a folder of the user's own, the
  // same way ("" when no variable names one): the run does not begin.
  std::optional<std::string> missingUserFolder = std::nullopt;
  // A bundled file that could not be copied into appDir: told once, after the title.
  std::optional<CopyFailure> copyFailure = std::nullopt;
};

// The whole run of the program: the title screen, the user's name, one
// conversation after another with the partner chosen for each, and the end. It
// owns the store and the generator and holds what outlives one conversation.
//
// It never waits: a front end starts it, hands it every event, and shows each step
// it answers with until a step ends the run. Events that do not fit what the last
// step waits for are answered with nothing to show.
class Program {
 public:
  Program(Setup setup, conversation::Clock& clock);
  // The same with the random choices taken from picks instead of the generator,
  // which is still seeded (for tests).
  Program(Setup setup, conversation::Clock& clock, conversation::RandomSource& picks);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The title screen with its sound.
  Step Start();
  // By value: a line typed is moved on to the conversation, never copied.
  Step Handle(Event event);
  // The same into a step the front end keeps from event to event, so that a replay
  // of many lines does not make its list of outputs anew for each.
  void Handle(Event event, Step& step);

  // Ends with "/"; the partner list and the knowledge files are looked up there.
  const std::string& AppDir() const { return appDir_; }
  // Ends with "/"; the pictures, sounds and help are looked up there.
  const std::string& ResourceDir() const { return resourceDir_; }
  // "pecha01.hlp" until the first conversation, then ResourceDir() + "pecha01.hlp".
  const std::string& HelpFilePath() const { return helpFilePath_; }
  // Four characters; empty until the name is asked.
  const std::string& UserName() const { return userName_; }
  // The partner of the conversation under way, or of the last one, and its knowledge
  // file; empty before the first.
  const std::string& PartnerName() const { return partnerName_; }
  const std::string& KnowledgeFilePath() const { return knowledgeFilePath_; }

 private:
  enum class Stage {
    NotStarted,
    Title,
    UserFolderNotice,
    CopyFailedNotice,
    Name,
    Partner,
    ListUnusableNotice,
    SaveQuestion,
    Loading,
    LoadRefusedNotice,
    DictionaryNotice,
    Talking,
    LineCutNotice,
    QuitQuestion,
    Saving,
    SaveNotices,
    Ending,
    Ended,
  };
  // Where the run goes once the knowledge file is saved.
  enum class AfterSave { NextPartner, Close };

  void Show(Step& step, Output::Kind kind, std::string text = std::string());
  void AwaitNotice(Step& step, Stage stage, const text::FixedText& text, const text::FixedText& title);
  void AwaitNotice(Step& step, Stage stage, std::string text, const text::FixedText& title);
  void AwaitTime(Step& step, Stage stage, double seconds);

  void AskName(Step& step);
  void GiveName(Step& step, std::string_view entered);
  void ChoosePartner(Step& step);
  void StartSession(Step& step, int index);
  void AnswerSaveQuestion(Step& step, bool yes);
  void LoadPartner(Step& step);
  void StartConversation(Step& step);
  // A reader of lines with the dictionary, for a partner whose file asks for it and
  // when the dictionary opens; nullptr otherwise.
  std::unique_ptr<conversation::WordAnalyser> WordAnalyserForPartner();
  void TakeLine(Step& step, std::string utf8);
  // The turn of the line typed; a spelling of its own for what is learnt from it.
  void Respond(Step& step);
  void KeepSpelling(knowledge::LineOrigin origin, std::string spelling);
  void AnswerQuitQuestion(Step& step, bool quit);
  void BeginSave(Step& step, AfterSave after);
  void Save(Step& step);
  void QueueSaveOutcome(const SaveOutcome& outcome);
  // What is queued, up to the next notice to dismiss; then where the save goes on.
  void ShowQueued(Step& step);
  void FinishSave(Step& step);
  // What failed saves left held is written to its files, then the ending screen.
  void SaveHeldLearningAndEnd(Step& step);
  // Runs when the main window is closed, at any stage but the end: saves when
  // chosen, shows the ending screen and ends the run. Once it runs, a second call
  // has nothing more to do.
  void CloseApplication(Step& step);
  // The main window hidden, the knowledge saved when chosen, then the ending.
  void Shutdown(Step& step);
  void ShowEnding(Step& step);
  // What the run answers at any stage: the click sounds and the learnt lines.
  bool HandleAside(Step& step, const Event& event);

  conversation::Clock& clock_;
  conversation::Generator generator_;
  conversation::RandomSource* random_ = &generator_;
  knowledge::KnowledgeBase store_;
  FileCodec codec_;
  knowledge::KnowledgeFile knowledgeFile_{knowledge::FileOps(), &codec_};
  std::uint64_t seed_;
  std::optional<std::string> missingUserFolder_;
  std::optional<CopyFailure> copyFailure_;
  std::string appDir_;
  std::string resourceDir_;
  std::string helpFilePath_ = "pecha01.hlp";
  std::string userName_;
  std::string partnerName_;
  std::string knowledgeFilePath_;
  std::vector<PartnerEntry> partners_;
  // What failed saves could not write, until a later save or the end writes it.
  HeldLearning held_;
  knowledge::Journal heldNotKept_;
  bool heldSaved_ = false;
  // What a save shows once the file is written: outputs, and notices to dismiss one by one.
  struct Queued {
    std::optional<Output> output;
    std::string notice;
  };
  std::deque<Queued> queued_;
  // The dictionary, opened when the first partner that asks for it is chosen, and
  // the reader of the conversation (declared first: the conversation holds it).
  Dictionary dictionary_;
  bool dictionaryMissingTold_ = false;
  std::unique_ptr<conversation::WordAnalyser> words_;
  std::optional<conversation::Conversation> conversation_;
  // The line typed, until its turn (after the notice of its cut, when it was cut).
  std::optional<TypedLine> typed_;
  // The last origin given to a typed line, and the one before it that got a spelling
  // (whose line may be the keyword a line is learnt under next).
  knowledge::LineOrigin lastOrigin_ = 0;
  knowledge::LineOrigin lastSpelt_ = 0;
  // The user's last line outlives a conversation: it is a repetition in the next one too.
  std::string previousInput_;
  Stage stage_ = Stage::NotStarted;
  AfterSave afterSave_ = AfterSave::NextPartner;
  bool saveLearning_ = false;
  bool closing_ = false;
  int exitStatus_ = NormalEndStatus;
};

// The user's name as it stands in the log: four characters, full-width.
std::string MakeUserName(std::string_view entered);

}  // namespace pecharin::program
