#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pecharin::ui {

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

  // Starts a wave file of AppDir and returns at once; nothing when there is no sound.
  virtual void PlayWave(const std::string& fileName) = 0;
  // HelpQuit, HelpIndex or HelpOnHelp on the help file at HelpFilePath.
  virtual void ShowHelp(int command) = 0;
  // Keeps a screen up for the given time while events are processed.
  virtual void ScreenWait(double seconds) = 0;

  // The seed of the program's one generator.
  virtual std::uint64_t RandomSeed() = 0;
  // The program's directory in the file system's own bytes, since it only ever
  // prefixes file names to open.
  virtual std::string ProgramDirectory() = 0;
  // Ends the program with the exit status; never returns.
  [[noreturn]] virtual void EndProgram(int status) = 0;
};

// Installs the front end's shell; once at start, before StartApplication.
void InstallShell(Shell& shell);

// The whole run of the program: the title screen, the name, one conversation after
// another, and the end through CloseApplication.
[[noreturn]] void StartApplication();

// Runs when the main window is closed, also from inside a wait: saves when chosen,
// shows the ending screen and ends the program. A call made while it is already
// running returns at once, since the first call is about to end the program.
void CloseApplication();

// The user's name as it stands in the log: four characters, full-width.
std::string MakeUserName(std::string_view entered);

}  // namespace pecharin::ui
