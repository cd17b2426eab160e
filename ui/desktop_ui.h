// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/clock.h"
#include "program/flow.h"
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
#include <vector>

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace pecharin::ui {

// The desktop front end: the Qt windows of the program, driven by Qt's own event
// loop. It hands the program what the user does and shows the steps it answers
// with; every window and dialog shows without waiting.
class DesktopUi : public conversation::Clock {
 public:
  // dataFolder holds the partner list and the knowledge files, resourceFolder the
  // pictures, sounds, help and icons (the same folder when it is empty); both
  // without a trailing separator.
  explicit DesktopUi(const QString& dataFolder, const QString& resourceFolder = QString());
  ~DesktopUi() override;
  DesktopUi(const DesktopUi&) = delete;
  DesktopUi& operator=(const DesktopUi&) = delete;

  // Starts the program and shows its first step; every later event goes to it.
  void Run(program::Program& program);

  // Where the events go: the program given to Run; tests catch them instead.
  std::function<program::Step(const program::Event&)> handle;
  // Runs when a step ends the run, with its status: by default it ends Qt's event loop.
  std::function<void(int status)> onEnd;

  // Hands the event over and shows the step that answers it.
  program::Step Send(const program::Event& event);
  // Shows what the step shows and opens what it waits for.
  void Show(const program::Step& step);

  MainWindow& Main() { return *main_; }
  StatusWindow* Status() { return status_.get(); }
  PartnerWindow* Partner() { return partner_.get(); }
  AboutBox* About() { return about_.get(); }
  HelpViewer* Help() { return help_.get(); }
  PictureScreen* TitleScreen() { return title_.get(); }
  PictureScreen* EndingScreen() { return ending_.get(); }
  SoundPlayer& Sound() { return sound_; }
  // The open question, notice or name dialog, or nullptr.
  QDialog* Dialog() { return dialog_.get(); }

  // The menu commands.
  void OpenAboutBox();
  void CopyLog();
  // Writes the log to the file askSavePath gives, with a message when that fails.
  void SaveConversation();

  // Asks where to save the conversation, proposing a path, and hands the answer to
  // chosen ("" when cancelled) once it is given. Qt's file dialog; tests replace it.
  std::function<void(const QString& proposedPath, std::function<void(const QString& path)> chosen)>
      askSavePath;
  // The window of what the conversation learnt, until it is closed.
  void OpenLearntWindow();
  LearntWindow* Learnt() { return learnt_; }

  // The partner window's buttons: a partner added through the two dialogs below,
  // and the entry at the index taken off namelist.dat after a question. The dialogs
  // answer later; what they answer goes to the partner window only while it is open.
  void AddPartnerFromWindow();
  void RemovePartnerFromWindow(int index);
  // The dialogs of adding a partner, each answering through its callback; tests
  // replace them. "" or nothing cancels.
  std::function<void(QWidget& parent, std::function<void(const QString& path)> chosen)> chooseKnowledgeFile;
  std::function<void(QWidget& parent, const QString& preset,
                     std::function<void(const std::optional<QString>& name)> named)>
      askPartnerName;

  // What the steps show, one window at a time.
  void ShowReply(const std::string& text);
  void AppendLogLine(const std::string& speaker, const std::string& text);
  void ClearLog();
  void SetPartnerCaption(const std::string& text);
  void ShowStatus(const std::string& text);
  void HideStatus();
  void ShowPartnerWindow(const std::vector<program::PartnerEntry>& partners);
  void ClosePartnerWindow();
  void CenterMainWindow();
  void ShowMainWindow();
  void HideMainWindow();
  void ShowTitleScreen();
  void CloseTitleScreen();
  void ShowEndingScreen();
  void CloseEndingScreen();
  // HelpQuit, HelpIndex or HelpOnHelp on the help file at helpFile.
  void ShowHelp(int command, const std::string& helpFile);
  // What the steps wait for: a question with Yes and No, a notice with OK, the name
  // dialog. Each is modal and sends its answer when it closes.
  void OpenQuestion(program::Question question, const std::string& text, const std::string& title);
  void OpenNotice(const std::string& text, const std::string& title);
  void OpenNameDialog(const std::string& prompt, const std::string& title, const std::string& preset);

  conversation::LocalTime LocalNow() override;
  // The folders with their trailing separator, in the file system's bytes: the one of
  // the partner list and the knowledge files, and the one of the pictures and sounds.
  std::string DataDirectory();
  std::string ResourceDirectory();

 private:
  void ShowOutput(const program::Output& output);
  void Await(const program::Wait& wait);
  // The dialog closes; it is deleted once its handlers are done.
  void Retire(std::unique_ptr<QDialog> dialog);
  void SendLine();
  // The window a message box belongs to: the main window while it is shown.
  QWidget* DialogParent();
  // The folders with their trailing separator, for Qt's file functions.
  QString DataFolder() const;
  QString ResourceFolder() const;
  // A message box with the exclamation icon and OK, over parent.
  void ShowWarning(QWidget* parent, const QString& text, const QString& title);
  // A dialog a menu command or a partner window button opened: it is dismissed
  // unanswered when the run ends, if it is still open then.
  QDialog* KeepCommandDialog(QDialog* dialog);
  void DismissCommandDialogs();
  // The partner from the file at path under name, into namelist.dat and the window.
  void AddChosenPartner(PartnerWindow& window, const QString& path, const QString& name);
  // The entry at index taken off namelist.dat and the window.
  void RemoveChosenPartner(PartnerWindow& window, int index);
  // True while window is the partner window the program waits on.
  bool IsOpenPartnerWindow(const QPointer<PartnerWindow>& window) const;
  PartnerWindow& PartnerWindowMade();
  // A menu's help command on the program's help file.
  void ShowHelpOf(int command);

  QString dataFolder_;
  QString resourceFolder_;
  QPixmap icon_;
  SoundPlayer sound_;
  // What the program told of the conversation under way, for saving it and for help.
  std::string partnerName_;
  std::string userName_;
  std::optional<conversation::LocalTime> conversationStart_;
  std::string helpFile_ = "pecha01.hlp";
  std::vector<program::PartnerEntry> partners_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<StatusWindow> status_;
  std::unique_ptr<PartnerWindow> partner_;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<HelpViewer> help_;
  LearntWindow* learnt_ = nullptr;
  std::unique_ptr<PictureScreen> title_;
  std::unique_ptr<PictureScreen> ending_;
  std::unique_ptr<QDialog> dialog_;
  std::vector<QPointer<QDialog>> commandDialogs_;
  // Windows closed from inside their own handlers, deleted when the loop comes back.
  std::vector<std::unique_ptr<QWidget>> retired_;
  QObject reaper_;
  // The time of a Time wait.
  QTimer timer_;
};

}  // namespace pecharin::ui
