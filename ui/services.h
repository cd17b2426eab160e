// SPDX-License-Identifier: MIT
#pragma once

#include "ui/help_viewer.h"
#include "ui/status_window.h"

#include <functional>
#include <memory>
#include <string>

#include <QSoundEffect>
#include <QString>
#include <QStringList>

namespace pecharin::ui {

// Commands of the help viewer.
inline constexpr int HelpQuit = 2;
inline constexpr int HelpIndex = 3;
inline constexpr int HelpOnHelp = 4;

// The kernel's version as major + minor / 100 with two decimals ("6.01").
QString KernelVersion();

// The number of audio outputs; tests replace it. An empty function restores Qt's.
void SetAudioOutputCountSource(std::function<int()> source);

// A kernel version above 3 and at least one audio output, asked anew before every sound.
bool SoundAvailable();

// Keeps Qt Multimedia's reports of a sound server that is missing or went away off
// standard error: without one the program is silent, which is no concern of the user.
// Every other message goes on to the handler that was there before. Once is enough.
void QuietenMissingSoundServer();

// Wave sounds from the program's folder, one at a time: a new one stops the one
// playing. Nothing ever waits for a sound.
class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();

  // Plays the wave file at path when sound is available; a missing file beeps instead.
  void PlayWave(const std::string& path);
  // Stops the sound and lets go of the player, before the application ends.
  void Release();

  // What starts a sound file and what beeps; tests replace them.
  std::function<void(const QString& path)> playFile;
  std::function<void()> beep;

 private:
  void StartEffect(const QString& path);

  std::unique_ptr<QSoundEffect> effect_;
};

// The log as the clipboard holds it: every line followed by CR LF.
QString ClipboardText(const QStringList& logLines);

// Puts the log on the clipboard while the status window says so.
void CopyLogToClipboard(const QStringList& logLines, StatusWindow& status);

// HelpQuit, HelpIndex or HelpOnHelp for the help file at helpFile.
void ShowHelp(HelpViewer& viewer, int command, const QString& helpFile);

}  // namespace pecharin::ui
