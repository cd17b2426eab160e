// SPDX-License-Identifier: MIT
#pragma once

#include <cerrno>

namespace pecharin::knowledge {

// Why a file could not be written, told apart as far as the user can act on it.
enum class FileCause {
  None,              // it was written
  LockHeld,          // another program's save in the same folder went on for the whole wait
  DiskFull,          // no room left on the disk (or in the user's quota)
  NotPermitted,      // the file's mode bits or the folder's forbid this process to write
  ReadOnlyDisk,      // the file system is mounted read-only
  NotAFile,          // a folder or a device stands where the file goes
  FolderMissing,     // the folder the file goes in is not there
  Refused,           // the load refused the file, which is never saved over
  Unreadable,        // the file as it is now could not be read again before the save
  ChangedUnusable,   // another program changed the file into one a load would refuse
  TooLarge,          // the file would be over the size limit
  NotText,           // the file would not read back as text
  BackupNamesTaken,  // every name for the backup of the file as it was is taken
  SystemCall,        // any other failed system call; error says which
};

// What a write of a file came to: the cause and, where a system call failed, its errno.
struct FileResult {
  FileCause cause = FileCause::None;
  int error = 0;

  explicit operator bool() const { return cause == FileCause::None; }
};

// The result of a system call that failed with error.
inline FileResult FailedCall(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return {FileCause::DiskFull, error};
    case EACCES:
    case EPERM:
      return {FileCause::NotPermitted, error};
    case EROFS:
      return {FileCause::ReadOnlyDisk, error};
    case EISDIR:
      return {FileCause::NotAFile, error};
    case ENOENT:
    case ENOTDIR:
      return {FileCause::FolderMissing, error};
    default:
      return {FileCause::SystemCall, error};
  }
}

}  // namespace pecharin::knowledge
