// SPDX-License-Identifier: MIT
#include "program/sequence.h"

#include "conversation/conversation.h"
#include "program/bridge.h"
#include "program/session.h"
#include "text/fixed_texts.h"
#include "text/normalize.h"
#include "text/sjis.h"

#include <cstdlib>

namespace pecharin::program {

namespace {

constexpr std::size_t NameLength = 4;

// Filled up with ideographic spaces, or cut, to exactly four characters.
std::string FourCharacters(std::string name) {
  if (text::CharCount(name) < NameLength) name.append(text::NameFiller.sjis);
  if (text::CharCount(name) > NameLength) name.resize(text::FirstChars(name, NameLength).size());
  return name;
}

}  // namespace

Program::Program(conversation::UserInterface& ui, conversation::Clock& clock, Shell& shell)
    : ui_(ui), clock_(clock), shell_(shell) {}

Program::Program(conversation::UserInterface& ui, conversation::Clock& clock, Shell& shell,
                 conversation::RandomSource& picks)
    : ui_(ui), clock_(clock), shell_(shell), random_(&picks) {}

std::string MakeUserName(std::string_view entered) {
  std::string name(entered);
  if (name.empty()) name = std::string(text::DefaultUserName.sjis);
  // Filled up before it is normalized, so that half-width abc becomes ａｂｃ and one space.
  name = text::NormalizeText(FourCharacters(std::move(name)));
  // Normalizing drops control characters; the log still needs four characters.
  return FourCharacters(std::move(name));
}

void Program::StartApplication() {
  shell_.CenterMainWindow();
  generator_.SeedRandom(shell_.RandomSeed());
  appDir_ = shell_.ProgramDirectory();
  if (appDir_.empty() || appDir_.back() != '/') appDir_.push_back('/');
  resourceDir_ = shell_.ResourceDirectory();
  if (resourceDir_.empty() || resourceDir_.back() != '/') resourceDir_.push_back('/');

  shell_.ShowTitleScreen();
  shell_.PlayWave(resourceDir_ + "opening.wav");
  shell_.ScreenWait(TitleWait);
  shell_.CloseTitleScreen();

  // Nothing learnt could be kept, and the installed files are never written: the
  // program does not begin, and says where the folder should have been.
  if (const std::optional<std::string> missing = shell_.MissingUserFolder()) {
    const std::string notice = missing->empty()
                                   ? std::string(text::NoUserFolderText.sjis)
                                   : std::string(text::UnusableUserFolderText.sjis) + Utf8ToSjis(*missing);
    ui_.ShowNotice(notice, std::string(text::UserFolderTitle.sjis));
    exitStatus_ = 1;
    CloseApplication();
    std::abort();
  }

  userName_ = MakeUserName(ui_.AskText(std::string(text::NamePrompt.sjis), std::string(text::NameTitle.sjis),
                                       std::string(text::DefaultUserName.sjis)));

  bool goOn = true;
  while (goOn) {
    const PartnerChoice choice = ChoosePartner(appDir_, ui_, &codec_);
    if (choice.chosen) {
      knowledgeFilePath_ = choice.knowledgeFilePath;
      helpFilePath_ = resourceDir_ + "pecha01.hlp";
      partnerName_ = choice.partnerName;
      saveLearning_ = StartSession(ui_, choice.partnerName);
      codec_.ForgetTypedLines();
      LoadKnowledge(knowledgeFile_, store_, knowledgeFilePath_, ui_);
      shell_.ShowMainWindow();
      conversationStart_ = clock_.LocalNow();
      conversation::Conversation conversation(store_, *random_, clock_, ui_, {userName_, choice.partnerName},
                                              previousInput_);
      conversation.RunConversation();
      previousInput_ = conversation.PreviousInput();
      goOn = ConfirmQuit(ui_);
      shell_.HideMainWindow();
      // While the program goes on, what a failed save could not write is held for a later save.
      if (saveLearning_ &&
          !SaveKnowledge(knowledgeFile_, store_, knowledgeFilePath_, ui_, goOn ? &held_ : nullptr))
        exitStatus_ = 1;
    } else {
      if (choice.listUnusable) exitStatus_ = 1;
      goOn = false;
    }
  }
  // CloseApplication must not write the knowledge file a second time.
  saveLearning_ = false;
  CloseApplication();
  // Only a shell that broke its promise gets here.
  std::abort();
}

void Program::CloseApplication() {
  if (closing_) return;
  closing_ = true;
  shell_.HideMainWindow();
  if (saveLearning_ && !SaveKnowledge(knowledgeFile_, store_, knowledgeFilePath_, ui_)) exitStatus_ = 1;
  if (!SaveHeldLearning(held_, &codec_, ui_)) exitStatus_ = 1;
  shell_.ShowHelp(HelpQuit, helpFilePath_);
  shell_.ShowEndingScreen();
  shell_.PlayWave(resourceDir_ + "ending.wav");
  shell_.ScreenWait(TitleWait);
  shell_.CloseEndingScreen();
  shell_.EndProgram(exitStatus_);
}

}  // namespace pecharin::program
