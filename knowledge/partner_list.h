// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/file_encoding.h"
#include "knowledge/text_codec.h"

#include <string>
#include <string_view>
#include <vector>

namespace pecharin::knowledge {

enum class PartnerListResult {
  Read,        // entries holds every usable entry, perhaps none
  Unreadable,  // missing or not readable
  TooLarge,    // over the size limit
};

struct PartnerList {
  PartnerListResult result = PartnerListResult::Read;
  FileEncoding encoding = FileEncoding::ShiftJis;
  std::vector<std::string> entries;
  // The knowledge file of each entry as the file system spells it: the entry's file
  // name in a list in Shift-JIS, the bytes of the list in one in UTF-8.
  std::vector<std::string> fileNames;
};

// The entries of a partner list: the display name in four characters, two spaces,
// the file name. A line without a safe file name, or one that names a file of the
// program's own, gives none.
std::vector<std::string> PartnerEntries(std::string_view content);

// The same with the file names. With a codec, a list in UTF-8 (with or without a
// byte-order mark) is read as UTF-8; without one, every list is Shift-JIS.
PartnerList ParsePartnerList(std::string_view content, const TextCodec* codec);
// An entry, its knowledge file as the file system spells it, and the bytes of its
// line in the list, its line end included and a byte-order mark before it not.
struct PartnerLine {
  std::string entry;
  std::string fileName;
  std::size_t begin = 0;
  std::size_t end = 0;
};
// The entries of ParsePartnerList with the same codec, with their lines, so that the
// line of an entry as it was shown can be found and taken out of the list.
std::vector<PartnerLine> PartnerLines(std::string_view content, const TextCodec* codec);

// True when the file name, or its last component, names one of the program's own
// files, which no partner's knowledge file may be. Case is ignored.
bool IsProgramFile(std::string_view name);

// The entries of the namelist.dat in appDir (which ends with "/").
PartnerList ReadPartnerList(const std::string& appDir, const TextCodec* codec = nullptr);

// The partner's name (four characters) and the knowledge file's name of an entry.
std::string EntryPartnerName(std::string_view entry);
std::string EntryFileName(std::string_view entry);

}  // namespace pecharin::knowledge
