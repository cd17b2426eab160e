// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/user_interface.h"
#include "program/sequence.h"
#include "ui/about_box.h"
#include "ui/help_viewer.h"
#include "ui/learnt_window.h"
#include "ui/main_window.h"
#include "ui/partner_window.h"
#include "ui/picture_screen.h"
#include "ui/services.h"
#include "ui/status_window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace pecharin::ui {

// The desktop front end: the one provider of the engine's user interface and of the
// sequence's shell, on the Qt windows.
class DesktopUi : public conversation::UserInterface, public conversation::Clock, public program::Shell {
 public:
  // dataFolder holds the partner list and the knowledge files, resourceFolder the
  // pictures, sounds, help and icons (the same folder when it is empty); both
  // without a trailing separator.
  explicit DesktopUi(const QString& dataFolder, const QString& resourceFolder = QString());
  ~DesktopUi() override;

  // The program the windows belong to; before its start.
  void AttachProgram(program::Program& program);

  // Deletes every window; the last step before the program ends.
  void DestroyWindows();

  // Runs when the program ends, after the windows are gone; it must not return.
  std::function<void(int status)> onEnd;
  // Where an installed program looked in vain for the user's folder (see DataFolders).
  std::optional<std::string> missingUserFolder;

  MainWindow& Main() { return *main_; }
  StatusWindow* Status() { return status_.get(); }
  PartnerWindow* Partner() { return partner_.get(); }
  AboutBox* About() { return about_.get(); }
  HelpViewer* Help() { return help_.get(); }
  PictureScreen* TitleScreen() { return title_.get(); }
  PictureScreen* EndingScreen() { return ending_.get(); }
  SoundPlayer& Sound() { return sound_; }

  // The menu commands.
  void OpenAboutBox();
  void CopyLog();
  // Writes the log to the file askSavePath gives, with a message when that fails.
  void SaveConversation();

  // Asks where to save the conversation, proposing a path; empty when cancelled.
  // Qt's file dialog; tests replace it.
  std::function<QString(const QString& proposedPath)> askSavePath;
  // The window of what the conversation learnt, until it is closed.
  void OpenLearntWindow();
  LearntWindow* Learnt() { return learnt_; }
  // Where that window finds what was learnt: the attached program's conversation;
  // tests hand in a store of their own.
  LearntWindow::Source learntSource;
  LearntWindow::Forget forgetLearnt;

  // The partner window's buttons: a partner added through the two dialogs below,
  // and the entry at the index taken off namelist.dat after a question.
  void AddPartnerFromWindow();
  void RemovePartnerFromWindow(int index);
  // The dialogs of adding a partner; tests replace them. "" or nothing cancels.
  std::function<QString(QWidget& parent)> chooseKnowledgeFile;
  std::function<std::optional<QString>(QWidget& parent, const QString& preset)> askPartnerName;

  // conversation::UserInterface
  std::string ReadInputBox() override;
  void ClearInputBox() override;
  void ShowReply(const std::string& text) override;
  void AppendLogLine(const std::string& speaker, const std::string& text) override;
  void ClearLog() override;
  void SetPartnerCaption(const std::string& text) override;
  void ProcessPendingEvents() override;
  void ShowStatus(const std::string& text) override;
  void HideStatus() override;
  void AddPartnerEntry(const std::string& entry) override;
  void ShowPartnerWindow() override;
  void SelectPartnerEntry(int index) override;
  int SelectedPartnerIndex() override;
  std::string PartnerEntryText(int index) override;
  void ClosePartnerWindow() override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  void ShowNotice(const std::string& text, const std::string& title) override;
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& preset) override;
  conversation::LocalTime LocalNow() override;
  double ElapsedSeconds() override;

  // Shell
  void CenterMainWindow() override;
  void ShowMainWindow() override;
  void HideMainWindow() override;
  void ShowTitleScreen() override;
  void CloseTitleScreen() override;
  void ShowEndingScreen() override;
  void CloseEndingScreen() override;
  void PlayWave(const std::string& path) override;
  void ShowHelp(int command, const std::string& helpFile) override;
  void ScreenWait(double seconds) override;
  std::uint64_t RandomSeed() override;
  std::string ProgramDirectory() override;
  std::string ResourceDirectory() override;
  std::optional<std::string> MissingUserFolder() override { return missingUserFolder; }
  [[noreturn]] void EndProgram(int status) override;

 private:
  // The window a message box belongs to: the main window while it is shown.
  QWidget* DialogParent();
  // The folders with their trailing separator, for Qt's file functions.
  QString AppFolder() const;
  QString ResourceFolder() const;
  // A message box with the exclamation icon and OK.
  void ShowWarning(const QString& text, const QString& title);
  PartnerWindow& PartnerWindowMade();
  // A menu's help command on the program's help file.
  void ShowHelpOf(int command);

  QString dataFolder_;
  QString resourceFolder_;
  program::Program* program_ = nullptr;
  QPixmap icon_;
  QElapsedTimer clock_;
  QElapsedTimer screenShown_;
  SoundPlayer sound_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<StatusWindow> status_;
  std::unique_ptr<PartnerWindow> partner_;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<HelpViewer> help_;
  LearntWindow* learnt_ = nullptr;
  std::unique_ptr<PictureScreen> title_;
  std::unique_ptr<PictureScreen> ending_;
};

}  // namespace pecharin::ui
