// SPDX-License-Identifier: MIT
#include "term/record_file.h"

#include "knowledge/atomic_file.h"
#include "knowledge/partner_list.h"
#include "text/limits.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pecharin::term {

namespace {

// Opens the file that conversations are saved into, or gives a reason in words why it is refused.
// The path is opened first and judged afterwards through the descriptor, so what was checked is
// what gets written. Its kind, its write bits for root, and its identity against a list of
// protected files are tested in that order, and the first problem found is the one reported. That
// list is built separately from the partner list and a scan of two folders, and has to be gathered
// before the open.
bool IsOneOf(const struct stat& info, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    struct stat other {};
    if (stat(path.c_str(), &other) == 0 && other.st_dev == info.st_dev && other.st_ino == info.st_ino)
      return true;
  }
  return false;
}

// The error comes in as an argument because the stat call here may overwrite errno.
std::string Refusal(const std::string& path, int error) {
  struct stat info {};
  // Opening a FIFO to write without waiting fails so when no one has it open to read.
  if (error == ENXIO && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
    return "nobody reads this pipe";
  return std::strerror(error);
}

}  // namespace

RecordFile OpenRecordFile(const std::string& path, const std::vector<std::string>& ownFiles) {
  // O_APPEND places each write at the current end of the file, even when another process adds to
  // it meanwhile. O_NOCTTY keeps a terminal named here from becoming the controlling one.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return {nullptr, Refusal(path, errno)};
  struct stat info {};
  std::string problem;
  if (fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !isatty(fd)) {
    problem = "not a regular file, a terminal or a pipe";
  } else if (S_ISREG(info.st_mode) && geteuid() == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    // Knowledge files are not saved over in that case either.
    problem = std::strerror(EACCES);
  } else if (IsOneOf(info, ownFiles)) {
    problem = "one of the program's own files";
  }
  // The checks above only set problem, so the descriptor is closed in this one place.
  if (!problem.empty()) {
    close(fd);
    return {nullptr, problem};
  }
  // From here on a slow reader of a pipe is waited for, as on standard output.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns the descriptor, and fclose closes it. On failure it is still ours
  // to close, after errno has been read, since close may change it.
  std::FILE* file = fdopen(fd, "a");
  if (file == nullptr) {
    problem = std::strerror(errno);
    close(fd);
  }
  return {file, problem};
}

std::vector<std::string> ProgramFilesIn(const std::string& dataFolder, const std::string& resourceFolder) {
  std::vector<std::string> files{dataFolder + "namelist.dat"};
  std::string list;
  // A list that cannot be read adds no names; the list itself is protected already.
  if (knowledge::ReadWholeFile(dataFolder + "namelist.dat", text::MaxPartnerListBytes, list) ==
      knowledge::ReadResult::Read) {
    for (const knowledge::PartnerEntry& partner : knowledge::ParsePartnerList(list, nullptr).partners)
      files.push_back(dataFolder + partner.file);
  }
  // The same folder given twice only repeats entries, which does not change a search for a match.
  for (const std::string& folder : {dataFolder, resourceFolder}) {
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) continue;
    while (const dirent* entry = readdir(directory)) {
      if (knowledge::IsProgramFile(entry->d_name)) files.push_back(folder + entry->d_name);
    }
    closedir(directory);
  }
  return files;
}

}  // namespace pecharin::term
