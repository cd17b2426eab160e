// SPDX-License-Identifier: MIT
#include "ui/desktop_ui.h"

#include "conversation/log_line.h"
#include "program/conversation_record.h"
#include "program/partner_list_edit.h"
#include "program/session.h"
#include "text/names.h"
#include "ui/accessibility.h"
#include "ui/add_partner.h"
#include "ui/conversation_saving.h"
#include "ui/dense_pictures.h"
#include "ui/placement.h"
#include "ui/program_icon.h"
#include "ui/qt_text.h"

#include <utility>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace pecharin::ui {

namespace {

// A question with はい and いいえ over parent, opened without waiting; answered gets
// the answer when it closes. Enter gives defaultYes, Escape いいえ.
QMessageBox* OpenYesNoOver(QWidget* parent, const QString& text, const QString& title, bool defaultYes,
                           std::function<void(bool yes)> answered) {
  // Nobody holds this box by a smart pointer: it deletes itself on closing, or goes with its
  // parent. A caller that keeps it needs a QPointer.
  auto* box =
      new QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, parent, MessageBoxFlags());
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The question can contain a partner's name and file name; as plain text, a "<b>" in them is
  // shown and not taken for markup.
  box->setTextFormat(Qt::PlainText);
  RefuseMinimizing(*box);
  QPushButton* yes = box->addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box->addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  box->setDefaultButton(defaultYes ? yes : no);
  // Closing the box from its frame counts as Escape, so that too gives いいえ.
  box->setEscapeButton(no);
  DescribeMessageBox(*box);
  // The box is also the context of the connection, so the handler goes with it. Whatever button
  // other than はい ended the box, the answer is false.
  QObject::connect(box, &QDialog::finished, box,
                   [box, yes, answered = std::move(answered)] { answered(box->clickedButton() == yes); });
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  return box;
}

// A notice with the exclamation icon and OK over parent, opened without waiting.
QMessageBox* OpenNoticeOver(QWidget* parent, const QString& text, const QString& title) {
  auto* box =
      new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent, MessageBoxFlags());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  RefuseMinimizing(*box);
  // The single button is both default and escape button, so Enter, Escape and the frame's close
  // all end the notice the same way.
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  DescribeMessageBox(*box);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  return box;
}

// Why a partner could not be added or taken off the list.
QString PartnerEditFailure(program::PartnerEdit result) {
  // There is no default label, so a compiler can warn when a new result has no text. Done gives an
  // empty string; the callers test for it before they ask for a text.
  switch (result) {
    case program::PartnerEdit::Done:
      break;
    case program::PartnerEdit::SourceUnreadable:
      return QStringLiteral("選んだファイルが読めません");
    case program::PartnerEdit::SourceTooLarge:
      return QStringLiteral("選んだファイルは知識ファイルには大きすぎます（16 MB まで）");
    case program::PartnerEdit::CopyFailed:
      return QStringLiteral("知識ファイルをデータフォルダにコピーできませんでした");
    case program::PartnerEdit::ListUnreadable:
      return QStringLiteral("namelist.dat が読めません");
    case program::PartnerEdit::ListNotWritten:
      return QStringLiteral("namelist.dat に書き込めませんでした");
    case program::PartnerEdit::NotFound:
      return QStringLiteral("この相手は namelist.dat にもうありません");
  }
  return QString();
}

}  // namespace

// An empty resourceFolder means that pictures and other resources lie beside the partner data.
DesktopUi::DesktopUi(const QString& dataFolder, const QString& resourceFolder)
    : dataFolder_(dataFolder), resourceFolder_(resourceFolder.isEmpty() ? dataFolder : resourceFolder) {
  InstallAccessibleReading();
  // qApp is used here, so the QApplication must exist before this object is made.
  icon_ =
      LoadPictureFor(QDir(resourceFolder_).filePath(QStringLiteral("icon.png")), qApp->devicePixelRatio());
  QApplication::setWindowIcon(ProgramIcon(resourceFolder_));

  main_ = std::make_unique<MainWindow>();
  main_->onAbout = [this] { OpenAboutBox(); };
  main_->onCopy = [this] { CopyLog(); };
  main_->onSave = [this] { SaveConversation(); };
  // The path, the knowledge file and the partner's name are asked through function members. The
  // commands test them first and do nothing when one is empty. The dialogs opened here go through
  // KeepCommandDialog, so that the end of the program can dismiss them.
  askSavePath = [this](const QString& proposedPath, std::function<void(const QString&)> chosen) {
    KeepCommandDialog(OpenSavePathDialog(DialogParent(), proposedPath, std::move(chosen)));
  };
  main_->onLearnt = [this] { OpenLearntWindow(); };
  chooseKnowledgeFile = [this](QWidget& parent, std::function<void(const QString&)> chosen) {
    KeepCommandDialog(OpenKnowledgeFileDialog(parent, std::move(chosen)));
  };
  askPartnerName = [this](QWidget& parent, const QString& preset,
                          std::function<void(const std::optional<QString>&)> named) {
    KeepCommandDialog(OpenPartnerNameDialog(parent, preset, std::move(named)));
  };
  main_->onHelpIndex = [this] { ShowHelpOf(HelpIndex); };
  main_->onHelpOnHelp = [this] { ShowHelpOf(HelpOnHelp); };
  main_->onClosing = [this] { Send(program::WindowClosed{}); };
  main_->Input().onLineEntered = [this] { SendLine(); };
  // A placeholder until Run puts the program in: calling an empty std::function would throw.
  handle = [](const program::Event&) { return program::Step{}; };
  onEnd = [](int status) { QCoreApplication::exit(status); };
  // One timed wait gives one Continued; the next starts only when a step asks for it.
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  // reaper_ serves as the context object of the connections and zero timers that use this: once it
  // is destroyed, Qt no longer calls them.
  QObject::connect(&timer_, &QTimer::timeout, &reaper_, [this] { Send(program::Continued{}); });
}

DesktopUi::~DesktopUi() {
  // The program may be gone already: nothing is sent from here on.
  handle = [](const program::Event&) { return program::Step{}; };
  // The order below matters. The dialogs in dialog_ and retired_ may be children of main_, which
  // would delete them along with itself; their unique_ptrs would then delete them a second time.
  // So they go before the windows, and main_ goes last of these.
  timer_.stop();
  DismissCommandDialogs();
  dialog_.reset();
  retired_.clear();
  title_.reset();
  ending_.reset();
  partner_.reset();
  about_.reset();
  help_.reset();
  status_.reset();
  main_.reset();
  sound_.Release();
}

void DesktopUi::Run(program::Program& program) {
  // The program is held by reference and must live as long as events can arrive. handle is set
  // before the first step is shown, so a window opened by that step already reaches the program.
  handle = [&program](const program::Event& event) { return program.Handle(event); };
  Show(program.Start());
}

// By the time this returns, the step has been carried out: windows may have closed and a new
// dialog may be open. Handlers therefore take what they need from their dialog before they call
// it.
program::Step DesktopUi::Send(const program::Event& event) {
  program::Step step = handle(event);
  Show(step);
  return step;
}

void DesktopUi::Show(const program::Step& step) {
  // Outputs are carried out in their order and the wait comes last, so a dialog it opens appears
  // over the windows as the outputs left them.
  for (const program::Output& output : step.shown) ShowOutput(output);
  Await(step.wait);
}

void DesktopUi::ShowOutput(const program::Output& output) {
  using Kind = program::Output::Kind;
  switch (output.kind) {
    case Kind::CenterMainWindow:
      CenterMainWindow();
      break;
    case Kind::ShowMainWindow:
      ShowMainWindow();
      break;
    case Kind::HideMainWindow:
      HideMainWindow();
      break;
    case Kind::TitleScreen:
      ShowTitleScreen();
      break;
    case Kind::CloseTitleScreen:
      CloseTitleScreen();
      break;
    case Kind::EndingScreen:
      ShowEndingScreen();
      break;
    case Kind::CloseEndingScreen:
      CloseEndingScreen();
      break;
    case Kind::PlayWave:
      sound_.PlayWave(output.text);
      break;
    case Kind::QuitHelp:
      // For this kind the text is the name of the help file.
      ShowHelp(HelpQuit, output.text);
      break;
    case Kind::ClearLog:
      ClearLog();
      break;
    case Kind::Caption:
      SetPartnerCaption(output.text);
      break;
    case Kind::LogLine:
      AppendLogLine(output.speaker, output.text);
      break;
    case Kind::Reply:
      ShowReply(output.text);
      break;
    case Kind::Status:
      ShowStatus(output.text);
      break;
    case Kind::HideStatus:
      HideStatus();
      break;
    case Kind::ClosePartnerWindow:
      ClosePartnerWindow();
      break;
    case Kind::ConversationBegins:
      // Kept for the menu commands, which come at any later time: the names and the start go into
      // a saved conversation, the help file into the help commands. In this output speaker is the
      // partner's name and text the user's.
      partnerName_ = output.speaker;
      userName_ = output.text;
      conversationStart_ = output.start;
      helpFile_ = output.helpFile;
      break;
    case Kind::LearntBeforeSaving:
      // The window of what was learnt lists it whenever the user asks.
      break;
  }
}

void DesktopUi::Await(const program::Wait& wait) {
  using Kind = program::Wait::Kind;
  // Same leaves a running timer and an open dialog untouched, so an event on the side does not cut
  // short what the program is waiting for.
  if (wait.kind == Kind::Same) return;
  // A new wait replaces the one before, which the program no longer answers.
  timer_.stop();
  // The dialog's own handler has emptied dialog_ already when it was answered. What is found here
  // was overtaken by another event, such as the main window closing, and goes without an answer.
  if (dialog_) Retire(std::move(dialog_));
  switch (wait.kind) {
    case Kind::Time:
      // Adding 0.5 rounds to the nearest millisecond, where the cast alone cuts off: 0.0296 s
      // gives 29.6 + 0.5 = 30.1, so 30 and not 29.
      timer_.start(static_cast<int>(wait.seconds * 1000.0 + 0.5));
      break;
    case Kind::Notice:
      OpenNotice(wait.text, wait.title);
      break;
    case Kind::Name:
      OpenNameDialog(wait.text, wait.title, wait.preset);
      break;
    case Kind::Partner:
      ShowPartnerWindow(wait.partners);
      break;
    case Kind::Question:
      OpenQuestion(wait.question, wait.text, wait.title);
      break;
    // Nothing to open: the input box of the main window sends the line through SendLine.
    case Kind::Line:
      break;
    case Kind::End:
      // What a menu command still asks has nothing left to act on.
      DismissCommandDialogs();
      if (onEnd) onEnd(wait.status);
      break;
    case Kind::Same:
      break;
  }
}

// Takes a dialog out of use while one of its own signals may still be running. It is disconnected
// first, so it can send no further answer, then hidden, and kept in retired_ because deleting it
// now would pull it from under that signal.
void DesktopUi::Retire(std::unique_ptr<QDialog> dialog) {
  dialog->disconnect(&reaper_);
  dialog->hide();
  retired_.push_back(std::move(dialog));
  // The zero timer fires once control is back in the event loop. It empties the whole list, so of
  // several timers set in one handler the later ones may find nothing to do.
  QTimer::singleShot(0, &reaper_, [this] { retired_.clear(); });
}

void DesktopUi::SendLine() {
  // The line as typed, without the line break of Enter, which the box never holds.
  const QString typed = main_->ReadInputBox();
  // The text is copied out before the box is cleared, and the box is cleared before the line is
  // sent, so the step's outputs meet an empty box.
  main_->ClearInputBox();
  Send(program::LineTyped{typed.toStdString()});
}

void DesktopUi::OpenAboutBox() {
  // Made at the first request and kept for the next ones. It is built with a reference to the main
  // window, which is why the destructor drops it before main_.
  if (!about_)
    about_ = std::make_unique<AboutBox>(*main_, icon_, [this] {
      // The sound is drawn from the conversation's own sequence, only when it can play.
      if (SoundAvailable()) Send(program::ClickSoundWanted{});
    });
  about_->Open();
}

void DesktopUi::CopyLog() {
  // The same window that ShowStatus uses; whichever needs it first makes it.
  if (!status_) status_ = std::make_unique<StatusWindow>();
  CopyLogToClipboard(main_->LogLines(), *status_);
}

void DesktopUi::SaveConversation() {
  if (!askSavePath) return;
  // Fixed when the command is chosen and captured below, so the proposed file name and the header
  // agree on the time however long the dialog stays open. Before a conversation has begun, the
  // present time stands in.
  const conversation::LocalTime start = conversationStart_.value_or(LocalNow());
  const QString proposed =
      QDir(SaveFolder())
          .filePath(QString::fromStdString(program::ConversationRecordFileName(partnerName_, start)));
  askSavePath(proposed, [this, start](const QString& path) {
    if (path.isEmpty()) return;
    // The log is read when the path arrives, so lines added while the dialog was open are saved
    // too.
    const QByteArray text = SavedConversationText(
        program::ConversationRecordHeader(partnerName_, userName_, start), main_->LogLines());
    if (!WriteSavedConversation(path, text)) {
      ShowWarning(DialogParent(), SaveConversationFailedText(path), QStringLiteral("会話の保存"));
    }
  });
}

void DesktopUi::OpenLearntWindow() {
  // One window at a time: the command does nothing while it is open.
  if (learnt_ != nullptr) return;
  // Both functions call handle directly and not Send: they take the one field they need from the
  // step and carry out neither its outputs nor its wait.
  const LearntWindow::Source source = [this] { return handle(program::LearntAsked{}).learnt; };
  const LearntWindow::Forget forget = [this](const conversation::LearntLine& line) {
    return handle(program::ForgetAsked{line}).forgotten;
  };
  // A child of the main window: it goes with it, whenever that is.
  learnt_ = new LearntWindow(main_.get(), source, forget);
  learnt_->setAttribute(Qt::WA_DeleteOnClose);
  learnt_->setWindowModality(Qt::ApplicationModal);
  // learnt_ is a plain pointer to a window that deletes itself, so it must be cleared here or the
  // command would stay blocked by a dangling pointer.
  QObject::connect(learnt_, &QObject::destroyed, &reaper_, [this] {
    learnt_ = nullptr;
    // When the destructor resets main_, the unique_ptr is already null while the main window
    // deletes this child, so the test keeps focus from being set in a window being torn down.
    if (main_) main_->Input().setFocus(Qt::OtherFocusReason);
  });
  learnt_->show();
}

// Two tests are needed. The QPointer turns null once the window is deleted, but a closed window
// lives on in retired_ for a moment; comparing with partner_ rules that one out.
bool DesktopUi::IsOpenPartnerWindow(const QPointer<PartnerWindow>& window) const {
  return !window.isNull() && window.data() == partner_.get();
}

void DesktopUi::AddPartnerFromWindow() {
  // Adding runs in three stages: choose the file, ask the name, then AddChosenPartner. The dialogs
  // do not block, so the partner window can close between stages, and each later stage checks it
  // again before going on.
  if (!partner_ || !chooseKnowledgeFile || !askPartnerName) return;
  QPointer<PartnerWindow> window = partner_.get();
  chooseKnowledgeFile(*window, [this, window](const QString& path) {
    if (path.isEmpty() || !IsOpenPartnerWindow(window)) return;
    // The preset drops only the last extension: "neko.v2.dat" proposes "neko.v2".
    askPartnerName(*window, QFileInfo(path).completeBaseName(),
                   [this, window, path](const std::optional<QString>& name) {
                     if (!name || !IsOpenPartnerWindow(window)) return;
                     AddChosenPartner(*window, path, *name);
                   });
  });
}

void DesktopUi::AddChosenPartner(PartnerWindow& window, const QString& path, const QString& name) {
  // The data folder is changed first. Only after Done do the list here, the window and the program
  // follow, so a failure leaves them as they were.
  const program::AddedPartner added =
      program::AddPartner(DataDirectory(), QFile::encodeName(path).toStdString(), name.toStdString());
  if (added.result != program::PartnerEdit::Done) {
    ShowWarning(&window, PartnerEditFailure(added.result), QStringLiteral("相手の追加"));
    return;
  }
  const program::PartnerEntry& partner = added.partner;
  // partners_ and the window's entries must stay in the same order, because an index from the
  // window is used to look up partners_. The new partner goes to the end of both: with four
  // entries after adding, index 3 is selected.
  partners_.push_back(partner);
  window.AddEntry(partner);
  window.SelectEntry(window.EntryCount() - 1);
  Send(program::PartnerAdded{partner});
}

void DesktopUi::RemovePartnerFromWindow(int index) {
  // An index outside the list, negative ones included, is ignored.
  if (!partner_ || index < 0 || static_cast<std::size_t>(index) >= partners_.size()) return;
  QPointer<PartnerWindow> window = partner_.get();
  // This reference serves only to build the question. The answer handler captures the index
  // instead, since partners_ may change while the box is open and the reference would dangle.
  const program::PartnerEntry& partner = partners_[static_cast<std::size_t>(index)];
  // The two-argument arg fills both markers in one pass, so a "%2" within a partner's name stays
  // as it is.
  const QString question = QStringLiteral("%1を一覧から外しますか？\n知識ファイル %2 は消さずに残します。")
                               .arg(ToQString(partner.name).trimmed(), ToQString(partner.fileName));
  // A removal is done only when asked for: Enter keeps the partner.
  KeepCommandDialog(
      OpenYesNoOver(window, question, QStringLiteral("相手を外す"), false, [this, window, index](bool yes) {
        if (yes && IsOpenPartnerWindow(window)) RemoveChosenPartner(*window, index);
      }));
}

void DesktopUi::RemoveChosenPartner(PartnerWindow& window, int index) {
  // Checked again, because the list may have become shorter while the question was open.
  if (static_cast<std::size_t>(index) >= partners_.size()) return;
  const program::PartnerEntry partner = partners_[static_cast<std::size_t>(index)];
  // Both the place in the list and the entry expected there are handed over; a result of NotFound
  // gets its own message.
  const program::PartnerEdit result = program::RemovePartner(DataDirectory(), index, partner);
  if (result != program::PartnerEdit::Done) {
    ShowWarning(&window, PartnerEditFailure(result), QStringLiteral("相手を外す"));
    return;
  }
  // The same index is taken out in three places: here, in the window and, by the event, in the
  // program. With A, B, C and index 1, A and C remain at 0 and 1, so later indexes still mean the
  // same partner.
  partners_.erase(partners_.begin() + index);
  window.RemoveEntry(index);
  Send(program::PartnerRemoved{index});
}

void DesktopUi::ShowReply(const std::string& text) { main_->ShowReply(ToQString(text)); }

void DesktopUi::AppendLogLine(const std::string& speaker, const std::string& text) {
  main_->AppendLogLine(ToQString(conversation::MakeLogLine(speaker, text)));
}

void DesktopUi::ClearLog() { main_->ClearLog(); }

void DesktopUi::SetPartnerCaption(const std::string& text) { main_->SetPartnerCaption(ToQString(text)); }

void DesktopUi::ShowStatus(const std::string& text) {
  if (!status_) status_ = std::make_unique<StatusWindow>();
  status_->ShowText(ToQString(text));
}

void DesktopUi::HideStatus() {
  // Only hidden, so the next status text reuses the window; when none was made there is nothing to
  // do.
  if (status_) status_->hide();
}

PartnerWindow& DesktopUi::PartnerWindowMade() {
  // The callbacks are set once, when the window is made; later calls return the same window until
  // ClosePartnerWindow gives it up.
  if (!partner_) {
    partner_ = std::make_unique<PartnerWindow>();
    partner_->onWaitOver = [this] {
      // Dismissed from its frame, the window is confirmed with nothing selected.
      Send(program::PartnerChosen{partner_->SelectedIndex()});
    };
    partner_->onAddPartner = [this] { AddPartnerFromWindow(); };
    partner_->onRemovePartner = [this](int index) { RemovePartnerFromWindow(index); };
  }
  return *partner_;
}

void DesktopUi::ShowPartnerWindow(const std::vector<program::PartnerEntry>& partners) {
  PartnerWindow& window = PartnerWindowMade();
  // A copy, for the add and remove commands to work on. The entries are appended to the window, so
  // an earlier partner window has to be closed before this is called.
  partners_ = partners;
  for (const program::PartnerEntry& partner : partners) window.AddEntry(partner);
  CenterOnScreen(window);
  window.show();
  window.raise();
  window.activateWindow();
  window.SelectEntry(0);
}

void DesktopUi::ClosePartnerWindow() {
  if (!partner_) return;
  // Its own button may have closed it: it goes once that handler is done.
  partner_->hide();
  // Moving it out leaves partner_ null at once: IsOpenPartnerWindow is false from here on, and
  // answers still under way for this window are dropped.
  retired_.push_back(std::move(partner_));
  QTimer::singleShot(0, &reaper_, [this] { retired_.clear(); });
  // With the list empty, a late removal finds no valid index.
  partners_.clear();
}

// While the main window is hidden, dialogs get no parent and stand on their own, not tied to a
// window the user cannot see.
QWidget* DesktopUi::DialogParent() { return main_->isVisible() ? main_.get() : nullptr; }

void DesktopUi::OpenQuestion(program::Question question, const std::string& text, const std::string& title) {
  // Unlike the boxes of menu commands, this one belongs to dialog_ and is not set to delete itself
  // on closing, as it would then have two owners.
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, ToQString(title), ToQString(text),
                                           QMessageBox::NoButton, DialogParent(), MessageBoxFlags());
  box->setTextFormat(Qt::PlainText);
  RefuseMinimizing(*box);
  QPushButton* yes = box->addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box->addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  box->setDefaultButton(yes);
  box->setEscapeButton(no);
  DescribeMessageBox(*box);
  box->setWindowModality(Qt::ApplicationModal);
  QMessageBox* shown = box.get();
  // The answer is read while the box is still in place, then the box is retired, then the event is
  // sent. dialog_ has to be free before Send, because the next step may put a new dialog in it.
  QObject::connect(shown, &QDialog::finished, &reaper_, [this, shown, yes, question] {
    const bool answer = shown->clickedButton() == yes;
    Retire(std::move(dialog_));
    Send(program::Answered{question, answer});
  });
  dialog_ = std::move(box);
  shown->show();
}

void DesktopUi::OpenNotice(const std::string& text, const std::string& title) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, ToQString(title), ToQString(text),
                                           QMessageBox::NoButton, DialogParent(), MessageBoxFlags());
  box->setTextFormat(Qt::PlainText);
  RefuseMinimizing(*box);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  DescribeMessageBox(*box);
  box->setWindowModality(Qt::ApplicationModal);
  QMessageBox* shown = box.get();
  // However the notice is closed, it sends Continued, the same event as the end of a timed wait.
  QObject::connect(shown, &QDialog::finished, &reaper_, [this] {
    Retire(std::move(dialog_));
    Send(program::Continued{});
  });
  dialog_ = std::move(box);
  shown->show();
}

void DesktopUi::OpenNameDialog(const std::string& prompt, const std::string& title,
                               const std::string& preset) {
  auto dialog = std::make_unique<QInputDialog>(DialogParent(), MessageBoxFlags());
  dialog->setObjectName(QStringLiteral("NameDialog"));
  RefuseMinimizing(*dialog);
  dialog->setWindowTitle(ToQString(title));
  dialog->setLabelText(ToQString(prompt));
  // Set before the field's length is limited: setMaxLength also cuts text already in the field, so
  // a longer preset is shortened along with what is typed.
  dialog->setTextValue(ToQString(preset));
  // The name is cut to four characters anyway; the field takes no more than are kept.
  if (auto* field = dialog->findChild<QLineEdit*>()) field->setMaxLength(static_cast<int>(text::NameChars));
  dialog->setOkButtonText(QStringLiteral("OK"));
  dialog->setCancelButtonText(QStringLiteral("キャンセル"));
  // A fixed dialog frame, as the message boxes have; sizeHint lays the dialog out first.
  dialog->sizeHint();
  // The constraint belongs to the layout and keeps the window at the size the layout asks for, so
  // the user cannot resize it.
  if (dialog->layout() != nullptr) dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
  DescribeNameDialog(*dialog);
  dialog->setWindowModality(Qt::ApplicationModal);
  QInputDialog* shown = dialog.get();
  // Cancelling sends NameGiven too, so the program is not left waiting. The name is read before
  // the dialog is retired.
  QObject::connect(shown, &QDialog::finished, &reaper_, [this, shown](int result) {
    // Cancelled, the name is "".
    const std::string name = result == QDialog::Accepted ? FromQString(shown->textValue()) : std::string();
    Retire(std::move(dialog_));
    Send(program::NameGiven{name});
  });
  dialog_ = std::move(dialog);
  shown->show();
}

void DesktopUi::ShowWarning(QWidget* parent, const QString& text, const QString& title) {
  KeepCommandDialog(OpenNoticeOver(parent, text, title));
}

// Keeps track of a dialog without owning it: these delete themselves on closing, and the QPointer
// then turns null.
QDialog* DesktopUi::KeepCommandDialog(QDialog* dialog) {
  // The closed ones are gone already; the list stays as short as what is open.
  std::erase_if(commandDialogs_, [](const QPointer<QDialog>& kept) { return kept.isNull(); });
  commandDialogs_.emplace_back(dialog);
  return dialog;
}

void DesktopUi::DismissCommandDialogs() {
  // The list is emptied before the loop, so nothing done to the dialogs can change what is being
  // walked through.
  for (const QPointer<QDialog>& dialog : std::exchange(commandDialogs_, {})) {
    if (dialog.isNull()) continue;
    // Unanswered: nothing it would have done is done. Its window may go first, so it
    // is a window of its own until the loop comes back and deletes it.
    dialog->disconnect();
    dialog->hide();
    dialog->setParent(nullptr);
    // retired_ becomes the owner. Hiding does not set off deletion on close, so the dialog is
    // still there to be handed over.
    retired_.emplace_back(dialog.data());
  }
  // The destructor does not wait for this timer; it clears retired_ itself.
  QTimer::singleShot(0, &reaper_, [this] { retired_.clear(); });
}

conversation::LocalTime DesktopUi::LocalNow() {
  // The clock is read once for all five fields. With separate readings around midnight, the old
  // date could be joined to a time of 0:00.
  const QDateTime now = QDateTime::currentDateTime();
  return conversation::LocalTime{now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                                 now.time().minute()};
}

void DesktopUi::CenterMainWindow() { CenterOnScreen(*main_); }

void DesktopUi::ShowMainWindow() {
  main_->show();
  main_->raise();
  main_->activateWindow();
  main_->Input().setFocus(Qt::OtherFocusReason);
}

void DesktopUi::HideMainWindow() { main_->hide(); }

void DesktopUi::ShowTitleScreen() {
  // A title screen still there is replaced, and so deleted.
  title_.reset(MakeTitleScreen(ResourceFolder()));
  title_->show();
}

void DesktopUi::CloseTitleScreen() { title_.reset(); }

void DesktopUi::ShowEndingScreen() {
  ending_.reset(MakeEndingScreen(ResourceFolder()));
  ending_->show();
}

void DesktopUi::CloseEndingScreen() { ending_.reset(); }

// Help opens for the current conversation's file, which ConversationBegins sets.
void DesktopUi::ShowHelpOf(int command) { ShowHelp(command, helpFile_); }

void DesktopUi::ShowHelp(int command, const std::string& helpFile) {
  // Quitting help that was never opened has nothing to close.
  if (command == HelpQuit && !help_) return;
  if (!help_) help_ = std::make_unique<HelpViewer>();
  // The ui:: is needed: inside this class the plain name finds the member function, which hides
  // the free one. The file name comes as file system bytes and is decoded for Qt.
  ui::ShowHelp(*help_, command, QFile::decodeName(QByteArray::fromStdString(helpFile)));
}

// The program's functions take paths as the bytes the file system uses, not as QString.
std::string DesktopUi::DataDirectory() { return QFile::encodeName(DataFolder()).toStdString(); }

std::string DesktopUi::ResourceDirectory() { return QFile::encodeName(ResourceFolder()).toStdString(); }

// Ends in exactly the slash it needs for a file name to be appended: "/data" becomes "/data/", and
// "/data/" stays as it is.
QString DesktopUi::DataFolder() const {
  return dataFolder_.endsWith(QLatin1Char('/')) ? dataFolder_ : dataFolder_ + QLatin1Char('/');
}

QString DesktopUi::ResourceFolder() const {
  return resourceFolder_.endsWith(QLatin1Char('/')) ? resourceFolder_ : resourceFolder_ + QLatin1Char('/');
}

}  // namespace pecharin::ui
