// SPDX-License-Identifier: MIT
#include "program/partner_list_edit.h"

#include "knowledge/atomic_file.h"
#include "knowledge/file_encoding.h"
#include "knowledge/partner_list.h"
#include "knowledge/saved_size.h"
#include "knowledge/write_all.h"
#include "program/bridge.h"
#include "program/file_codec.h"
#include "text/limits.h"

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pecharin::program {

namespace {

constexpr std::size_t MaxStemLength = 32;
constexpr std::size_t MaxExtensionLength = 8;
constexpr int MaxNameAttempts = 1000;

bool IsSafeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string SafePart(std::string_view part, std::size_t maxLength) {
  std::string safe;
  for (const char c : part) {
    if (IsSafeNameChar(c) && safe.size() < maxLength) safe.push_back(c);
  }
  return safe;
}

// The name as one field of a list line, in UTF-8.
std::string NameField(std::string_view nameUtf8) {
  std::string name;
  for (const char c : nameUtf8) {
    // A line end or another control character would break the line.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
    if (c == '"') {
      name.append("＂");
    } else {
      name.push_back(c);
    }
  }
  const bool quoted =
      name.find(',') != std::string::npos || (!name.empty() && (name.front() == ' ' || name.back() == ' '));
  return quoted ? "\"" + name + "\"" : name;
}

bool WriteNewFile(const std::string& path, std::string_view content, bool& exists) {
  exists = false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    exists = errno == EEXIST;
    return false;
  }
  bool ok = knowledge::WriteAll(fd, content);
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (!ok) unlink(path.c_str());
  return ok;
}

// Writes the content into appDir under the first free name made from base; the name,
// or "" when none could be written.
std::string WriteCopy(const std::string& appDir, const std::string& base, std::string_view content) {
  const std::size_t dot = base.rfind('.');
  const std::string stem = base.substr(0, dot);
  const std::string extension = base.substr(dot);
  for (int attempt = 1; attempt <= MaxNameAttempts; ++attempt) {
    const std::string name = attempt == 1 ? base : stem + "-" + std::to_string(attempt) + extension;
    if (knowledge::IsProgramFile(name)) continue;
    bool exists = false;
    if (WriteNewFile(appDir + name, content, exists)) return name;
    if (!exists) return std::string();
  }
  return std::string();
}

}  // namespace

ListForm ListFormOf(std::string_view content) {
  ListForm form;
  // The loader's own recognition, so that the list is written as it is read.
  form.utf8 = knowledge::RecognizeEncoding(content) != knowledge::FileEncoding::ShiftJis;
  if (const std::string_view end = knowledge::FirstLineEnd(content, true); !end.empty()) form.lineEnd = end;
  return form;
}

std::string PartnerListAddition(std::string_view content, std::string_view nameUtf8,
                                std::string_view fileName) {
  const ListForm form = ListFormOf(content);
  std::string addition;
  if (!content.empty() && content.back() != '\n' && content.back() != '\r') addition.append(form.lineEnd);
  const std::string name = NameField(nameUtf8);
  addition.append(form.utf8 ? name : Utf8ToSjis(name));
  addition.append(",").append(fileName).append(form.lineEnd);
  return addition;
}

std::string SafeKnowledgeFileName(std::string_view chosenName) {
  const std::size_t slash = chosenName.rfind('/');
  if (slash != std::string_view::npos) chosenName.remove_prefix(slash + 1);
  const std::size_t dot = chosenName.rfind('.');
  std::string stem = SafePart(chosenName.substr(0, dot), MaxStemLength);
  std::string extension = dot == std::string_view::npos
                              ? std::string()
                              : SafePart(chosenName.substr(dot + 1), MaxExtensionLength);
  if (stem.empty()) stem = "partner";
  if (extension.empty()) extension = "dat";
  return stem + "." + extension;
}

AddedPartner AddPartner(const std::string& appDir, const std::string& sourcePath, std::string_view nameUtf8) {
  AddedPartner added;
  std::string source;
  // As large as a load takes it: counted in code page 932 with CR LF, so a UTF-8 file
  // may be larger on disk.
  const FileCodec codec;
  switch (knowledge::ReadWholeFile(sourcePath, text::MaxUtf8KnowledgeBytes, source)) {
    case knowledge::ReadResult::Read:
      if (knowledge::PastSizeLimit(knowledge::SavedSize(source, &codec))) {
        added.result = PartnerEdit::SourceTooLarge;
        return added;
      }
      break;
    case knowledge::ReadResult::TooLarge:
      added.result = PartnerEdit::SourceTooLarge;
      return added;
    case knowledge::ReadResult::Missing:
    case knowledge::ReadResult::Failed:
      added.result = PartnerEdit::SourceUnreadable;
      return added;
  }

  // Another program changing the list waits until this is done, also one that reaches
  // it through a link from another folder.
  const std::string listPath = appDir + "namelist.dat";
  const knowledge::FolderLock lock(knowledge::DirectoryOf(knowledge::ReplacedFile(listPath)));
  std::string list;
  const knowledge::ReadResult listRead = knowledge::ReadWholeFile(listPath, text::MaxPartnerListBytes, list);
  if (!lock.Held() ||
      (listRead != knowledge::ReadResult::Read && listRead != knowledge::ReadResult::Missing)) {
    added.result = PartnerEdit::ListUnreadable;
    return added;
  }

  const std::string copy = WriteCopy(appDir, SafeKnowledgeFileName(sourcePath), source);
  if (copy.empty()) {
    added.result = PartnerEdit::CopyFailed;
    return added;
  }
  const std::string updated = list + PartnerListAddition(list, nameUtf8, copy);
  // Read back as the partner window reads the list, so that the window shows the partner
  // as it would show it after a new start, and a removal finds it.
  const std::vector<knowledge::PartnerLine> lines = knowledge::PartnerLines(updated, &codec);
  if (updated.size() > text::MaxPartnerListBytes || lines.empty() || lines.back().end != updated.size() ||
      !knowledge::ReplaceFile(listPath, updated)) {
    unlink((appDir + copy).c_str());
    added.result = PartnerEdit::ListNotWritten;
    return added;
  }
  added.partner = lines.back().partner;
  return added;
}

PartnerEdit RemovePartner(const std::string& appDir, int index, const PartnerEntry& partner) {
  const std::string listPath = appDir + "namelist.dat";
  const knowledge::FolderLock lock(knowledge::DirectoryOf(knowledge::ReplacedFile(listPath)));
  std::string list;
  if (!lock.Held() ||
      knowledge::ReadWholeFile(listPath, text::MaxPartnerListBytes, list) != knowledge::ReadResult::Read)
    return PartnerEdit::ListUnreadable;
  // The partner is as the partner window read the list, with the same codec.
  const FileCodec codec;
  const std::vector<knowledge::PartnerLine> lines = knowledge::PartnerLines(list, &codec);
  const knowledge::PartnerLine* found = nullptr;
  if (index >= 0 && static_cast<std::size_t>(index) < lines.size() && lines[index].partner == partner) {
    found = &lines[index];
  } else {
    for (const knowledge::PartnerLine& line : lines) {
      if (line.partner != partner) continue;
      found = &line;
      break;
    }
  }
  // A line whose name was changed since the window read the list is still told by
  // its knowledge file.
  for (std::size_t i = 0; found == nullptr && i < lines.size(); ++i) {
    if (lines[i].partner.file == partner.file) found = &lines[i];
  }
  if (found == nullptr) return PartnerEdit::NotFound;
  list.erase(found->begin, found->end - found->begin);
  return knowledge::ReplaceFile(listPath, list) ? PartnerEdit::Done : PartnerEdit::ListNotWritten;
}

}  // namespace pecharin::program
