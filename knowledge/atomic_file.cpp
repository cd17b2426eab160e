// SPDX-License-Identifier: MIT
#include "knowledge/atomic_file.h"

#include "knowledge/write_all.h"
#include "text/limits.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace pecharin::knowledge {

namespace {

constexpr std::size_t ReadChunk = 64 * 1024;
constexpr int NameAttempts = 100;

// How often a save waiting for the folder's lock tries again.
constexpr int LockPauseMilliseconds = 50;

// Makes the rename itself durable; the new file is already in place, so a failure
// here changes nothing for the caller.
void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The process that wrote a temporary file ".pecharin-<pid>-<n>.tmp", or 0 for
// any other name.
pid_t WriterOf(const char* name) {
  static constexpr char Prefix[] = ".pecharin-";
  if (std::strncmp(name, Prefix, sizeof Prefix - 1) != 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(name + sizeof Prefix - 1, &end, 10);
  if (pid <= 0 || *end != '-') return 0;
  const char* counter = end + 1;
  std::strtoul(counter, &end, 10);
  if (end == counter || std::strcmp(end, ".tmp") != 0) return 0;
  return static_cast<pid_t>(pid);
}

// A file with no permission bits at all is what a save leaves when it is killed
// before its file is complete; a file of the user's never looks like that.
bool IsUnfinishedSave(const struct stat& info) {
  return S_ISREG(info.st_mode) && (info.st_mode & 07777) == 0 && info.st_nlink == 1 &&
         info.st_uid == geteuid();
}

// Gives the new file the old one's owner and group where this process may: root
// leaves a user's file the user's, and a member of the file's group keeps that group
// (and with it the set-group-ID bit, which the system clears on a file of a group
// the process is not in). What cannot be kept does not stop the save.
bool KeepOwnerAndGroup(int fd, const struct stat& old) {
  return fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// True when the mode bits let this process write the file. Root may write anything,
// but a file nobody may write was made read-only on purpose, so root needs a write
// bit too.
bool MayWrite(const struct stat& info) {
  const uid_t user = geteuid();
  if (user == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (info.st_uid == user) return (info.st_mode & S_IWUSR) != 0;
  if (info.st_gid == getegid()) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & S_IWOTH) != 0;
}

}  // namespace

std::string ReplacedFile(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target(resolved);
  std::free(resolved);
  return target;
}

std::string DirectoryOf(const std::string& path) {
  // "/" is never a trail byte, so a byte search finds only separators.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void RemoveStaleTemporaries(const std::string& directory) {
  DIR* folder = opendir(directory.empty() ? "." : directory.c_str());
  if (folder == nullptr) return;
  std::optional<std::string> partnerList;
  while (const dirent* entry = readdir(folder)) {
    const pid_t writer = WriterOf(entry->d_name);
    if (writer == 0 || writer == getpid()) continue;
    if (kill(writer, 0) == 0 || errno != ESRCH) continue;
    // The name alone may be a partner's file: the partner list can name any file.
    struct stat info {};
    if (fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !IsUnfinishedSave(info))
      continue;
    // Even one the user made unreadable, so the folder's list is asked too (the names
    // are ASCII, alike in both encodings of a list).
    if (!partnerList) {
      partnerList.emplace();
      ReadWholeFile(directory + "namelist.dat", text::MaxPartnerListBytes, *partnerList);
    }
    if (partnerList->find(std::string(",") + entry->d_name) != std::string::npos) continue;
    unlinkat(dirfd(folder), entry->d_name, 0);
  }
  closedir(folder);
}

FolderLock::FolderLock(const std::string& directory, int waitMilliseconds) {
  const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    failure_ = FailedCall(errno);
    return;
  }
  // A lock on the directory itself: the knowledge file is replaced by a rename, so a
  // lock on the file would be left on the old one.
  failure_ = {FileCause::LockHeld, EWOULDBLOCK};
  for (int waited = 0;; waited += LockPauseMilliseconds) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      failure_ = FileResult();
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      failure_ = FailedCall(errno);
      break;
    }
    if (waited >= waitMilliseconds) break;
    const timespec pause{0, LockPauseMilliseconds * 1'000'000L};
    nanosleep(&pause, nullptr);
  }
  close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

ReadResult ReadWholeFile(const std::string& path, std::size_t limit, std::string& content, int* error) {
  content.clear();
  int ignored = 0;
  int& failed = error != nullptr ? *error : ignored;
  failed = 0;
  // Non-blocking, so that a FIFO in place of a file fails instead of hanging.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    failed = errno;
    return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  }
  struct stat info {};
  // Only a regular file can be read to its end; a directory or a device cannot.
  const bool known = fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    failed = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
    close(fd);
    return ReadResult::Failed;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    close(fd);
    return ReadResult::TooLarge;
  }
  // One byte more than the limit tells a file that grew while it was read.
  content.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) {
      if (used > limit) break;
      content.resize(std::min(content.size() + ReadChunk, limit + 1));
    }
    const ssize_t got = read(fd, content.data() + used, content.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failed = errno;
      close(fd);
      content.clear();
      return ReadResult::Failed;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  close(fd);
  if (used > limit) {
    content.clear();
    return ReadResult::TooLarge;
  }
  content.resize(used);
  return ReadResult::Read;
}

bool NextLine(std::string_view content, std::size_t& pos, std::string_view& line) {
  if (pos >= content.size()) return false;
  // LF and CR are never trail bytes, so a byte search finds only line ends.
  const std::size_t lineFeed = content.find('\n', pos);
  if (lineFeed == std::string_view::npos) {
    line = content.substr(pos);
    pos = content.size();
    return true;
  }
  line = content.substr(pos, lineFeed - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos = lineFeed + 1;
  return true;
}

FileResult ReplaceFile(const std::string& path, std::string_view content, const FileOps& ops) {
  // Each save tries the names from the first; one that a file left over holds is skipped.
  unsigned counter = 0;
  const std::string target = ReplacedFile(path);
  const std::string directory = DirectoryOf(target);

  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  // A directory or a device in the file's place is never replaced, nor a file the
  // user may not write: the rename would replace it all the same.
  if (exists && !S_ISREG(old.st_mode)) return {FileCause::NotAFile, 0};
  if (exists && !MayWrite(old)) return {FileCause::NotPermitted, EACCES};

  RemoveStaleTemporaries(directory);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < NameAttempts && fd < 0; ++attempt) {
    temporary =
        directory + ".pecharin-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".tmp";
    // A new file gets the usual mode less the umask; a replaced one its old mode. Both
    // come only once the file is complete (see IsUnfinishedSave).
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0 : 0644);
    if (fd < 0 && errno != EEXIST) return FailedCall(errno);
  }
  if (fd < 0) return FailedCall(EEXIST);

  struct stat created {};
  // A file system without permission bits has nothing to mark; the save goes on.
  const bool marked = exists || (fstat(fd, &created) == 0 && fchmod(fd, 0) == 0);
  const mode_t mode = (exists ? old.st_mode : created.st_mode) & 07777;
  // The first call that fails tells why.
  int error = 0;
  const auto check = [&error](bool done) {
    if (!done && error == 0) error = errno != 0 ? errno : EIO;
    return done;
  };
  errno = 0;
  bool ok = check(WriteAll(fd, content, ops.write)) && check(ops.sync(fd) == 0);
  // The owner first: changing it clears the set-user-ID and set-group-ID bits.
  if (ok && exists) KeepOwnerAndGroup(fd, old);
  if (ok && marked) ok = check(fchmod(fd, mode) == 0);
  // The close reports write errors that were deferred; it must succeed as well.
  if (!check(close(fd) == 0)) ok = false;
  if (ok && !check(rename(temporary.c_str(), target.c_str()) == 0)) ok = false;
  if (!ok) {
    unlink(temporary.c_str());
    return FailedCall(error);
  }
  SyncDirectory(directory);
  return FileResult();
}

}  // namespace pecharin::knowledge
