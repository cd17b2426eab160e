#include "ui/sequence.h"

#include "conversation/random.h"
#include "conversation/reply_pipeline.h"
#include "conversation/state.h"
#include "conversation/user_interface.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/partner_list.h"
#include "knowledge/session.h"
#include "text/fixed_texts.h"
#include "text/normalize.h"
#include "text/sjis.h"

#include <cstdlib>

namespace pecharin::ui {

namespace {

constexpr std::size_t NameLength = 4;

Shell* InstalledShell = nullptr;
int ExitStatus = 0;
bool Closing = false;

Shell& TheShell() {
  // No sequence runs before a front end has installed its shell.
  if (InstalledShell == nullptr) std::abort();
  return *InstalledShell;
}

// Filled up with ideographic spaces, or cut, to exactly four characters.
std::string FourCharacters(std::string name) {
  if (text::CharCount(name) < NameLength) name.append(text::NameFiller.sjis);
  if (text::CharCount(name) > NameLength) name.resize(text::FirstChars(name, NameLength).size());
  return name;
}

}  // namespace

void InstallShell(Shell& shell) {
  InstalledShell = &shell;
  ExitStatus = 0;
  Closing = false;
}

std::string MakeUserName(std::string_view entered) {
  std::string name(entered);
  if (name.empty()) name = std::string(text::DefaultUserName.sjis);
  // Filled up before it is normalized, so that half-width abc becomes ａｂｃ and one space.
  name = text::NormalizeText(FourCharacters(std::move(name)));
  // Normalizing drops control characters; the log still needs four characters.
  return FourCharacters(std::move(name));
}

void StartApplication() {
  Shell& shell = TheShell();
  shell.CenterMainWindow();
  conversation::SeedRandom(shell.RandomSeed());
  conversation::AppDir = shell.ProgramDirectory();
  if (conversation::AppDir.empty() || conversation::AppDir.back() != '/') conversation::AppDir.push_back('/');

  shell.ShowTitleScreen();
  shell.PlayWave("opening.wav");
  shell.ScreenWait(TitleWait);
  shell.CloseTitleScreen();

  conversation::UserName = MakeUserName(conversation::Ui().AskText(std::string(text::NamePrompt.sjis),
                                                                   std::string(text::NameTitle.sjis),
                                                                   std::string(text::DefaultUserName.sjis)));

  bool goOn = true;
  while (goOn) {
    if (knowledge::ChoosePartner()) {
      knowledge::StartSession();
      knowledge::LoadKnowledge();
      shell.ShowMainWindow();
      conversation::RunConversation();
      goOn = knowledge::ConfirmQuit();
      shell.HideMainWindow();
      if (conversation::SaveLearning && !knowledge::SaveKnowledge()) ExitStatus = 1;
    } else {
      if (knowledge::PartnerListUnusable) ExitStatus = 1;
      goOn = false;
    }
  }
  // CloseApplication must not write the knowledge file a second time.
  conversation::SaveLearning = false;
  CloseApplication();
  // Only a shell that broke its promise gets here.
  std::abort();
}

void CloseApplication() {
  if (Closing) return;
  Closing = true;
  Shell& shell = TheShell();
  shell.HideMainWindow();
  if (conversation::SaveLearning && !knowledge::SaveKnowledge()) ExitStatus = 1;
  shell.ShowHelp(HelpQuit);
  shell.ShowEndingScreen();
  shell.PlayWave("ending.wav");
  shell.ScreenWait(TitleWait);
  shell.CloseEndingScreen();
  shell.EndProgram(ExitStatus);
}

}  // namespace pecharin::ui
