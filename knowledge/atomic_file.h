// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/file_result.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

enum class ReadResult {
  Read,      // content holds the whole file
  Missing,   // no file of that name
  TooLarge,  // more than the limit; nothing of it was read
  Failed,    // there, but not a regular file, not readable, or a read failed
};

// Reads the whole file at path into content, at most limit bytes; content is empty
// unless the result is Read. With error, a failed system call's errno is kept there.
ReadResult ReadWholeFile(const std::string& path, std::size_t limit, std::string& content,
                         int* error = nullptr);

// Removes the temporary files of saves whose process is gone (killed mid-write) from
// the directory ("" for the current one). A live writer's file stays, and so does
// any file of such a name that a save did not leave unfinished.
void RemoveStaleTemporaries(const std::string& directory);

// How long a save waits for another program's save in the same folder to finish.
inline constexpr int LockWaitMilliseconds = 5000;

// Holds the lock that serializes the saves of every program working in one
// directory, from construction to destruction; Held() is false when the lock could
// not be had within waitMilliseconds.
class FolderLock {
 public:
  explicit FolderLock(const std::string& directory, int waitMilliseconds = LockWaitMilliseconds);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool Held() const { return fd_ >= 0; }
  // Why it is not held: LockHeld when another program held it all the wait.
  FileResult Failure() const { return failure_; }

 private:
  int fd_ = -1;
  FileResult failure_;
};

// The file a save of path replaces: the file a symbolic link leads to, so that the
// link survives; path itself otherwise. A save locks the folder of this file.
std::string ReplacedFile(const std::string& path);

// The directory part of path, with its final "/"; "" for a bare file name.
std::string DirectoryOf(const std::string& path);

// The next line of content from pos: up to the next LF, without a CR right before
// it; a last line without a line end counts too. False at the end of content.
bool NextLine(std::string_view content, std::size_t& pos, std::string_view& line);

// The system calls a file is written and flushed with; tests hand in others to
// simulate a full disk or a failing device. A save waits lockWaitMilliseconds for
// another program's save in the folder.
struct FileOps {
  ssize_t (*write)(int fd, const void* buffer, std::size_t count) = ::write;
  int (*sync)(int fd) = ::fsync;
  int lockWaitMilliseconds = LockWaitMilliseconds;
};

// Replaces the file at path with content: writes a new file beside it, flushes it to
// disk and renames it over the old one. On any failure the old file stays as it was
// and no new file is left behind. The new file keeps the old one's permissions, and
// its owner and group as far as this process may give them. A file whose mode bits
// deny this process writing (also for root) is not replaced. The result names the
// cause of a failure.
FileResult ReplaceFile(const std::string& path, std::string_view content, const FileOps& ops = FileOps());

}  // namespace pecharin::knowledge
