// SPDX-License-Identifier: MIT
#include "program/data_folder.h"

#include "knowledge/atomic_file.h"
#include "text/limits.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef PECHARIN_BUNDLED_DATA_FROM_BIN
#define PECHARIN_BUNDLED_DATA_FROM_BIN "../share/pecharin"
#endif

namespace pecharin::program {

namespace fs = std::filesystem;

namespace {

bool HoldsPartnerList(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "namelist.dat", error);
}

bool IsWritableFolder(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

std::string Clean(const fs::path& folder) {
  std::string cleaned = folder.lexically_normal().string();
  while (cleaned.size() > 1 && cleaned.back() == '/') cleaned.pop_back();
  return cleaned;
}

// What a user's conversations change: the partner list and the knowledge files.
// Pictures, sounds, help and icons stay where they were installed, and the
// programs and anything else beside them are never copied.
bool IsUsersOwnFile(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".dat";
}

// Copies each of the user's own files of from that to lacks; what a partner learnt is
// never overwritten. The first copy that failed, if any.
std::optional<CopyFailure> CopyMissingFiles(const fs::path& from, const fs::path& to) {
  std::optional<CopyFailure> failure;
  std::error_code error;
  fs::directory_iterator files(from, error);
  if (error) return CopyFailure{from.string(), knowledge::FailedCall(error.value())};
  for (const fs::directory_entry& entry : files) {
    if (!entry.is_regular_file(error) || !IsUsersOwnFile(entry.path())) continue;
    const fs::path destination = to / entry.path().filename();
    if (fs::exists(destination, error)) continue;
    // Read whole and written by a rename, so that no part of a file is ever left to pass
    // for the whole at the next start, which copies only what is missing.
    std::string content;
    int readError = 0;
    const knowledge::ReadResult read =
        knowledge::ReadWholeFile(entry.path().string(), text::MaxUtf8KnowledgeBytes, content, &readError);
    const knowledge::FileResult copied =
        read == knowledge::ReadResult::Read       ? knowledge::ReplaceFile(destination.string(), content)
        : read == knowledge::ReadResult::TooLarge ? knowledge::FileResult{knowledge::FileCause::TooLarge, 0}
                                                  : knowledge::FailedCall(readError);
    if (!copied) {
      if (!failure) failure = CopyFailure{entry.path().filename().string(), copied};
      continue;
    }
    // Installed files may be read-only; the user's copies are theirs to rewrite.
    fs::permissions(
        destination,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
        error);
  }
  return failure;
}

}  // namespace

DataFolders ChooseDataFolders(const std::string& programFolder, const std::string& bundledFolder,
                              const std::string& userFolder) {
  if (HoldsPartnerList(programFolder) && IsWritableFolder(programFolder)) {
    return {Clean(programFolder), Clean(programFolder)};
  }
  const fs::path bundled = HoldsPartnerList(bundledFolder) ? bundledFolder : programFolder;
  if (!HoldsPartnerList(bundled)) {
    // No bundled partners to install: the user's folder as an earlier start left it,
    // else the program's own, whose missing partner list is then reported. The
    // pictures and the help are still the installed ones, where there are any.
    std::error_code error;
    const fs::path resources = fs::is_directory(bundledFolder, error) ? bundledFolder : programFolder;
    if (!userFolder.empty() && HoldsPartnerList(userFolder)) return {Clean(userFolder), Clean(resources)};
    return {Clean(programFolder), Clean(programFolder)};
  }
  std::error_code error;
  if (userFolder.empty() || (fs::create_directories(userFolder, error), !IsWritableFolder(userFolder))) {
    // Saving would rewrite the installed files, for root even the bundled partners.
    return {std::string(), Clean(bundled), userFolder.empty() ? std::string() : Clean(userFolder)};
  }
  std::optional<CopyFailure> failure = CopyMissingFiles(bundled, userFolder);
  // An older version copied everything here; what it left is no longer read.
  return {Clean(userFolder), Clean(bundled), std::nullopt, std::move(failure)};
}

DataFolders InstalledDataFolders(const std::string& programFolder) {
  const fs::path bundled = fs::path(programFolder) / PECHARIN_BUNDLED_DATA_FROM_BIN;
  // The XDG data home, when it is set to an absolute path; else ~/.local/share.
  fs::path dataHome;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    dataHome = xdg;
  } else if (home != nullptr && home[0] == '/') {
    dataHome = fs::path(home) / ".local" / "share";
  }
  return ChooseDataFolders(programFolder, bundled.string(),
                           dataHome.empty() ? std::string() : (dataHome / "pecharin").string());
}

}  // namespace pecharin::program
