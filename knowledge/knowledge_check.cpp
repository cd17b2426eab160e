// SPDX-License-Identifier: MIT
#include "knowledge/knowledge_check.h"

#include "knowledge/atomic_file.h"
#include "knowledge/knowledge_parse.h"
#include "knowledge/store.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace pecharin::knowledge {

namespace {

Finding At(std::size_t line, FindingKind kind, std::string name = std::string()) {
  Finding finding;
  finding.line = line;
  finding.kind = kind;
  finding.name = std::move(name);
  return finding;
}

Finding AtColumn(std::size_t line, FindingKind kind, std::size_t column) {
  Finding finding = At(line, kind);
  finding.column = column;
  return finding;
}

Finding AfterLine(std::size_t line, FindingKind kind, std::size_t otherLine,
                  std::string name = std::string()) {
  Finding finding = At(line, kind, std::move(name));
  finding.otherLine = otherLine;
  return finding;
}

constexpr std::string_view Utf8GetaMark = "\xE3\x80\x93";  // U+3013

std::size_t CountOf(std::string_view haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t pos = haystack.find(needle); pos != std::string_view::npos;
       pos = haystack.find(needle, pos + needle.size())) {
    ++count;
  }
  return count;
}

std::size_t CountGetaMarks(std::string_view sjis) {
  std::size_t count = 0;
  text::CharReader reader(sjis);
  for (text::SjisChar c; reader.Next(c);) {
    if (c.bytes == text::GetaMark.sjis) ++count;
  }
  return count;
}

// The column (from 1) of the first character of the Shift-JIS line that does not
// decode; 0 when every one does.
std::size_t FirstUndecodableColumn(std::string_view line, const TextCodec& codec) {
  std::string utf8;
  codec.AppendSjisToUtf8(line, utf8);
  if (CountOf(utf8, Utf8GetaMark) == CountGetaMarks(line)) return 0;
  text::CharReader reader(line);
  std::size_t start = 0;
  for (text::SjisChar c; reader.Next(c); start = reader.Position()) {
    if (c.code < 0x80 || c.bytes == text::GetaMark.sjis) continue;
    utf8.clear();
    codec.AppendSjisToUtf8(c.bytes, utf8);
    if (utf8 == Utf8GetaMark) return start + 1;
  }
  return 0;
}

// The line (from 1) that holds byte pos of content.
std::size_t LineOf(std::string_view content, std::size_t pos) {
  return static_cast<std::size_t>(std::count(content.begin(), content.begin() + pos, '\n')) + 1;
}

// Whether content breaks UTF-8 only after it held a character of three bytes or more,
// as a UTF-8 file with one bad byte does; the position where it breaks.
bool BreaksUtf8AfterJapanese(std::string_view content, std::size_t& breakPos) {
  bool japanese = false;
  for (std::size_t pos = 0; pos < content.size();) {
    const std::size_t length = Utf8SequenceLength(content, pos);
    if (length == 0) {
      breakPos = pos;
      return japanese;
    }
    if (length >= 3) japanese = true;
    pos += length;
  }
  return false;
}

void CheckEncoding(std::string_view content, const TextCodec& codec, KnowledgeCheck& check) {
  const bool utf8 = check.encoding != FileEncoding::ShiftJis;
  const std::string_view text = WithoutBom(content);
  std::size_t pos = 0;
  std::size_t number = 0;
  std::string converted;
  for (std::string_view line; NextLine(text, pos, line);) {
    ++number;
    if (!utf8) {
      if (const std::size_t column = FirstUndecodableColumn(line, codec); column != 0) {
        check.findings.push_back(AtColumn(number, FindingKind::InvalidBytes, column));
      }
      continue;
    }
    if (const std::size_t bad = FirstInvalidUtf8(line); bad != std::string_view::npos) {
      check.findings.push_back(AtColumn(number, FindingKind::InvalidBytes, bad + 1));
      continue;
    }
    converted.clear();
    codec.AppendUtf8ToSjis(line, converted);
    if (CountGetaMarks(converted) > CountOf(line, Utf8GetaMark)) {
      check.findings.push_back(At(number, FindingKind::BeyondCodePage932));
    }
  }
  check.lines = number;
  std::size_t breakPos = 0;
  if (!utf8 && BreaksUtf8AfterJapanese(content, breakPos)) {
    const std::size_t newline = breakPos == 0 ? std::string_view::npos : content.rfind('\n', breakPos - 1);
    const std::size_t column = breakPos - (newline == std::string_view::npos ? 0 : newline + 1) + 1;
    const std::size_t line = LineOf(content, breakPos);
    check.findings.push_back(AtColumn(line, FindingKind::NotUtf8, column));
  }
}

// Follows a parse line by line and notes what the loader does not take as it stands.
class LineRecorder {
 public:
  LineRecorder(const KnowledgeBase& store, std::vector<Finding>& findings)
      : store_(store), findings_(findings) {}

  void CategoryLine(std::string_view line) {
    CloseBlock();
    ++number_;
    seenCategory_ = true;
    block_ = Block{number_, std::string(line)};
    if (line.empty()) return;
    if (const auto first = blockLines_.find(block_.name); first != blockLines_.end()) {
      Add(AfterLine(number_, FindingKind::MergedBlock, first->second, block_.name));
    }
    if (line.front() == ' ') Add(At(number_, FindingKind::LeadingHalfWidthSpace, block_.name));
  }

  void ResponseLine(std::string_view response, ResponseOutcome outcome) {
    ++number_;
    ++block_.responseLines;
    switch (outcome) {
      case ResponseOutcome::Stored:
        responseLines_.try_emplace(SpellingKey(block_.name, response, true), number_);
        break;
      case ResponseOutcome::MarkerOnly:
        Add(At(number_, FindingKind::MarkerOnly));
        break;
      case ResponseOutcome::Duplicate: {
        const auto first = responseLines_.find(SpellingKey(block_.name, response, true));
        Add(AfterLine(number_, FindingKind::DuplicateResponse,
                      first != responseLines_.end() ? first->second : 0));
        break;
      }
      case ResponseOutcome::NoCategory:
        Run(seenCategory_ ? FindingKind::ResponsesAfterEmptyLine : FindingKind::ResponsesBeforeAnyCategory);
        break;
      case ResponseOutcome::CategoryFull:
        Run(FindingKind::OverTwentyNine);
        break;
      case ResponseOutcome::BeyondBlock:
        Run(FindingKind::BlockOverThirty);
        break;
      case ResponseOutcome::TableFull:
        if (refusedNames_.insert(block_.name).second) {
          if (tableFull_ == NoFinding) {
            tableFull_ = findings_.size();
            Add(At(block_.line, FindingKind::OverFiveHundred, block_.name));
            findings_.back().count = 0;
          }
          ++findings_[tableFull_].count;
        }
        break;
    }
  }

  void Finish() { CloseBlock(); }

 private:
  static constexpr std::size_t NoFinding = static_cast<std::size_t>(-1);

  struct Block {
    std::size_t line = 0;  // 0 before the first category line
    std::string name;
    std::size_t responseLines = 0;
    std::size_t run = NoFinding;  // the finding of the run of lost lines the block is in
  };

  void Add(Finding finding) { findings_.push_back(std::move(finding)); }

  // A run of lines lost for one reason counts as one finding, at its first line.
  void Run(FindingKind kind) {
    if (block_.run != NoFinding && findings_[block_.run].lastLine + 1 == number_) {
      Finding& run = findings_[block_.run];
      // Past the 29th response, the 31st line of the block is lost for the same cause.
      if (run.kind == kind ||
          (run.kind == FindingKind::OverTwentyNine && kind == FindingKind::BlockOverThirty)) {
        ++run.count;
        run.lastLine = number_;
        return;
      }
    }
    block_.run = findings_.size();
    Add(At(number_, kind, block_.name));
    findings_.back().lastLine = number_;
  }

  void CloseBlock() {
    if (block_.line == 0) return;
    const bool exists = store_.FindCategory(block_.name) != 0;
    if (block_.responseLines == 0) {
      if (block_.name.empty()) {
        Add(At(block_.line, FindingKind::EmptyLine));
      } else if (!exists) {
        Add(At(block_.line, FindingKind::CategoryWithoutResponses, block_.name));
      }
    }
    if (exists) blockLines_.try_emplace(block_.name, block_.line);
  }

  const KnowledgeBase& store_;
  std::vector<Finding>& findings_;
  std::size_t number_ = 0;
  bool seenCategory_ = false;
  Block block_;
  std::size_t tableFull_ = NoFinding;
  std::unordered_map<std::string, std::size_t> blockLines_;     // name: its first block with a category
  std::unordered_map<std::string, std::size_t> responseLines_;  // SpellingKey: the line that stored it
  std::unordered_set<std::string> refusedNames_;
};

void Count(const KnowledgeBase& store, KnowledgeCheck& check) {
  check.categories = store.CategoryCount();
  check.responses = 0;
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row)
    check.responses += store.CountResponses(row);
  check.freeRows = MaxCategory - check.categories;
}

}  // namespace

bool IsLoss(FindingKind kind) {
  switch (kind) {
    case FindingKind::MergedBlock:
    case FindingKind::BeyondCodePage932:
    case FindingKind::NotUtf8:
    case FindingKind::LeadingHalfWidthSpace:
      return false;
    default:
      return true;
  }
}

bool KeepsEverything(const KnowledgeCheck& check) {
  return std::none_of(check.findings.begin(), check.findings.end(),
                      [](const Finding& finding) { return IsLoss(finding.kind); });
}

KnowledgeCheck CheckKnowledge(std::string_view content, const TextCodec& codec) {
  KnowledgeCheck check;
  check.encoding = RecognizeEncoding(content);
  check.lineEnds = CountLineEnds(content);
  check.freeRows = MaxCategory;
  const bool utf8 = check.encoding != FileEncoding::ShiftJis;
  if (content.size() > (utf8 ? text::MaxUtf8KnowledgeBytes : text::MaxKnowledgeBytes)) {
    check.findings.push_back(At(0, FindingKind::TooLarge));
    return check;
  }
  CheckEncoding(content, codec, check);

  const std::string decoded = utf8 ? DecodeUtf8Knowledge(content, codec, nullptr) : std::string();
  const auto store = std::make_unique<KnowledgeBase>();
  std::vector<Finding> lines;
  LineRecorder recorder(*store, lines);
  const std::size_t sizeWhenSaved = ParseLines(utf8 ? std::string_view(decoded) : content, *store, recorder);
  recorder.Finish();
  Count(*store, check);
  switch (RefusalOf(content, check.encoding, sizeWhenSaved)) {
    case Refusal::None:
      break;
    case Refusal::NotText: {
      // Line by line, a file that is no knowledge file is noise; where UTF-8 broke tells why.
      std::vector<Finding> why;
      for (const Finding& finding : check.findings) {
        if (finding.kind == FindingKind::NotUtf8) why.push_back(finding);
      }
      check.findings = {At(0, FindingKind::NotKnowledgeText)};
      check.findings.insert(check.findings.end(), why.begin(), why.end());
      return check;
    }
    case Refusal::TooLarge:
      check.findings = {At(0, FindingKind::TooLarge)};
      return check;
  }
  check.findings.insert(check.findings.end(), lines.begin(), lines.end());
  std::stable_sort(check.findings.begin(), check.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return check;
}

CheckFileResult CheckKnowledgeFile(const std::string& path, const TextCodec& codec, KnowledgeCheck& check) {
  std::string content;
  switch (ReadWholeFile(path, text::MaxUtf8KnowledgeBytes, content)) {
    case ReadResult::Read:
      check = CheckKnowledge(content, codec);
      return CheckFileResult::Checked;
    case ReadResult::TooLarge:
      check = KnowledgeCheck{};
      check.freeRows = MaxCategory;
      check.findings = {At(0, FindingKind::TooLarge)};
      return CheckFileResult::Checked;
    case ReadResult::Missing:
      return CheckFileResult::Missing;
    case ReadResult::Failed:
      break;
  }
  return CheckFileResult::Unreadable;
}

}  // namespace pecharin::knowledge
