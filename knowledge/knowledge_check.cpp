// SPDX-License-Identifier: MIT
#include "knowledge/knowledge_check.h"

#include "knowledge/atomic_file.h"
#include "knowledge/knowledge_parse.h"
#include "knowledge/marked_lines.h"
#include "knowledge/store.h"
#include "knowledge/utf8_form.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/sjis.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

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

// otherLine is the earlier line that this one repeats, or 0 when that line is not known.
Finding AfterLine(std::size_t line, FindingKind kind, std::size_t otherLine,
                  std::string name = std::string()) {
  Finding finding = At(line, kind, std::move(name));
  finding.otherLine = otherLine;
  return finding;
}

// Findings as a check keeps them: the first few of each kind one by one, a count of
// the rest, so that a file of a million duplicates gives a report of a few lines.
class FindingList {
 public:
  void Add(Finding finding) {
    MoreFindings& kind = more_[static_cast<std::size_t>(finding.kind)];
    if (listed_[static_cast<std::size_t>(finding.kind)]++ < ListedFindingsOfAKind) {
      listed.push_back(std::move(finding));
      return;
    }
    kind.kind = finding.kind;
    ++kind.count;
    kind.lastLine = std::max(finding.line, finding.lastLine);
  }

  // Adds everything to the check's findings.
  void MoveInto(KnowledgeCheck& check) {
    check.findings.insert(check.findings.end(), listed.begin(), listed.end());
    for (const MoreFindings& kind : more_) {
      if (kind.count > 0) check.more.push_back(kind);
    }
    std::sort(check.more.begin(), check.more.end(),
              [](const MoreFindings& a, const MoreFindings& b) { return a.kind < b.kind; });
  }

  std::vector<Finding> listed;

 private:
  std::array<std::size_t, FindingKinds> listed_{};
  std::array<MoreFindings, FindingKinds> more_{};
};

constexpr std::string_view Utf8GetaMark = "\xE3\x80\x93";  // U+3013

// Counts matches that do not overlap, as the search resumes behind each one. The needle must not
// be empty, or the position would stop advancing.
std::size_t CountOf(std::string_view haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t pos = haystack.find(needle); pos != std::string_view::npos;
       pos = haystack.find(needle, pos + needle.size())) {
    ++count;
  }
  return count;
}

// Goes character by character: a plain byte search could match the trail byte of one character
// together with the lead byte of the next.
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
  // A character that does not decode shows up as a geta mark, so equal counts on both sides mean
  // that every mark was already in the line. This spares most lines the slower search below.
  if (CountOf(utf8, Utf8GetaMark) == CountGetaMarks(line)) return 0;
  text::CharReader reader(line);
  std::size_t start = 0;
  for (text::SjisChar c; reader.Next(c); start = reader.Position()) {
    // A geta mark that the line really holds would look like a failed character after conversion,
    // so it is passed over, as ASCII is. The loop header still moves start on.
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
    const std::size_t length = text::Utf8SequenceLength(content, pos);
    if (length == 0) {
      breakPos = pos;
      return japanese;
    }
    if (length >= 3) japanese = true;
    pos += length;
  }
  return false;
}

void CheckEncoding(std::string_view content, const TextCodec& codec, KnowledgeCheck& check,
                   FindingList& findings) {
  const bool utf8 = check.encoding != FileEncoding::ShiftJis;
  const std::string_view text = WithoutBom(content);
  std::size_t pos = 0;
  std::size_t number = 0;
  std::string converted;
  for (std::string_view line; NextLine(text, pos, line);) {
    ++number;
    if (!utf8) {
      if (const std::size_t column = FirstUndecodableColumn(line, codec); column != 0) {
        findings.Add(AtColumn(number, FindingKind::InvalidBytes, column));
      }
      continue;
    }
    if (const std::size_t bad = text::FirstInvalidUtf8(line); bad != std::string_view::npos) {
      findings.Add(AtColumn(number, FindingKind::InvalidBytes, bad + 1));
      continue;
    }
    converted.clear();
    codec.AppendUtf8ToSjis(line, converted);
    if (CountGetaMarks(converted) > CountOf(line, Utf8GetaMark)) {
      findings.Add(At(number, FindingKind::BeyondCodePage932));
    }
  }
  check.lines = number;
  std::size_t breakPos = 0;
  if (!utf8 && BreaksUtf8AfterJapanese(content, breakPos)) {
    const std::size_t newline = breakPos == 0 ? std::string_view::npos : content.rfind('\n', breakPos - 1);
    const std::size_t column = breakPos - (newline == std::string_view::npos ? 0 : newline + 1) + 1;
    const std::size_t line = LineOf(content, breakPos);
    findings.Add(AtColumn(line, FindingKind::NotUtf8, column));
  }
}

// A line of a category, told by hashes: the line numbers it finds are only for the
// report, and copies of every line would double the memory a check takes.
std::size_t LineKey(std::string_view category, std::string_view line) {
  const std::hash<std::string_view> hash;
  return hash(category) * 31 + hash(line);
}

// Follows a parse line by line and notes what the loader does not take as it stands.
// With the form of a UTF-8 file, a category or a response is the same as an earlier
// one only when it is written the same.
class LineRecorder {
 public:
  LineRecorder(const KnowledgeBase& store, const Utf8Form* form, FindingList& findings)
      : store_(store), form_(form), findings_(findings) {}

  void CategoryLine(std::string_view line, std::string_view written) {
    CloseBlock();
    ++number_;
    seenCategory_ = true;
    block_ = Block{number_, std::string(line), std::string(written)};
    if (line.empty()) return;
    ResolveWithoutResponses();
    lastName_ = line;
    if (const auto first = blockLines_.find(block_.written); first != blockLines_.end()) {
      findings_.Add(AfterLine(number_, FindingKind::MergedBlock, first->second, block_.name));
    } else if (const auto named = nameLines_.find(block_.name); named != nameLines_.end()) {
      block_.apartFrom = named->second;
    }
    if (line.front() == ' ') findings_.Add(At(number_, FindingKind::LeadingHalfWidthSpace, block_.name));
  }

  void ResponseLine(std::string_view response, ResponseOutcome outcome, std::string_view written) {
    ++number_;
    ++block_.responseLines;
    switch (outcome) {
      case ResponseOutcome::Stored:
        responseLines_.try_emplace(LineKey(block_.name, response), number_);
        if (form_ != nullptr) writtenLines_.try_emplace(LineKey(block_.written, written), number_);
        break;
      case ResponseOutcome::KeptAsWritten: {
        const auto first = responseLines_.find(LineKey(block_.name, response));
        findings_.Add(AfterLine(number_, FindingKind::ResponseKeptApart,
                                first != responseLines_.end() ? first->second : 0));
        writtenLines_.try_emplace(LineKey(block_.written, written), number_);
        break;
      }
      case ResponseOutcome::MarkerOnly:
        findings_.Add(At(number_, FindingKind::MarkerOnly));
        break;
      case ResponseOutcome::Duplicate: {
        const auto& lines = form_ != nullptr ? writtenLines_ : responseLines_;
        const auto first =
            lines.find(form_ != nullptr ? LineKey(block_.written, written) : LineKey(block_.name, response));
        findings_.Add(
            AfterLine(number_, FindingKind::DuplicateResponse, first != lines.end() ? first->second : 0));
        break;
      }
      case ResponseOutcome::NoCategory:
        if (block_.run.line > 0 && block_.run.lastLine + 1 == number_) {
          Run(block_.run.kind);
        } else if (!seenCategory_) {
          Run(FindingKind::ResponsesBeforeAnyCategory);
        } else {
          // Marked lines under a category, in a file that does not ask for them.
          const bool marked = !lastName_.empty() && MarkOf(response) != LineMark::None;
          Run(marked ? FindingKind::MarkedLinesWithoutDictionary : FindingKind::ResponsesAfterEmptyLine);
        }
        break;
      case ResponseOutcome::CategoryFull:
        Run(FindingKind::OverTwentyNine);
        break;
      case ResponseOutcome::BeyondBlock:
        Run(FindingKind::BlockOverThirty);
        break;
      case ResponseOutcome::TableFull:
        if (!block_.refused) {
          block_.refused = true;
          refusedNames_.push_back(std::hash<std::string>{}(block_.name));
          if (tableFull_.line == 0) tableFull_ = At(block_.line, FindingKind::OverFiveHundred, block_.name);
        }
        break;
    }
  }

  void MarkedLine(std::string_view line, MarkedOutcome outcome, std::string_view) {
    ++number_;
    ++block_.responseLines;
    const std::size_t key = LineKey(lastName_ + "\n", line);
    switch (outcome) {
      case MarkedOutcome::Stored: {
        markedLines_.try_emplace(key, number_);
        std::string_view rest;
        const LineMark mark = MarkOf(line, &rest);
        if (!MarkUsedUnder(lastName_, mark)) {
          findings_.Add(At(number_, FindingKind::UnusedMark, lastName_));
        } else if (mark == LineMark::OtherNames) {
          ++otherNames_;
          for (std::size_t comma = text::FindChars(rest, text::WordSeparator.sjis); comma != std::string_view::npos;
               comma = text::FindChars(rest, text::WordSeparator.sjis, comma + text::WordSeparator.sjis.size())) {
            ++otherNames_;
          }
        } else if (lastName_ != text::SearchTag.sjis) {
          ++stanceReplies_;
        }
        break;
      }
      case MarkedOutcome::Duplicate: {
        const auto first = markedLines_.find(key);
        findings_.Add(AfterLine(number_, FindingKind::DuplicateResponse,
                                first != markedLines_.end() ? first->second : 0));
        break;
      }
      case MarkedOutcome::MarkFull:
        Run(FindingKind::MarkedOverTwentyNine);
        break;
      case MarkedOutcome::TableFull:
        Run(FindingKind::OverFiveHundred);
        break;
    }
  }

  int StanceReplies() const { return stanceReplies_; }
  int OtherNames() const { return otherNames_; }

  void Finish() {
    CloseBlock();
    ResolveWithoutResponses();
    if (tableFull_.line == 0) return;
    // The categories the full table refuses, each counted once however many blocks it has.
    std::sort(refusedNames_.begin(), refusedNames_.end());
    tableFull_.count = static_cast<std::size_t>(std::unique(refusedNames_.begin(), refusedNames_.end()) -
                                                refusedNames_.begin());
    findings_.Add(tableFull_);
  }

 private:
  struct Block {
    std::size_t line = 0;  // 0 before the first category line
    std::string name;
    std::string written;
    std::size_t responseLines = 0;
    std::size_t apartFrom = 0;  // the first block of its name, written otherwise
    bool refused = false;       // by the full table
    Finding run{};              // the run of lost lines the block is in, when run.line > 0
  };

  // A run of lines lost for one reason counts as one finding, at its first line.
  void Run(FindingKind kind) {
    Finding& run = block_.run;
    // Past the 29th response, the 31st line of the block is lost for the same cause.
    if (run.line > 0 && run.lastLine + 1 == number_ &&
        (run.kind == kind ||
         (run.kind == FindingKind::OverTwentyNine && kind == FindingKind::BlockOverThirty))) {
      ++run.count;
      run.lastLine = number_;
      return;
    }
    if (run.line > 0) findings_.Add(run);
    run = At(number_, kind, block_.name);
    run.lastLine = number_;
  }

  void CloseBlock() {
    if (block_.run.line > 0) findings_.Add(block_.run);
    block_.run.line = 0;
    if (block_.line == 0) return;
    const bool exists = store_.FindCategory(block_.name) != 0;
    // In a UTF-8 file, a category written otherwise than the first of its name has a
    // line of its own once saved, when a line under it was kept.
    const bool written = form_ == nullptr ? exists : exists && form_->WritesCategory(block_.written);
    if (block_.responseLines == 0) {
      if (block_.name.empty()) {
        findings_.Add(At(block_.line, FindingKind::EmptyLine));
      } else if (!written) {
        // Marked lines after it may still give it a row.
        withoutResponses_.push_back(Finding(At(block_.line, FindingKind::CategoryWithoutResponses, block_.name)));
      }
    }
    if (written && block_.apartFrom != 0) {
      findings_.Add(AfterLine(block_.line, FindingKind::CategoryKeptApart, block_.apartFrom, block_.name));
    }
    if (written) blockLines_.try_emplace(block_.written, block_.line);
    if (exists && form_ != nullptr) nameLines_.try_emplace(block_.name, block_.line);
  }

  // The categories without responses before the last category line with a name:
  // lost, unless marked lines gave them a row.
  void ResolveWithoutResponses() {
    for (Finding& finding : withoutResponses_) {
      const std::int16_t row = store_.FindCategory(finding.name);
      if (row != 0 && !store_.MarkedLines(row).empty()) finding.kind = FindingKind::MarkedLinesOnly;
      findings_.Add(std::move(finding));
    }
    withoutResponses_.clear();
  }

  const KnowledgeBase& store_;
  const Utf8Form* form_;
  std::vector<Finding> withoutResponses_;
  std::string lastName_;                                  // the last category line with a name
  std::unordered_map<std::size_t, std::size_t> markedLines_;  // by LineKey: the line that stored it
  int stanceReplies_ = 0;
  int otherNames_ = 0;
  FindingList& findings_;
  std::size_t number_ = 0;
  bool seenCategory_ = false;
  Block block_;
  Finding tableFull_{};
  std::vector<std::size_t> refusedNames_;  // hashes, one a block
  // The first block with a category of each name as written, and (in a UTF-8 file)
  // of each name in code page 932.
  std::unordered_map<std::string, std::size_t> blockLines_;
  std::unordered_map<std::string, std::size_t> nameLines_;
  // By LineKey, the line that stored a response, and (in a UTF-8 file) that kept it as written.
  std::unordered_map<std::size_t, std::size_t> responseLines_;
  std::unordered_map<std::size_t, std::size_t> writtenLines_;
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
    case FindingKind::CategoryKeptApart:
    case FindingKind::ResponseKeptApart:
    case FindingKind::UnusedMark:
    case FindingKind::MarkedLinesOnly:
      return false;
    default:
      return true;
  }
}

std::size_t CountLosses(const KnowledgeCheck& check) {
  std::size_t losses =
      static_cast<std::size_t>(std::count_if(check.findings.begin(), check.findings.end(),
                                             [](const Finding& finding) { return IsLoss(finding.kind); }));
  for (const MoreFindings& more : check.more) {
    if (IsLoss(more.kind)) losses += more.count;
  }
  return losses;
}

bool KeepsEverything(const KnowledgeCheck& check) { return CountLosses(check) == 0; }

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
  FindingList encoding;
  CheckEncoding(content, codec, check, encoding);

  const auto store = std::make_unique<KnowledgeBase>();
  Utf8Form form;
  FindingList lines;
  LineRecorder recorder(*store, utf8 ? &form : nullptr, lines);
  const std::size_t sizeWhenSaved = ParseAsAsked(content, *store, recorder, [&](auto& observer, bool marked) {
    return utf8 ? form.Parse(content, codec, *store, observer, marked)
                : ParseLines(content, *store, observer, marked);
  });
  recorder.Finish();
  Count(*store, check);
  check.dictionary = ReadsWithDictionary(*store);
  check.stanceReplies = recorder.StanceReplies();
  check.otherNames = recorder.OtherNames();
  switch (RefusalOf(content, check.encoding, sizeWhenSaved)) {
    case Refusal::None:
      break;
    case Refusal::NotText: {
      // Line by line, a file that is no knowledge file is noise; where UTF-8 broke tells why.
      check.findings = {At(0, FindingKind::NotKnowledgeText)};
      for (const Finding& finding : encoding.listed) {
        if (finding.kind == FindingKind::NotUtf8) check.findings.push_back(finding);
      }
      return check;
    }
    case Refusal::TooLarge:
      check.findings = {At(0, FindingKind::TooLarge)};
      return check;
  }
  encoding.MoveInto(check);
  lines.MoveInto(check);
  std::stable_sort(check.findings.begin(), check.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return check;
}

CheckFileResult CheckKnowledgeFile(const std::string& path, const TextCodec& codec, KnowledgeCheck& check) {
  std::string content;
  // The encoding is not known before the file is read, so the UTF-8 limit applies here;
  // CheckKnowledge then tests the limit of the encoding it finds.
  switch (ReadWholeFile(path, text::MaxUtf8KnowledgeBytes, content)) {
    case ReadResult::Read:
      check = CheckKnowledge(content, codec);
      return CheckFileResult::Checked;
    case ReadResult::TooLarge:
      // Clears whatever the caller's object held. On Missing and Unreadable it is left untouched,
      // so its content means something only after Checked.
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
