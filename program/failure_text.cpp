// SPDX-License-Identifier: MIT
#include "program/failure_text.h"

#include "program/bridge.h"
#include "text/fixed_texts.h"

#include <cstring>

namespace pecharin::program {

namespace {

using knowledge::FileCause;

// Turns a file failure into text for the user by looking its cause up among fixed texts, with null
// standing for a cause that has none. CauseText then falls back to the error number, and the save
// and copy notices end with its result. These are joined in code page 932, while the converter's
// notice stays in UTF-8.
const text::FixedText* PlainCause(FileCause cause) {
  switch (cause) {
    case FileCause::None:
    case FileCause::SystemCall:
      return nullptr;
    case FileCause::LockHeld:
      return &text::CauseLockHeld;
    case FileCause::DiskFull:
      return &text::CauseDiskFull;
    case FileCause::NotPermitted:
      return &text::CauseNotPermitted;
    case FileCause::ReadOnlyDisk:
      return &text::CauseReadOnlyDisk;
    case FileCause::NotAFile:
      return &text::CauseNotAFile;
    case FileCause::FolderMissing:
      return &text::CauseFolderMissing;
    case FileCause::Refused:
      return &text::CauseRefused;
    case FileCause::Unreadable:
      return &text::CauseUnreadable;
    case FileCause::ChangedUnusable:
      return &text::CauseChangedUnusable;
    case FileCause::TooLarge:
      return &text::CauseTooLarge;
    case FileCause::NotText:
      return &text::CauseNotText;
    case FileCause::BackupNamesTaken:
      return &text::CauseBackupNamesTaken;
  }
  // A value outside the listed ones is worded like SystemCall, from its error number.
  return nullptr;
}

// The symbolic name (EIO) rather than the message, which would be in the
// language of the system's locale.
std::string ErrorName(int error) {
  // Zero, or a number the C library has no name for, is shown as a number, such as "errno 0".
  const char* name = error != 0 ? strerrorname_np(error) : nullptr;
  return name != nullptr ? std::string(name) : "errno " + std::to_string(error);
}

}  // namespace

std::string CauseText(const knowledge::FileResult& result) {
  if (const text::FixedText* plain = PlainCause(result.cause)) return std::string(plain->sjis);
  return std::string(text::CauseSystemCallOpen.sjis) + ErrorName(result.error) +
         std::string(text::CauseSystemCallClose.sjis);
}

std::string SaveFailedNotice(const knowledge::FileResult& result) {
  return std::string(text::SaveFailedText.sjis) + "\n" + CauseText(result);
}

std::string CopyFailedNotice(std::string_view file, std::string_view folder,
                             const knowledge::FileResult& result) {
  std::string notice(text::CopyFailedOpen.sjis);
  // Both names are converted before joining, or the notice would mix two encodings.
  AppendUtf8ToSjis(file, notice);
  notice.append(text::CopyFailedMiddle.sjis);
  AppendUtf8ToSjis(folder, notice);
  notice.append(text::CopyFailedClose.sjis).append("\n").append(CauseText(result));
  return notice;
}

std::string ConverterFailedNotice(std::string_view failure) {
  // Takes the readable forms and converts nothing, because it is shown when the converter itself
  // could not be opened.
  if (failure.empty()) return std::string();
  return std::string(text::ConverterFailedText.readable) + std::string(failure) +
         std::string(text::ConverterFailedClose.readable);
}

}  // namespace pecharin::program
