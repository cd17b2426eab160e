// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/learnt_lines.h"
#include "conversation/random.h"
#include "conversation/user_interface.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/store.h"
#include "program/file_codec.h"
#include "program/session.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::program {

// Commands of the help viewer.
inline constexpr int HelpQuit = 2;
inline constexpr int HelpIndex = 3;
inline constexpr int HelpOnHelp = 4;

// How long the title and the ending screen stay.
inline constexpr double TitleWait = 2.0;

// What the start-up and shut-down sequence needs of a front end beyond the engine's
// user interface: the windows around the conversation, sound, help, the program's
// place and its end. The desktop and the terminal front end each provide one.
class Shell {
 public:
  virtual ~Shell() = default;

  virtual void CenterMainWindow() = 0;
  virtual void ShowMainWindow() = 0;
  virtual void HideMainWindow() = 0;
  virtual void ShowTitleScreen() = 0;
  virtual void CloseTitleScreen() = 0;
  virtual void ShowEndingScreen() = 0;
  virtual void CloseEndingScreen() = 0;

  // Starts the wave file at path and returns at once; nothing when there is no sound.
  virtual void PlayWave(const std::string& path) = 0;
  // HelpQuit, HelpIndex or HelpOnHelp on the help file at helpFile.
  virtual void ShowHelp(int command, const std::string& helpFile) = 0;
  // Keeps a screen up for the given time while events are processed.
  virtual void ScreenWait(double seconds) = 0;

  // The seed of the program's one generator.
  virtual std::uint64_t RandomSeed() = 0;
  // The folder of the partner list and the knowledge files, in the file system's
  // own bytes, since it only ever prefixes file names to open.
  virtual std::string ProgramDirectory() = 0;
  // The folder of the pictures, sounds and help, the same way; asked after
  // ProgramDirectory. For a build's runnable folder it is the same folder.
  virtual std::string ResourceDirectory() = 0;
  // Where an installed program looked in vain for a folder of the user's own, the
  // same way ("" when no variable names one); asked after ProgramDirectory.
  virtual std::optional<std::string> MissingUserFolder() { return std::nullopt; }
  // Ends the program with the exit status; never returns.
  [[noreturn]] virtual void EndProgram(int status) = 0;
};

// The whole run of the program: the title screen, the user's name, one
// conversation after another with the partner chosen for each, and the end. It
// owns the store and the generator and holds what outlives one conversation.
class Program {
 public:
  Program(conversation::UserInterface& ui, conversation::Clock& clock, Shell& shell);
  // The same with the random choices taken from picks instead of the generator,
  // which is still seeded (for tests).
  Program(conversation::UserInterface& ui, conversation::Clock& clock, Shell& shell,
          conversation::RandomSource& picks);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The title screen, the name, one conversation after another, and the end
  // through CloseApplication.
  [[noreturn]] void StartApplication();

  // Runs when the main window is closed, also from inside a wait: saves when chosen,
  // shows the ending screen and ends the program. A call made while it is already
  // running returns at once, since the first call is about to end the program.
  void CloseApplication();

  // The program's one generator, also for the front end's own random choices.
  conversation::RandomSource& Random() { return *random_; }
  // Ends with "/"; the partner list and the knowledge files are looked up there.
  const std::string& AppDir() const { return appDir_; }
  // Ends with "/"; the pictures, sounds and help are looked up there.
  const std::string& ResourceDir() const { return resourceDir_; }
  // "pecha01.hlp" until the first conversation, then ResourceDir() + "pecha01.hlp".
  const std::string& HelpFilePath() const { return helpFilePath_; }
  // Four characters; empty until the name is asked.
  const std::string& UserName() const { return userName_; }
  // The partner of the conversation under way, or of the last one; empty before the first.
  const std::string& PartnerName() const { return partnerName_; }
  // When that conversation began.
  const conversation::LocalTime& ConversationStart() const { return conversationStart_; }
  // The front end tells the line the user typed (UTF-8) before it hands it over, so
  // that a UTF-8 knowledge file keeps what is learnt from it as it was typed.
  void RememberTypedLine(std::string_view utf8) { codec_.RememberTypedLine(utf8); }

  // What the conversation has learnt and not yet saved, newest first; taking one
  // line back leaves the partner as if it had never learnt it.
  std::vector<conversation::LearntLine> LearntSoFar() const { return conversation::LearntSoFar(store_); }
  bool ForgetLearnt(const conversation::LearntLine& line) { return conversation::ForgetLearnt(store_, line); }

 private:
  conversation::UserInterface& ui_;
  conversation::Clock& clock_;
  Shell& shell_;
  conversation::Generator generator_;
  conversation::RandomSource* random_ = &generator_;
  knowledge::KnowledgeBase store_;
  FileCodec codec_;
  knowledge::KnowledgeFile knowledgeFile_{knowledge::FileOps(), &codec_};
  std::string appDir_;
  std::string resourceDir_;
  std::string helpFilePath_ = "pecha01.hlp";
  std::string userName_;
  std::string partnerName_;
  conversation::LocalTime conversationStart_{};
  std::string knowledgeFilePath_;
  // What failed saves could not write, until a later save or the end writes it.
  HeldLearning held_;
  // The user's last line outlives a conversation: it is a repetition in the next one too.
  std::string previousInput_;
  bool saveLearning_ = false;
  bool closing_ = false;
  int exitStatus_ = 0;
};

// The user's name as it stands in the log: four characters, full-width.
std::string MakeUserName(std::string_view entered);

}  // namespace pecharin::program
