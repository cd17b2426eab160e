#include "knowledge/partner_list.h"

#include "knowledge/atomic_file.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::knowledge {

namespace {

constexpr std::size_t NameLength = 4;
// The display name and the two spaces after it.
constexpr std::size_t FileNameStart = NameLength + 2;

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

// The name brought to exactly four characters, filled up with ideographic spaces.
std::string DisplayName(std::string_view name) {
  std::string display(text::FirstChars(name, NameLength));
  // A lone lead byte at the end would take the first byte of what follows it in the
  // entry as its trail byte, and the entry would lose its form: it shows as 〓 anyway.
  if (text::EndsWithLoneLeadByte(display)) {
    display.pop_back();
    display.append(text::GetaMark.sjis);
  }
  for (std::size_t count = text::CharCount(display); count < NameLength; ++count) {
    display.append(text::IdeographicSpace.sjis);
  }
  return display;
}

// The list entries of the partner list: display name, two spaces, file name.
std::vector<std::string> ReadEntries(std::string_view content) {
  std::vector<std::string> entries;
  std::size_t pos = 0;
  std::string name;
  std::string fileName;
  for (std::string_view line; NextLine(content, pos, line);) {
    FieldCursor cursor{line};
    if (!NextField(cursor, name) || !NextField(cursor, fileName)) continue;
    if (!IsSafeFileName(fileName)) continue;
    entries.push_back(DisplayName(name).append(text::EntrySeparator.sjis).append(fileName));
  }
  return entries;
}

PartnerChoice FailUnusable(conversation::UserInterface& ui) {
  ui.ShowNotice(std::string(text::OpenFailedText.sjis), std::string(text::OpenFailedTitle.sjis));
  ui.ClosePartnerWindow();
  PartnerChoice choice;
  choice.listUnusable = true;
  return choice;
}

}  // namespace

PartnerChoice ChoosePartner(const std::string& appDir, conversation::UserInterface& ui) {
  std::string content;
  if (!ReadWholeFile(appDir + "namelist.dat", content)) return FailUnusable(ui);
  const std::vector<std::string> entries = ReadEntries(content);
  // With no entry to select, the wait below could never end.
  if (entries.empty()) return FailUnusable(ui);

  for (const std::string& entry : entries) ui.AddPartnerEntry(entry);
  ui.ShowPartnerWindow();
  ui.SelectPartnerEntry(0);
  ui.BeginWait();
  while (!ui.WaitDone()) ui.ProcessPendingEvents();

  const int selected = ui.SelectedPartnerIndex();
  // A window dismissed without a choice ends the wait with nothing selected.
  if (selected < 0 || selected >= static_cast<int>(entries.size())) {
    ui.ClosePartnerWindow();
    return PartnerChoice{};
  }
  const std::string entry = ui.PartnerEntryText(selected);
  PartnerChoice choice;
  choice.chosen = true;
  choice.partnerName = std::string(text::FirstChars(entry, NameLength));
  choice.knowledgeFilePath = appDir + std::string(text::CharsFrom(entry, FileNameStart));
  ui.ClosePartnerWindow();
  return choice;
}

}  // namespace pecharin::knowledge
