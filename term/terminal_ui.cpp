// SPDX-License-Identifier: MIT
#include "term/terminal_ui.h"

#include "conversation/log_line.h"
#include "knowledge/write_all.h"
#include "program/bridge.h"
#include "program/control_characters.h"
#include "program/conversation_record.h"
#include "program/exit_status.h"
#include "term/record_file.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"
#include "text/utf8.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>


#include <sys/stat.h>
#include <unistd.h>

namespace pecharin::term {

namespace {

// The partner window's button.
constexpr std::string_view PartnerChoicePrompt = "この人に決めた（番号）";

// Messages to standard error pass through here, so Shown is applied to them in one place. Prompts
// go through the line input instead.
void WriteToStderr(std::string_view bytes) { knowledge::WriteAll(STDERR_FILENO, program::Shown(bytes)); }

// Standard output and standard error on one and the same terminal.
bool OutputsShareATerminal() {
  // st_rdev is the device a terminal node stands for, so two descriptors opened separately on one
  // terminal still compare equal. With either stream sent to a file or pipe the answer is false.
  struct stat out {};
  struct stat err {};
  return isatty(STDOUT_FILENO) && isatty(STDERR_FILENO) && fstat(STDOUT_FILENO, &out) == 0 &&
         fstat(STDERR_FILENO, &err) == 0 && out.st_rdev == err.st_rdev;
}

// An answer as typed, compared without case, width or surrounding spaces:
// "　Ｙｅｓ " reads as "yes".
std::string Folded(std::string_view utf8) {
  // Works byte by byte, turning full-width forms and the ideographic space into single ASCII bytes
  // and copying the rest. The result is meant for comparing only, never for showing or saving.
  std::string folded;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b == 0xEF) {
      const text::Utf8Char c = text::DecodeUtf8(utf8, i);
      // U+FF01..U+FF5E are the full-width forms of 0x21..0x7E.
      if (c.wellFormed && c.codePoint >= 0xFF01 && c.codePoint <= 0xFF5E) {
        // "Ｙ" is U+FF39, and 0xFF39 - 0xFEE0 = 0x59, "Y", which is then lowered to "y". Full-width
        // digits become plain ones the same way, so "２" can choose entry 2.
        const auto ascii = static_cast<unsigned char>(c.codePoint - 0xFEE0);
        folded.push_back(static_cast<char>(std::tolower(ascii)));
        // The character took three bytes: two are skipped here and the third by the loop.
        i += 2;
        continue;
      }
    }
    // U+3000 lies outside the range above and needs its own case; as a plain space it can be
    // trimmed below.
    if (b == 0xE3 && utf8.substr(i, 3) == "\u3000") {
      folded.push_back(' ');
      i += 2;
      continue;
    }
    // Bytes from 0x80 up are copied unchanged, so answers such as "はい" can be compared byte for
    // byte.
    folded.push_back(b < 0x80 ? static_cast<char>(std::tolower(b)) : static_cast<char>(b));
  }
  const std::size_t first = folded.find_first_not_of(" \t");
  // An answer of nothing but spaces becomes empty, which the yes/no and partner questions take as
  // the default.
  if (first == std::string::npos) return std::string();
  return folded.substr(first, folded.find_last_not_of(" \t") - first + 1);
}

// A number from 1 to count, or 0.
int ChoiceNumber(const std::string& folded, std::size_t count) {
  // Nine digits give at most 999999999, which fits an int, so the sum below cannot overflow.
  // Leading zeros are accepted: "02" is 2.
  if (folded.empty() || folded.size() > 9) return 0;
  int number = 0;
  for (const char c : folded) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && static_cast<std::size_t>(number) <= count ? number : 0;
}

}  // namespace

// Replies are repeated on standard error only when that is a terminal and the log goes elsewhere;
// otherwise they would appear twice or be of no use. Typed lines are erased only when typing, log
// and messages are all on terminals and the two outputs share one, because the log then shows the
// line again.
TerminalUi::TerminalUi(LineInput& input, std::optional<conversation::LocalTime> clock)
    : input_(input),
      log_(STDOUT_FILENO, input.EndingFd()),
      clock_(clock),
      showReplies_(isatty(STDERR_FILENO) && !OutputsShareATerminal()),
      eraseTypedLines_(input.IsTerminal() && OutputsShareATerminal()) {}

// fclose writes out what the stream still buffers. The log has no such step here: what it still
// holds must have been written by FlushLog, as EndStatus does.
TerminalUi::~TerminalUi() {
  if (record_ != nullptr) std::fclose(record_);
}

// shown_ is scratch shared by several methods and is cleared before the argument is read, so the
// argument must not point into shown_.
void TerminalUi::Say(std::string_view sjis) {
  shown_.clear();
  program::AppendSjisToUtf8(sjis, shown_);
  shown_.push_back('\n');
  WriteToStderr(shown_);
}

void TerminalUi::SayTitled(std::string_view title, std::string_view sjis) {
  shown_.clear();
  program::AppendSjisToUtf8(title, shown_);
  shown_.append("：");
  program::AppendSjisToUtf8(sjis, shown_);
  shown_.push_back('\n');
  WriteToStderr(shown_);
}

// The answers to questions and the conversation's lines are all read here, into line_, which holds
// until the next call. False means that no line came, and callers turn that into InputEnded.
bool TerminalUi::NextLine(std::string_view prompt, LineOptions options) {
  // Whoever types must see the log up to here; a replay needs no flush.
  if (input_.IsTerminal()) FlushLog();
  if (!input_.ReadLine(prompt, line_, options)) return false;
  // Cleaned before any caller looks at it, so a line of only such characters can count as an empty
  // answer.
  program::DropControlCharacters(line_);
  // A line that was too long is not refused: the part that was kept is still the answer.
  if (input_.LastLineCut()) {
    WriteToStderr("1 行は " + std::to_string(input_.MaxChars()) +
                  " 文字までです。それより後ろは切りました。\n");
  }
  return true;
}

// Once the log is lost, later lines are dropped here without a word, so the loss is reported once.
void TerminalUi::WriteLog(std::string_view utf8) {
  if (!logLost_ && !log_.Write(utf8)) LoseLog();
}

// The two outputs fail independently: a lost log does not keep the saved conversations from being
// written out.
void TerminalUi::FlushLog() {
  if (!logLost_ && !log_.Flush()) LoseLog();
  FlushRecord();
}

// The file is opened with the first line to save, so a run that logs nothing neither creates nor
// touches it. An empty path means that saving was not asked for.
void TerminalUi::WriteRecord(std::string_view utf8Line) {
  if (recordPath_.empty() || recordLost_) return;
  if (record_ == nullptr) {
    // Appended to, never replaced: each run adds its conversations to what is there.
    const RecordFile opened =
        OpenRecordFile(recordPath_, ProgramFilesIn(recordDataFolder_, recordResourceFolder_));
    record_ = opened.file;
    if (record_ == nullptr) {
      LoseRecord(opened.problem);
      return;
    }
  }
  // The header waits for the conversation's first line, so a conversation without lines leaves no
  // header behind. The flag is cleared first, so the header is tried once.
  if (recordHeaderDue_) {
    recordHeaderDue_ = false;
    std::string header = recordHeader_ + "\n";
    // The line itself arrives already marked by AppendLogLine; the header has not been through
    // that yet.
    program::MarkControlCharacters(header);
    if (std::fwrite(header.data(), 1, header.size(), record_) != header.size()) {
      LoseRecord(std::strerror(errno));
      return;
    }
  }
  if (std::fwrite(utf8Line.data(), 1, utf8Line.size(), record_) != utf8Line.size()) {
    LoseRecord(std::strerror(errno));
  }
}

// fwrite may only have filled the stream's buffer, so an error such as a full disk may show first
// at this flush.
void TerminalUi::FlushRecord() {
  if (record_ != nullptr && !recordLost_ && (std::fflush(record_) != 0 || std::ferror(record_))) {
    LoseRecord(std::strerror(errno));
  }
}

// The flag stops WriteRecord and FlushRecord from trying again, which keeps this message to one
// per run. A stream that is open stays open until the destructor.
void TerminalUi::LoseRecord(std::string_view problem) {
  recordLost_ = true;
  WriteToStderr("pecharin-term: " + recordPath_ + ": " + std::string(problem) +
                "; the conversations are no longer saved there\n");
}

// Only the log ends here. The run continues, and EndStatus later turns a normal end into the
// status for lost output.
void TerminalUi::LoseLog() {
  logLost_ = true;
  if (log_.Error() == 0) {
    WriteToStderr("pecharin-term: standard output took nothing more before the program was asked to end; "
                  "the log is not complete\n");
    return;
  }
  WriteToStderr(std::string("pecharin-term: standard output: ") + std::strerror(log_.Error()) +
                "; the log is no longer written\n");
}

// The reference points into headers_, and the next call may clear or move its entries, so it must
// be used or copied at once, as AppendLogLine does.
const std::string& TerminalUi::LogLineHeader(const std::string& speaker) {
  for (const auto& [sjis, utf8] : headers_) {
    if (sjis == speaker) return utf8;
  }
  // The user and the partner of each conversation: a handful in a whole run.
  if (headers_.size() >= MaxCachedHeaders) headers_.clear();
  std::string utf8;
  program::AppendSjisToUtf8(conversation::MakeLogLine(speaker, std::string_view()), utf8);
  return headers_.emplace_back(speaker, std::move(utf8)).second;
}

void TerminalUi::AppendLogLine(const std::string& speaker, const std::string& text) {
  if (text::EndsWithLoneLeadByte(speaker)) {
    // Such a name takes the first byte of "］" as its trail byte: only the whole line reads right.
    shown_.clear();
    program::AppendSjisToUtf8(conversation::MakeLogLine(speaker, text), shown_);
  } else {
    // The header ends in a whole character, so the text converts the same on its own.
    shown_ = LogLineHeader(speaker);
    program::AppendSjisToUtf8(text, shown_);
  }
  shown_.push_back('\n');
  program::MarkControlCharacters(shown_);
  // The record takes the same finished line after the log. LoseLog, which may run in between, must
  // therefore leave shown_ alone, or a failing log would spoil the saved line.
  WriteLog(shown_);
  WriteRecord(shown_);
}

// Shows what a step produced, then answers what it waits for, and hands the answer back to get the
// next step. The wait lives outside the loop so that a step of kind Same has the earlier one
// answered again.
int TerminalUi::Run(program::Program& program) {
  program::Step step = program.Start();
  program::Wait wait;
  for (;;) {
    for (const program::Output& output : step.shown) Show(output);
    // A step with nothing new to wait for leaves the wait as it was.
    if (step.wait.kind != program::Wait::Kind::Same) wait = std::move(step.wait);
    // Tested after the step's outputs were shown, so the last messages still appear before the run
    // ends.
    if (wait.kind == program::Wait::Kind::End) return EndStatus(wait.status);
    program.Handle(Answer(wait), step);
  }
}

void TerminalUi::Show(const program::Output& output) {
  using Kind = program::Output::Kind;
  switch (output.kind) {
    case Kind::TitleScreen:
      Say(text::ProgramTitle.sjis);
      break;
    case Kind::EndingScreen:
      Say(text::EndingTitle.sjis);
      break;
    case Kind::ClearLog:
      // A new conversation: what is saved of the last one is written out before it starts.
      FlushRecord();
      // Only marks the header as due. Its text comes with ConversationBegins and must be set
      // before the first log line is saved.
      recordHeaderDue_ = true;
      break;
    case Kind::ConversationBegins:
      // Kept for the prompt of the conversation's lines, which looks like the start of the user's
      // own log line.
      userName_ = output.text;
      recordHeader_ = program::ConversationRecordHeader(output.speaker, output.text, output.start);
      break;
    case Kind::Caption:
      // Also kept as the title that later replies are shown under.
      caption_ = output.text;
      Say(output.text);
      break;
    case Kind::LogLine:
      AppendLogLine(output.speaker, output.text);
      break;
    case Kind::Reply:
      // With standard output on the same terminal, the log line already shows it.
      if (showReplies_) SayTitled(caption_, output.text);
      break;
    case Kind::Status:
      Say(output.text);
      break;
    case Kind::LearntBeforeSaving:
      ShowLearnt(output.learnt);
      break;
    // Sound, help and the placing of windows are nothing here.
    case Kind::CenterMainWindow:
    case Kind::ShowMainWindow:
    case Kind::HideMainWindow:
    case Kind::CloseTitleScreen:
    case Kind::CloseEndingScreen:
    case Kind::PlayWave:
    case Kind::QuitHelp:
    case Kind::HideStatus:
    case Kind::ClosePartnerWindow:
      break;
  }
}

// Gives exactly one event for a wait. Notices and timed screens continue at once without reading
// input, so a script supplies lines only for names, partners, questions and conversation lines.
program::Event TerminalUi::Answer(const program::Wait& wait) {
  using Kind = program::Wait::Kind;
  switch (wait.kind) {
    case Kind::Notice:
      SayTitled(wait.title, wait.text);
      return program::Continued{};
    case Kind::Name:
      return ReadName(wait);
    case Kind::Partner:
      return ReadPartnerChoice(wait);
    case Kind::Question:
      return ReadYesNo(wait);
    case Kind::Line:
      return ReadLine();
    // The screens stay no time at all here.
    case Kind::Time:
    case Kind::Same:
    case Kind::End:
      break;
  }
  return program::Continued{};
}

program::Event TerminalUi::ReadName(const program::Wait& wait) {
  SayTitled(wait.title, wait.text);
  shown_ = "[";
  program::AppendSjisToUtf8(wait.preset, shown_);
  shown_.append("] ");
  // A copy, so that the prompt does not depend on the shared scratch while the line is read.
  const std::string presetPrompt = shown_;
  if (!NextLine(presetPrompt)) return program::InputEnded{};
  // The preset answer, as OK at once.
  if (line_.empty()) return program::NameGiven{wait.preset};
  // Unlike the choices, a name is not folded: case, width and spaces stay as typed, and a line of
  // only spaces is not the preset. The preset is in code page 932 already; typed text has to be
  // converted.
  return program::NameGiven{program::Utf8ToSjis(line_)};
}

program::Event TerminalUi::ReadPartnerChoice(const program::Wait& wait) {
  WriteToStderr(std::string(text::PartnerWindowTitle.readable) + "\n");
  for (std::size_t i = 0; i < wait.partners.size(); ++i) {
    // People count from 1 and the event from 0: with three partners, "2" gives index 1.
    shown_ = "  " + std::to_string(i + 1) + "  ";
    program::AppendSjisToUtf8(program::EntryText(wait.partners[i]), shown_);
    shown_.push_back('\n');
    WriteToStderr(shown_);
  }
  // The first entry is selected when the window opens.
  const int selected = 0;
  const std::string prompt = std::string(PartnerChoicePrompt) + "[" + std::to_string(selected + 1) + "]: ";
  for (;;) {
    // Dismissed without a choice.
    if (wait.partners.empty() || !NextLine(prompt)) return program::InputEnded{};
    const std::string answer = Folded(line_);
    if (answer.empty()) return program::PartnerChosen{selected};
    const int number = ChoiceNumber(answer, wait.partners.size());
    if (number != 0) return program::PartnerChosen{number - 1};
    // A wrong number, or something that is no number, asks again until a valid answer or the end
    // of input.
    WriteToStderr("1 から " + std::to_string(wait.partners.size()) + " までの番号を入力してください\n");
  }
}

// An empty answer means yes, as the capital Y in the prompt says. Other text repeats the prompt
// but not the question.
program::Event TerminalUi::ReadYesNo(const program::Wait& wait) {
  SayTitled(wait.title, wait.text);
  for (;;) {
    if (!NextLine("[Y/n] ")) return program::InputEnded{};
    const std::string answer = Folded(line_);
    if (answer.empty() || answer == "y" || answer == "yes" || answer == "はい")
      return program::Answered{wait.question, true};
    if (answer == "n" || answer == "no" || answer == "いいえ") return program::Answered{wait.question, false};
    WriteToStderr("y（はい）か n（いいえ）で答えてください\n");
  }
}

program::Event TerminalUi::ReadLine() {
  std::string prompt;
  // With input from a file or pipe the prompt stays empty, so a replay does not fill standard
  // error with names.
  if (input_.IsTerminal())
    program::AppendSjisToUtf8(conversation::MakeLogLine(userName_, std::string()), prompt);
  // Up and Down walk the conversation's lines, not the answers to questions.
  if (!NextLine(prompt, {.eraseLine = eraseTypedLines_, .history = true})) return program::InputEnded{};
  // Handed on as UTF-8, unlike a name, which is converted first.
  return program::LineTyped{line_};
}

void TerminalUi::ShowLearnt(const std::vector<conversation::LearntLine>& learnt) {
  // Nothing learnt shows nothing, not even the heading.
  if (learnt.empty()) return;
  shown_ = "覚えたこと（保存します）:\n";
  for (const conversation::LearntLine& line : learnt) {
    shown_.append("  ");
    program::AppendSjisToUtf8(line.keyword, shown_);
    shown_.append(": ");
    program::AppendSjisToUtf8(line.sentence, shown_);
    shown_.push_back('\n');
  }
  WriteToStderr(shown_);
}

int TerminalUi::EndStatus(int status) {
  // Must come before the test of logLost_: a failure may show only when the last buffered block is
  // written.
  FlushLog();
  if (!logLost_) return status;
  // A status that already reports trouble is kept; only a normal end is replaced. A lost record
  // file does not change the status.
  return status != program::NormalEndStatus ? status : program::LostOutputStatus;
}

// A clock given at construction stands still: every call returns that same time.
conversation::LocalTime TerminalUi::LocalNow() { return clock_ ? *clock_ : SystemLocalTime(); }

conversation::LocalTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  conversation::LocalTime time;
  // tm_year counts from 1900 and tm_mon from 0, so 100 and 2 become the year 2000 and month 3.
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  return time;
}

std::uint64_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The process number goes into the upper half, so two runs that read the same clock value still
  // get different seeds. It is widened before the shift, since shifting a 32-bit value by 32 is
  // undefined.
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
         (static_cast<std::uint64_t>(getpid()) << 32);
}

std::string ExecutableDirectory() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return ".";
    // readlink cuts a long path without an error and adds no terminator. A result that fills the
    // buffer may be cut, so it is read again with twice the room: 256, then 512, and so on.
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/opt/x/prog" gives "/opt/x", without a slash at the end. For "/prog" the slash is at 0, and
  // cutting there would leave an empty string, so the root is returned.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace pecharin::term
