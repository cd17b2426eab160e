// SPDX-License-Identifier: MIT
#include "ui/services.h"

#include "text/fixed_texts.h"
#include "ui/qt_text.h"

#include <mutex>
#include <utility>

#include <QApplication>
#include <QAudioDevice>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QStringView>
#include <QSysInfo>
#include <QUrl>
#include <QVersionNumber>
#include <QtGlobal>

namespace pecharin::ui {

namespace {

// Joins the program to the desktop's sound, clipboard and help viewer. A wave passes from
// PlayWave, which asks SoundAvailable and checks the file, through the replaceable playFile to
// StartEffect and its one reused QSoundEffect. The source of the output count and the previous
// message handler are shared by the whole process, outside any SoundPlayer.
std::function<int()> AudioOutputCount;

int QtAudioOutputCount() { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

// The warnings Qt Multimedia gives, in no category of its own, when it cannot reach
// the sound server or loses it.
constexpr QStringView MissingSoundServerReports[] = {
    u"PulseAudioService: pa_context_connect() failed",
    u"PulseAudioService: Connection failure",
    u"PulseAudioService: Context terminated",
};

QtMessageHandler MessagesBeforeQuieting = nullptr;

// Compares only the start of the text, so a report with details after it is dropped too; the same
// text at another severity passes.
void PassAllButMissingSoundServer(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg) {
    for (const QStringView report : MissingSoundServerReports) {
      if (message.startsWith(report)) return;
    }
  }
  if (MessagesBeforeQuieting) MessagesBeforeQuieting(type, context, message);
}

}  // namespace

QString KernelVersion() {
  // Text without a leading number parses to a null version, whose parts read as 0, giving "0.00"
  // and so no sound. Release 6.12.3 gives "6.12".
  const QVersionNumber version = QVersionNumber::fromString(QSysInfo::kernelVersion());
  const int major = version.majorVersion();
  const int minor = version.minorVersion();
  return QString::number(major + minor / 100.0, 'f', 2);
}

void SetAudioOutputCountSource(std::function<int()> source) { AudioOutputCount = std::move(source); }

void QuietenMissingSoundServer() {
  static std::once_flag installed;
  // Installed twice, the filter would save itself as the previous handler and call itself without
  // end on the first message it passes.
  std::call_once(installed,
                 [] { MessagesBeforeQuieting = qInstallMessageHandler(PassAllButMissingSoundServer); });
}

bool SoundAvailable() {
  // Kernel 3.0 is refused; 3.1 reads as 3.01 and passes.
  if (KernelVersion().toDouble() <= 3.0) return false;
  const int outputs = AudioOutputCount ? AudioOutputCount() : QtAudioOutputCount();
  return outputs != 0;
}

SoundPlayer::SoundPlayer() {
  playFile = [this](const QString& path) { StartEffect(path); };
  beep = [] { QApplication::beep(); };
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::PlayWave(const std::string& wavePath) {
  if (!SoundAvailable()) return;
  const QString path = QFile::decodeName(QByteArray::fromStdString(wavePath));
  if (!QFileInfo(path).isFile()) {
    beep();
    return;
  }
  playFile(path);
}

// The next sound finds no player and makes a new one.
void SoundPlayer::Release() { effect_.reset(); }

void SoundPlayer::StartEffect(const QString& path) {
  // The error beep is connected once, along with the player, so reusing the player does not add a
  // second beep for one error.
  if (!effect_) {
    effect_ = std::make_unique<QSoundEffect>();
    // A file that is there but cannot be played gets the platform's sound too.
    QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(), [this] {
      if (effect_->status() == QSoundEffect::Error && beep) beep();
    });
  }
  effect_->stop();
  effect_->setSource(QUrl::fromLocalFile(path));
  effect_->play();
}

QString ClipboardText(const QStringList& logLines) {
  QString text;
  // Lines "a" and "b" give "a\r\nb\r\n"; an empty log gives an empty string.
  for (const QString& line : logLines) text += line + QStringLiteral("\r\n");
  return text;
}

void CopyLogToClipboard(const QStringList& logLines, StatusWindow& status) {
  status.ShowText(ToQString(text::CopyingStatus.sjis));
  QGuiApplication::clipboard()->setText(ClipboardText(logLines), QClipboard::Clipboard);
  status.hide();
}

void ShowHelp(HelpViewer& viewer, int command, const QString& helpFile) {
  switch (command) {
    case HelpQuit:
      viewer.Quit();
      break;
    case HelpIndex:
      viewer.ShowContents(helpFile);
      break;
    case HelpOnHelp:
      viewer.ShowHelpOnHelp();
      break;
    default:
      break;
  }
}

}  // namespace pecharin::ui
