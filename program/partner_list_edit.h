// SPDX-License-Identifier: MIT
#pragma once

#include "program/flow.h"

#include <string>
#include <string_view>

namespace pecharin::program {

// How a partner list is written: the encoding and the line ends it already has.
struct ListForm {
  bool utf8 = false;
  std::string lineEnd = "\r\n";
};

// The form of an existing list: UTF-8 when it starts with a byte-order mark or its
// bytes beyond ASCII are valid UTF-8, otherwise code page 932; the line end of its
// first line (CR LF, LF or a lone CR), CR LF when it has none.
ListForm ListFormOf(std::string_view content);

// The bytes that add the partner `name,fileName` to the list content in its form:
// a line end first when the last line has none. name is UTF-8; a name with a comma
// or spaces at either end is quoted, and a double quote, which no field can hold,
// becomes the full-width one.
std::string PartnerListAddition(std::string_view content, std::string_view nameUtf8,
                                std::string_view fileName);

// A file name for a copy of the knowledge file chosen: the ASCII letters, digits,
// "-" and "_" of its name and its extension (".dat" when it has none), "partner"
// when nothing is left of the name.
std::string SafeKnowledgeFileName(std::string_view chosenName);

enum class PartnerEdit {
  Done,
  SourceUnreadable,  // the chosen file cannot be read
  SourceTooLarge,    // larger than a knowledge file may be
  CopyFailed,        // no copy could be written into the folder
  ListUnreadable,    // namelist.dat there but not readable, or too large
  ListNotWritten,    // namelist.dat could not be replaced; nothing changed
  NotFound,          // the entry is no longer in namelist.dat
};

struct AddedPartner {
  PartnerEdit result = PartnerEdit::Done;
  // The new partner as the partner list reads it back; its file is the copy's name
  // in the folder.
  PartnerEntry partner;
};

// Copies the knowledge file at sourcePath into appDir (ending with "/") under a new
// safe name, never over an existing file nor as one of the program's own, and adds
// the partner to appDir's namelist.dat by safe replacement; the rest of the list
// stays byte for byte. On any failure nothing is left changed.
AddedPartner AddPartner(const std::string& appDir, const std::string& sourcePath, std::string_view nameUtf8);

// Takes the line of the partner out of appDir's namelist.dat: the line at index of
// the list when it still reads as partner, else the first one that does, else the
// first with its knowledge file; partner is as the partner list was read for the
// window. The rest of the list, its byte-order mark included, stays byte for byte;
// the knowledge file stays.
PartnerEdit RemovePartner(const std::string& appDir, int index, const PartnerEntry& partner);

}  // namespace pecharin::program
