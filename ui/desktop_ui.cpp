// SPDX-License-Identifier: MIT
#include "ui/desktop_ui.h"

#include "knowledge/partner_list.h"
#include "program/conversation_record.h"
#include "program/partner_list_edit.h"
#include "ui/accessibility.h"
#include "ui/add_partner.h"
#include "ui/conversation_saving.h"
#include "ui/dense_pictures.h"
#include "ui/placement.h"
#include "ui/program_icon.h"
#include "ui/qt_text.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace pecharin::ui {

namespace {

// The characters of the user's name that the program keeps.
constexpr int NameChars = 4;

// The question's answer; Enter gives defaultYes, Escape いいえ.
bool AskYesNoOver(QWidget* parent, const QString& text, const QString& title, bool defaultYes = true) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent, MessageBoxFlags());
  box.setTextFormat(Qt::PlainText);
  RefuseMinimizing(box);
  QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  box.setDefaultButton(defaultYes ? yes : no);
  box.setEscapeButton(no);
  DescribeMessageBox(box);
  box.exec();
  return box.clickedButton() == yes;
}

void NoticeOver(QWidget* parent, const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent, MessageBoxFlags());
  box.setTextFormat(Qt::PlainText);
  RefuseMinimizing(box);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  DescribeMessageBox(box);
  box.exec();
}

// Why a partner could not be added or taken off the list.
QString PartnerEditFailure(program::PartnerEdit result) {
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

DesktopUi::DesktopUi(const QString& dataFolder, const QString& resourceFolder)
    : dataFolder_(dataFolder), resourceFolder_(resourceFolder.isEmpty() ? dataFolder : resourceFolder) {
  clock_.start();
  InstallAccessibleReading();
  icon_ =
      LoadPictureFor(QDir(resourceFolder_).filePath(QStringLiteral("icon.png")), qApp->devicePixelRatio());
  QApplication::setWindowIcon(ProgramIcon(resourceFolder_));

  main_ = std::make_unique<MainWindow>();
  main_->onAbout = [this] { OpenAboutBox(); };
  main_->onCopy = [this] { CopyLog(); };
  main_->onSave = [this] { SaveConversation(); };
  askSavePath = [this](const QString& proposedPath) { return AskSavePath(DialogParent(), proposedPath); };
  main_->onLearnt = [this] { OpenLearntWindow(); };
  chooseKnowledgeFile = [](QWidget& parent) { return ChooseKnowledgeFile(parent); };
  askPartnerName = [](QWidget& parent, const QString& preset) { return AskPartnerName(parent, preset); };
  main_->onHelpIndex = [this] { ShowHelpOf(program::HelpIndex); };
  main_->onHelpOnHelp = [this] { ShowHelpOf(program::HelpOnHelp); };
  main_->onClosing = [this] {
    if (program_ != nullptr) program_->CloseApplication();
  };
  main_->Input().onLineEntered = [this] { EndWait(); };
  onEnd = [](int status) { std::exit(status); };
}

DesktopUi::~DesktopUi() = default;

void DesktopUi::DestroyWindows() {
  title_.reset();
  ending_.reset();
  partner_.reset();
  about_.reset();
  help_.reset();
  status_.reset();
  main_.reset();
  sound_.Release();
}

void DesktopUi::OpenAboutBox() {
  if (!about_)
    about_ = std::make_unique<AboutBox>(*main_, icon_, [this] {
      if (program_ != nullptr) sound_.PlayClickSound(program_->ResourceDir(), program_->Random());
    });
  about_->Open();
}

void DesktopUi::CopyLog() { CopyLogToClipboard(main_->LogLines(), *this); }

void DesktopUi::SaveConversation() {
  std::string partner;
  std::string user;
  conversation::LocalTime start = LocalNow();
  if (program_ != nullptr && !program_->PartnerName().empty()) {
    partner = program_->PartnerName();
    user = program_->UserName();
    start = program_->ConversationStart();
  }
  const QString proposed =
      QDir(SaveFolder())
          .filePath(QString::fromStdString(program::ConversationRecordFileName(partner, start)));
  const QString path = askSavePath ? askSavePath(proposed) : QString();
  if (path.isEmpty()) return;
  const QByteArray text =
      SavedConversationText(program::ConversationRecordHeader(partner, user, start), main_->LogLines());
  if (!WriteSavedConversation(path, text)) {
    ShowWarning(SaveConversationFailedText(path), QStringLiteral("会話の保存"));
  }
}

std::string DesktopUi::ReadInputBox() {
  const QString typed = main_->ReadInputBox();
  if (program_ != nullptr) program_->RememberTypedLine(typed.toStdString());
  return FromQString(typed);
}
void DesktopUi::AttachProgram(program::Program& program) {
  program_ = &program;
  learntSource = [&program] { return program.LearntSoFar(); };
  forgetLearnt = [&program](const conversation::LearntLine& line) { return program.ForgetLearnt(line); };
}

void DesktopUi::OpenLearntWindow() {
  if (learnt_ != nullptr) return;
  LearntWindow window(main_.get(), learntSource, forgetLearnt);
  learnt_ = &window;
  window.exec();
  learnt_ = nullptr;
  main_->Input().setFocus(Qt::OtherFocusReason);
}

void DesktopUi::AddPartnerFromWindow() {
  if (!partner_ || !chooseKnowledgeFile || !askPartnerName) return;
  const QString path = chooseKnowledgeFile(*partner_);
  if (path.isEmpty()) return;
  const std::optional<QString> name = askPartnerName(*partner_, QFileInfo(path).completeBaseName());
  if (!name) return;
  const program::AddedPartner added =
      program::AddPartner(ProgramDirectory(), QFile::encodeName(path).toStdString(), name->toStdString());
  if (added.result != program::PartnerEdit::Done) {
    NoticeOver(partner_.get(), PartnerEditFailure(added.result), QStringLiteral("相手の追加"));
    return;
  }
  partner_->AddEntry(added.entry);
  partner_->SelectEntry(partner_->EntryCount() - 1);
}

void DesktopUi::RemovePartnerFromWindow(int index) {
  if (!partner_) return;
  const std::string entry = partner_->EntryText(index);
  const QString question = QStringLiteral("%1を一覧から外しますか？\n知識ファイル %2 は消さずに残します。")
                               .arg(ToQString(knowledge::EntryPartnerName(entry)).trimmed(),
                                    ToQString(knowledge::EntryFileName(entry)));
  // A removal is done only when asked for: Enter keeps the partner.
  if (!AskYesNoOver(partner_.get(), question, QStringLiteral("相手を外す"), false)) return;
  const program::PartnerEdit result = program::RemovePartner(ProgramDirectory(), index, entry);
  if (result != program::PartnerEdit::Done) {
    NoticeOver(partner_.get(), PartnerEditFailure(result), QStringLiteral("相手を外す"));
    return;
  }
  partner_->RemoveEntry(index);
}

void DesktopUi::ClearInputBox() { main_->ClearInputBox(); }

void DesktopUi::ShowReply(const std::string& text) { main_->ShowReply(ToQString(text)); }

void DesktopUi::AppendLogLine(const std::string& speaker, const std::string& text) {
  main_->AppendLogLine(ToQString(conversation::MakeLogLine(speaker, text)));
}

void DesktopUi::ClearLog() { main_->ClearLog(); }

void DesktopUi::SetPartnerCaption(const std::string& text) { main_->SetPartnerCaption(ToQString(text)); }

void DesktopUi::ProcessPendingEvents() {
  // Typing that came after the last Enter goes first; it may hold the next Enter.
  main_->Input().ReplayDeferredInput();
  if (WaitDone()) return;
  // Blocks until something happens, so a wait that calls this in a loop uses no CPU.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void DesktopUi::ShowStatus(const std::string& text) {
  if (!status_) status_ = std::make_unique<StatusWindow>();
  status_->ShowText(ToQString(text));
}

void DesktopUi::HideStatus() {
  if (status_) status_->hide();
}

PartnerWindow& DesktopUi::PartnerWindowMade() {
  if (!partner_) {
    partner_ = std::make_unique<PartnerWindow>();
    partner_->onWaitOver = [this] { EndWait(); };
    partner_->onAddPartner = [this] { AddPartnerFromWindow(); };
    partner_->onRemovePartner = [this](int index) { RemovePartnerFromWindow(index); };
  }
  return *partner_;
}

void DesktopUi::AddPartnerEntry(const std::string& entry) { PartnerWindowMade().AddEntry(entry); }

void DesktopUi::ShowPartnerWindow() {
  PartnerWindow& window = PartnerWindowMade();
  CenterOnScreen(window);
  window.show();
  window.raise();
  window.activateWindow();
}

void DesktopUi::SelectPartnerEntry(int index) { PartnerWindowMade().SelectEntry(index); }

int DesktopUi::SelectedPartnerIndex() { return partner_ ? partner_->SelectedIndex() : -1; }

std::string DesktopUi::PartnerEntryText(int index) {
  return partner_ ? partner_->EntryText(index) : std::string();
}

void DesktopUi::ClosePartnerWindow() { partner_.reset(); }

QWidget* DesktopUi::DialogParent() { return main_->isVisible() ? main_.get() : nullptr; }

bool DesktopUi::AskYesNo(const std::string& text, const std::string& title) {
  return AskYesNoOver(DialogParent(), ToQString(text), ToQString(title));
}

void DesktopUi::ShowNotice(const std::string& text, const std::string& title) {
  ShowWarning(ToQString(text), ToQString(title));
}

void DesktopUi::ShowWarning(const QString& text, const QString& title) {
  NoticeOver(DialogParent(), text, title);
}

std::string DesktopUi::AskText(const std::string& prompt, const std::string& title,
                               const std::string& preset) {
  QInputDialog dialog(DialogParent(), MessageBoxFlags());
  dialog.setObjectName(QStringLiteral("NameDialog"));
  RefuseMinimizing(dialog);
  dialog.setWindowTitle(ToQString(title));
  dialog.setLabelText(ToQString(prompt));
  dialog.setTextValue(ToQString(preset));
  // The name is cut to four characters anyway; the field takes no more than are kept.
  if (auto* field = dialog.findChild<QLineEdit*>()) field->setMaxLength(NameChars);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("キャンセル"));
  // A fixed dialog frame, as the message boxes have; sizeHint lays the dialog out first.
  dialog.sizeHint();
  if (dialog.layout() != nullptr) dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
  DescribeNameDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::string();
  return FromQString(dialog.textValue());
}

conversation::LocalTime DesktopUi::LocalNow() {
  const QDateTime now = QDateTime::currentDateTime();
  return conversation::LocalTime{now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                                 now.time().minute()};
}

double DesktopUi::ElapsedSeconds() { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

void DesktopUi::CenterMainWindow() { CenterOnScreen(*main_); }

void DesktopUi::ShowMainWindow() {
  main_->show();
  main_->raise();
  main_->activateWindow();
  main_->Input().setFocus(Qt::OtherFocusReason);
}

void DesktopUi::HideMainWindow() {
  main_->Input().DropDeferredInput();
  main_->hide();
}

void DesktopUi::ShowTitleScreen() {
  title_.reset(MakeTitleScreen(ResourceFolder()));
  title_->show();
  screenShown_.start();
}

void DesktopUi::CloseTitleScreen() { title_.reset(); }

void DesktopUi::ShowEndingScreen() {
  ending_.reset(MakeEndingScreen(ResourceFolder()));
  ending_->show();
  screenShown_.start();
}

void DesktopUi::CloseEndingScreen() { ending_.reset(); }

void DesktopUi::PlayWave(const std::string& path) { sound_.PlayWave(path); }

void DesktopUi::ShowHelpOf(int command) {
  ShowHelp(command, program_ != nullptr ? program_->HelpFilePath() : std::string("pecha01.hlp"));
}

void DesktopUi::ShowHelp(int command, const std::string& helpFile) {
  // Quitting help that was never opened has nothing to close.
  if (command == program::HelpQuit && !help_) return;
  if (!help_) help_ = std::make_unique<HelpViewer>();
  ui::ShowHelp(*help_, command, QFile::decodeName(QByteArray::fromStdString(helpFile)));
}

void DesktopUi::ScreenWait(double seconds) {
  // The wait counts from the moment the screen was shown, before its sound started.
  double remaining = seconds;
  if (screenShown_.isValid()) remaining -= static_cast<double>(screenShown_.elapsed()) / 1000.0;
  screenShown_.invalidate();
  if (remaining <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(remaining * 1000.0 + 0.5), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

std::uint64_t DesktopUi::RandomSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::string DesktopUi::ProgramDirectory() { return QFile::encodeName(AppFolder()).toStdString(); }

std::string DesktopUi::ResourceDirectory() { return QFile::encodeName(ResourceFolder()).toStdString(); }

QString DesktopUi::AppFolder() const {
  return dataFolder_.endsWith(QLatin1Char('/')) ? dataFolder_ : dataFolder_ + QLatin1Char('/');
}

QString DesktopUi::ResourceFolder() const {
  return resourceFolder_.endsWith(QLatin1Char('/')) ? resourceFolder_ : resourceFolder_ + QLatin1Char('/');
}

void DesktopUi::EndProgram(int status) {
  DestroyWindows();
  std::fflush(nullptr);
  if (onEnd) onEnd(status);
  std::exit(status);
}

}  // namespace pecharin::ui
