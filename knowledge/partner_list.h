// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/file_encoding.h"
#include "knowledge/text_codec.h"

#include <string>
#include <string_view>
#include <vector>

namespace pecharin::knowledge {

// A partner of the list, as values: the window and the log format it for display.
struct PartnerEntry {
  std::string name;      // four characters, as the log shows it
  std::string fileName;  // the knowledge file's name, as the window shows it
  std::string file;      // the knowledge file's name as the file system spells it

  bool operator==(const PartnerEntry&) const = default;
};

enum class PartnerListResult {
  Read,        // partners holds every usable line's partner, perhaps none
  Unreadable,  // missing or not readable
  TooLarge,    // over the size limit
};

struct PartnerList {
  PartnerListResult result = PartnerListResult::Read;
  FileEncoding encoding = FileEncoding::ShiftJis;
  std::vector<PartnerEntry> partners;
};

// The partners of a partner list: the display name brought to four characters, and
// the file name, in code page 932; the file as the file system spells it (the file
// name in a list in Shift-JIS, the bytes of the list in one in UTF-8). A line without
// a safe file name, or one that names a file of the program's own, gives none. With
// a codec, a list in UTF-8 (with or without a byte-order mark) is read as UTF-8;
// without one, every list is Shift-JIS.
PartnerList ParsePartnerList(std::string_view content, const TextCodec* codec);
// A partner and the bytes of its line in the list, its line end included and a
// byte-order mark before it not.
struct PartnerLine {
  PartnerEntry partner;
  std::size_t begin = 0;
  std::size_t end = 0;
};
// The partners of ParsePartnerList with the same codec, with their lines, so that the
// line of a partner as it was shown can be found and taken out of the list.
std::vector<PartnerLine> PartnerLines(std::string_view content, const TextCodec* codec);

// True when the file name, or its last component, names one of the program's own
// files, which no partner's knowledge file may be. Case is ignored.
bool IsProgramFile(std::string_view name);

// The partners of the namelist.dat in appDir (which ends with "/").
PartnerList ReadPartnerList(const std::string& appDir, const TextCodec* codec = nullptr);

}  // namespace pecharin::knowledge
