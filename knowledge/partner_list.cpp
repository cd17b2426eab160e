// SPDX-License-Identifier: MIT
#include "knowledge/partner_list.h"

#include "knowledge/atomic_file.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/names.h"
#include "text/sjis.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pecharin::knowledge {

namespace {

// A position in one line of the partner list, moved a character at a time.
struct FieldCursor {
  std::string_view line;
  std::size_t pos = 0;
};

bool AtEnd(const FieldCursor& cursor) { return cursor.pos >= cursor.line.size(); }

unsigned PeekCode(const FieldCursor& cursor) { return text::CharCode(cursor.line, cursor.pos); }

void Advance(FieldCursor& cursor) { cursor.pos += text::CharLength(cursor.line, cursor.pos); }

// The next comma-separated field of the line; false when the line has no more. A
// field in double quotes may hold commas; half-width spaces around an unquoted
// field are not part of it.
bool NextField(FieldCursor& cursor, std::string& field) {
  field.clear();
  if (cursor.pos > cursor.line.size()) return false;
  while (!AtEnd(cursor) && PeekCode(cursor) == ' ') Advance(cursor);
  if (!AtEnd(cursor) && PeekCode(cursor) == '"') {
    Advance(cursor);
    const std::size_t start = cursor.pos;
    while (!AtEnd(cursor) && PeekCode(cursor) != '"') Advance(cursor);
    field.assign(cursor.line.substr(start, cursor.pos - start));
    // Whatever follows the closing quote, up to the comma, is dropped.
    while (!AtEnd(cursor) && PeekCode(cursor) != ',') Advance(cursor);
  } else {
    const std::size_t start = cursor.pos;
    std::size_t end = start;
    while (!AtEnd(cursor) && PeekCode(cursor) != ',') {
      const bool space = PeekCode(cursor) == ' ';
      Advance(cursor);
      if (!space) end = cursor.pos;
    }
    field.assign(cursor.line.substr(start, end - start));
  }
  // Past the comma, or past the end of the line once it is used up.
  cursor.pos += 1;
  return true;
}

// True for a file name inside the program's folder: relative, without a ".."
// component and without a NUL, which would cut the path short.
bool IsSafeFileName(std::string_view name) {
  if (name.empty()) return false;
  text::CharReader reader(name);
  std::size_t componentStart = 0;
  for (text::SjisChar c; reader.Next(c);) {
    if (c.code == 0) return false;
    if (c.code != '/') continue;
    const std::size_t slash = reader.Position() - 1;
    if (slash == 0) return false;
    if (name.substr(componentStart, slash - componentStart) == "..") return false;
    componentStart = reader.Position();
  }
  return name.substr(componentStart) != "..";
}

// The program's own files, which a partner's knowledge file must never be: a save
// would turn them into knowledge text.
constexpr std::array<std::string_view, 17> ProgramFiles{
    "namelist.dat",   "pecha01.hlp",   "opening.wav", "ending.wav", "click1.wav",   "click2.wav",
    "click3.wav",     "opening.bmp",   "ending.bmp",  "icon.png",   "icon256.png",  "icon.svg",
    "opening@2x.bmp", "ending@2x.bmp", "icon@2x.png", "pecharin",   "pecharin-term"};

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Case is ignored, as on the file systems where it would be the same file.
bool IsProgramFile(std::string_view name) {
  // "/" is never a trail byte, so a byte search finds only separators.
  const std::size_t slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  for (std::string_view own : ProgramFiles) {
    if (EqualsIgnoringAsciiCase(last, own)) return true;
  }
  return false;
}

namespace {

// The next line of the list from pos, as NextLine reads it but with a lone CR as a
// line end too: a list written with CR line ends has one entry a line.
bool NextListLine(std::string_view content, std::size_t& pos, std::string_view& line) {
  if (pos >= content.size()) return false;
  // LF and CR are never trail bytes, so a byte search finds only line ends.
  const std::size_t end = content.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) {
    line = content.substr(pos);
    pos = content.size();
    return true;
  }
  line = content.substr(pos, end - pos);
  pos = end + (content.substr(end, 2) == "\r\n" ? 2 : 1);
  return true;
}

}  // namespace

std::vector<PartnerLine> PartnerLines(std::string_view content, const TextCodec* codec) {
  const bool utf8 = codec != nullptr && RecognizeEncoding(content) != FileEncoding::ShiftJis;
  // The mark belongs to the file, not to its first line: taking that line out keeps it.
  const std::size_t offset = utf8 ? content.size() - WithoutBom(content).size() : 0;
  std::vector<PartnerLine> lines;
  std::size_t pos = offset;
  std::string name;
  std::string fileName;
  std::string shown;
  for (std::string_view line; true;) {
    const std::size_t begin = pos;
    if (!NextListLine(content, pos, line)) break;
    // The comma, the quotes and the spaces are never parts of a UTF-8 sequence,
    // nor trail bytes, so the fields of a UTF-8 line split the same way.
    FieldCursor cursor{line};
    if (!NextField(cursor, name) || !NextField(cursor, fileName)) continue;
    if (!IsSafeFileName(fileName) || IsProgramFile(fileName)) continue;
    PartnerLine found{PartnerEntry{std::string(), std::string(), fileName}, begin, pos};
    if (utf8) {
      shown.clear();
      codec->AppendUtf8ToSjis(name, shown);
      found.partner.name = text::FourCharacterName(shown);
      codec->AppendUtf8ToSjis(fileName, found.partner.fileName);
    } else {
      found.partner.name = text::FourCharacterName(name);
      found.partner.fileName = fileName;
    }
    lines.push_back(std::move(found));
  }
  return lines;
}

PartnerList ParsePartnerList(std::string_view content, const TextCodec* codec) {
  PartnerList list;
  list.encoding = codec != nullptr ? RecognizeEncoding(content) : FileEncoding::ShiftJis;
  for (PartnerLine& line : PartnerLines(content, codec)) list.partners.push_back(std::move(line.partner));
  return list;
}

PartnerList ReadPartnerList(const std::string& appDir, const TextCodec* codec) {
  PartnerList list;
  // Leftovers of a save that was killed would otherwise stay until the next save.
  RemoveStaleTemporaries(appDir);
  std::string content;
  switch (ReadWholeFile(appDir + "namelist.dat", text::MaxPartnerListBytes, content)) {
    case ReadResult::Read:
      list = ParsePartnerList(content, codec);
      break;
    case ReadResult::TooLarge:
      list.result = PartnerListResult::TooLarge;
      break;
    case ReadResult::Missing:
    case ReadResult::Failed:
      list.result = PartnerListResult::Unreadable;
      break;
  }
  return list;
}

}  // namespace pecharin::knowledge
