// SPDX-License-Identifier: MIT
#include "term/line_editor.h"

#include "knowledge/write_all.h"
#include "program/control_characters.h"
#include "text/utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace pecharin::term {

namespace {

constexpr std::size_t ReadBufferSize = 1 << 16;

constexpr unsigned char CtrlA = 0x01;
constexpr unsigned char CtrlC = 0x03;
constexpr unsigned char CtrlD = 0x04;
constexpr unsigned char CtrlE = 0x05;
constexpr unsigned char CtrlH = 0x08;
constexpr unsigned char CtrlU = 0x15;
constexpr unsigned char CtrlZ = 0x1A;
constexpr unsigned char Escape = 0x1B;
constexpr unsigned char Delete = 0x7F;

// The settings to put back, for the signal handlers as well as for the editor.
termios SavedSettings;
termios EditingSettings;
int EditedFd = -1;
volatile sig_atomic_t Editing = 0;
volatile sig_atomic_t Resumed = 0;

void PutBackSettings() {
  if (Editing) tcsetattr(EditedFd, TCSANOW, &SavedSettings);
}

// A signal that ends the program: the terminal first, then the signal's own action.
void OnEndingSignal(int signal) {
  PutBackSettings();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Stops the program as the shell's job control asks, with the terminal as it was,
// and takes the editing settings up again when it continues.
void StopAndContinue() {
  const int savedErrno = errno;
  PutBackSettings();
  struct sigaction defaultAction {};
  struct sigaction ownAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &defaultAction, &ownAction);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  sigaction(SIGTSTP, &ownAction, nullptr);
  if (Editing) tcsetattr(EditedFd, TCSANOW, &EditingSettings);
  Resumed = 1;
  errno = savedErrno;
}

void OnStopSignal(int) { StopAndContinue(); }

void InstallSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndingSignal;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    // A signal the program catches itself ends the read, which puts the settings back;
    // one that was ignored stays ignored.
    struct sigaction before {};
    if (signal != SIGQUIT && sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_DFL) continue;
    sigaction(signal, &action, nullptr);
  }
  // No SA_RESTART: the editor's read returns, so that it can draw the line again.
  action.sa_handler = OnStopSignal;
  sigaction(SIGTSTP, &action, nullptr);
}

// Bytes of a trailing sequence that is well-formed so far but not finished.
std::size_t UnfinishedTail(std::string_view s) {
  for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
    const auto b = static_cast<unsigned char>(s[s.size() - back]);
    if (text::IsUtf8Continuation(b)) continue;
    const std::size_t needed = text::Utf8LengthOfLead(b);
    return back < needed ? back : 0;
  }
  return 0;
}

// Whether a typed byte begins a character rather than continuing an unfinished one.
bool StartsCharacter(std::string_view line, unsigned char byte) {
  return !text::IsUtf8Continuation(byte) || UnfinishedTail(line) == 0;
}

// The characters of a typed line, counted as LineEditor counts the keys.
std::size_t TypedChars(std::string_view line) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (StartsCharacter(line.substr(0, i), static_cast<unsigned char>(line[i]))) ++chars;
  }
  return chars;
}

// A character as the caret steps over it: a code point (or an ill-formed sequence,
// shown as one "?") and the marks that combine with it.
struct Cluster {
  std::size_t start;
  int width;
};

std::vector<Cluster> Clusters(std::string_view utf8) {
  std::vector<Cluster> clusters;
  for (std::size_t start = 0; start < utf8.size();) {
    const text::Utf8Char c = text::DecodeUtf8(utf8, start);
    const int width = c.wellFormed ? DisplayWidth(c.codePoint) : 1;
    const std::size_t next = start + c.length;
    // A width of 0 is drawn with the character before it.
    if (width != 0 || clusters.empty()) clusters.push_back({start, width});
    start = next;
  }
  return clusters;
}

// The index of the first character that starts at or after the byte.
std::size_t ClusterAt(const std::vector<Cluster>& clusters, std::size_t byte) {
  const auto found = std::lower_bound(clusters.begin(), clusters.end(), byte,
                                      [](const Cluster& c, std::size_t b) { return c.start < b; });
  return static_cast<std::size_t>(found - clusters.begin());
}

std::size_t ClusterStart(const std::vector<Cluster>& clusters, std::size_t index, std::string_view line) {
  return index < clusters.size() ? clusters[index].start : line.size();
}

// The one well-formed code point of the text, or -1 for anything else.
UChar32 SingleCodePoint(std::string_view utf8) {
  const text::Utf8Char c = text::DecodeUtf8(utf8, 0);
  return c.wellFormed && c.length == utf8.size() ? static_cast<UChar32>(c.codePoint) : -1;
}

// The width of one well-formed code point, or -1 for anything else.
int SingleCodePointWidth(std::string_view utf8) {
  const UChar32 c = SingleCodePoint(utf8);
  return c >= 0 ? DisplayWidth(static_cast<char32_t>(c)) : -1;
}

// Appends what the terminal shows for the text (a byte that is not part of a
// well-formed sequence as "?") and returns its width.
int Render(std::string_view utf8, std::string& out) {
  int width = 0;
  for (std::size_t start = 0; start < utf8.size();) {
    const text::Utf8Char c = text::DecodeUtf8(utf8, start);
    const std::size_t length = c.length;
    if (!c.wellFormed) {
      out.push_back('?');
      ++width;
    } else if (program::IsControlCharacter(c.codePoint)) {
      out.append("〓");
      width += 2;
    } else {
      out.append(utf8.substr(start, length));
      width += DisplayWidth(c.codePoint);
    }
    start += length;
  }
  return width;
}

enum class Ready { Input, Interrupted, Ending };

// Waits for input on fd, or for endingFd to become readable, which wins.
Ready WaitForInput(int fd, int endingFd) {
  if (endingFd < 0) return Ready::Input;
  pollfd ready[2] = {{fd, POLLIN, 0}, {endingFd, POLLIN, 0}};
  // Any other failure is the read's to report.
  if (poll(ready, 2, -1) < 0) return errno == EINTR ? Ready::Interrupted : Ready::Input;
  return (ready[1].revents & POLLIN) != 0 ? Ready::Ending : Ready::Input;
}

int TerminalColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// Puts the terminal into the editing mode and back when it goes out of scope.
class EditingMode {
 public:
  explicit EditingMode(int fd) {
    if (tcgetattr(fd, &SavedSettings) != 0) return;
    EditingSettings = SavedSettings;
    // Every key comes at once, unechoed, and Ctrl-C, Ctrl-Z and Ctrl-V as bytes.
    EditingSettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    EditingSettings.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    EditingSettings.c_cc[VMIN] = 1;
    EditingSettings.c_cc[VTIME] = 0;
    EditedFd = fd;
    InstallSignalHandlers();
    Editing = 1;
    if (tcsetattr(fd, TCSANOW, &EditingSettings) != 0) Editing = 0;
    active_ = Editing != 0;
  }
  ~EditingMode() {
    PutBackSettings();
    Editing = 0;
  }
  EditingMode(const EditingMode&) = delete;
  EditingMode& operator=(const EditingMode&) = delete;

  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace

int DisplayWidth(char32_t codePoint) {
  const auto c = static_cast<UChar32>(codePoint);
  const int type = u_charType(c);
  if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR) return 0;
  if (c >= 0x1160 && c <= 0x11FF) return 0;  // Hangul vowels and finals join the syllable
  const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

int DisplayWidth(std::string_view utf8) {
  std::string ignored;
  return Render(utf8, ignored);
}

std::size_t LastCharacterLength(std::string_view utf8) {
  if (utf8.empty()) return 0;
  for (std::size_t back = 1; back <= 4 && back <= utf8.size(); ++back) {
    const auto b = static_cast<unsigned char>(utf8[utf8.size() - back]);
    if (text::IsUtf8Continuation(b)) continue;
    // The sequence from this lead byte must reach the end exactly.
    const text::Utf8Char c = text::DecodeUtf8(utf8, utf8.size() - back);
    return c.wellFormed && c.length == back ? back : 1;
  }
  return 1;
}

std::size_t FirstCharsLength(std::string_view utf8, std::size_t count) {
  // A character takes a byte at least: a text of no more bytes has no more characters.
  if (utf8.size() <= count) return utf8.size();
  std::size_t pos = 0;
  for (std::size_t chars = 0; chars < count && pos < utf8.size(); ++chars)
    pos += text::DecodeUtf8(utf8, pos).length;
  return pos;
}

void LineHistory::Add(std::string_view line) {
  if (line.empty() || capacity_ == 0 || (!lines_.empty() && lines_.back() == line)) return;
  lines_.emplace_back(line);
  if (lines_.size() > capacity_) lines_.pop_front();
}

LineEditor::LineEditor(std::string_view prompt, std::size_t maxChars, const LineHistory* history)
    : prompt_(prompt), maxChars_(maxChars), history_(history), walked_(history ? history->Size() : 0) {}

LineEditor::Result LineEditor::Key(unsigned char byte) {
  if (escaping_ != Escaping::No) {
    if (byte >= 0x20 && byte < Delete) {
      EscapeByte(byte);
      return Result::Editing;
    }
    // A control key or text cuts a sequence short and counts as itself.
    escaping_ = Escaping::No;
  }
  if (byte >= 0x20 && byte != Delete) {
    Type(byte);
    return Result::Editing;
  }
  if (byte == CtrlH || byte == Delete) {
    Backspace();
    return Result::Editing;
  }
  FlushPending();
  switch (byte) {
    case '\r':
    case '\n':
      return Result::Entered;
    case CtrlD:
      return line_.empty() ? Result::EndOfInput : Result::Editing;
    case CtrlC:
      return Result::Interrupt;
    case CtrlZ:
      return Result::Suspend;
    case CtrlA:
      MoveTo(0);
      break;
    case CtrlE:
      MoveTo(line_.size());
      break;
    case CtrlU:
      ReplaceLine(std::string());
      break;
    case Escape:
      escaping_ = Escaping::Started;
      break;
    default:
      break;  // other control keys do nothing
  }
  return Result::Editing;
}

void LineEditor::Type(unsigned char byte) {
  if (!pending_.empty()) {
    if (text::IsUtf8Continuation(byte)) {
      pending_.push_back(static_cast<char>(byte));
      if (pending_.size() == text::Utf8LengthOfLead(static_cast<unsigned char>(pending_[0]))) {
        const std::string character = std::move(pending_);
        pending_.clear();
        // A C1 control is no character of a line: it is taken as the other control keys are.
        if (program::IsControlCharacter(static_cast<char32_t>(SingleCodePoint(character)))) {
          Recount();
          return;
        }
        Insert(character);
      }
      return;
    }
    FlushPending();
  }
  if (chars_ >= maxChars_) {
    // Full: the key is not taken, and the bell says so once.
    if (!refused_) out_.append("\a");
    refused_ = true;
    return;
  }
  if (text::Utf8LengthOfLead(byte) != 0) {
    pending_.push_back(static_cast<char>(byte));
    ++chars_;
    return;
  }
  Insert(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

// A sequence cut short by another key goes in as it came; it shows as "?".
void LineEditor::FlushPending() {
  if (pending_.empty()) return;
  const std::string bytes = std::move(pending_);
  pending_.clear();
  Insert(bytes);
}

void LineEditor::Insert(std::string_view bytes) {
  const bool appended = caret_ == line_.size();
  line_.insert(caret_, bytes);
  caret_ += bytes.size();
  // Ill-formed bytes can join those around them; the caret stays between characters.
  const auto clusters = Clusters(line_);
  caret_ = ClusterStart(clusters, ClusterAt(clusters, caret_), line_);
  Recount();
  // Typing at the end of a line that still fits needs only the new character.
  const int width = SingleCodePointWidth(bytes);
  if (appended && cursorAtLineEnd_ && width >= 0 && columns_ == drawnColumns_ &&
      shownWidth_ + width <= room_) {
    Render(bytes, out_);
    shownWidth_ += width;
    return;
  }
  Draw();
}

void LineEditor::Backspace() {
  if (!pending_.empty()) {
    pending_.clear();
    Recount();
    return;
  }
  if (caret_ == 0) return;
  const std::size_t length = LastCharacterLength(std::string_view(line_).substr(0, caret_));
  line_.erase(caret_ - length, length);
  caret_ -= length;
  const auto clusters = Clusters(line_);
  caret_ = ClusterStart(clusters, ClusterAt(clusters, caret_), line_);
  Recount();
  Draw();
}

void LineEditor::DeleteAtCaret() {
  const auto clusters = Clusters(line_);
  const std::size_t index = ClusterAt(clusters, caret_);
  if (index >= clusters.size()) return;
  line_.erase(caret_, ClusterStart(clusters, index + 1, line_) - caret_);
  Recount();
  Draw();
}

void LineEditor::MoveTo(std::size_t caret) {
  if (caret == caret_) return;
  caret_ = caret;
  Draw();
}

void LineEditor::MoveLeft() {
  const auto clusters = Clusters(line_);
  const std::size_t index = ClusterAt(clusters, caret_);
  if (index > 0) MoveTo(clusters[index - 1].start);
}

void LineEditor::MoveRight() {
  const auto clusters = Clusters(line_);
  const std::size_t index = ClusterAt(clusters, caret_);
  if (index < clusters.size()) MoveTo(ClusterStart(clusters, index + 1, line_));
}

void LineEditor::WalkHistory(int step) {
  if (history_ == nullptr) return;
  const std::size_t newest = history_->Size();
  if ((step < 0 && walked_ == 0) || (step > 0 && walked_ >= newest)) return;
  // What was typed or changed stays, for a walk back to it before Enter.
  if (walked_ == newest) {
    typed_ = line_;
  } else if (line_ != history_->At(walked_)) {
    editedEntries_[walked_] = line_;
  } else {
    editedEntries_.erase(walked_);
  }
  walked_ = step < 0 ? walked_ - 1 : walked_ + 1;
  if (walked_ == newest) {
    ReplaceLine(typed_);
    return;
  }
  const auto edited = editedEntries_.find(walked_);
  ReplaceLine(edited != editedEntries_.end() ? edited->second : history_->At(walked_));
}

void LineEditor::ReplaceLine(std::string text) {
  line_ = std::move(text);
  caret_ = line_.size();
  Recount();
  Draw();
}

void LineEditor::EscapeByte(unsigned char byte) {
  switch (escaping_) {
    case Escaping::Started:
      if (byte == '[' || byte == 'O') {
        escaping_ = Escaping::Sequence;
        introducer_ = static_cast<char>(byte);
        parameters_.clear();
        unknownSequence_ = false;
      } else {
        // ESC and a key, as Alt and the key, does nothing.
        escaping_ = byte < 0x30 ? Escaping::Intermediate : Escaping::No;
      }
      break;
    case Escaping::Intermediate:
      if (byte >= 0x30) escaping_ = Escaping::No;
      break;
    case Escaping::Sequence:
      if (byte >= 0x40) {
        escaping_ = Escaping::No;
        if (!unknownSequence_) EscapeSequenceEnded(byte);
      } else if (byte >= 0x30 && parameters_.size() < 16) {
        parameters_.push_back(static_cast<char>(byte));
      } else {
        unknownSequence_ = true;  // intermediate bytes, or more parameters than a key has
      }
      break;
    case Escaping::No:
      break;
  }
}

void LineEditor::EscapeSequenceEnded(unsigned char final) {
  // A second parameter tells Shift, Alt or Ctrl held down: the key does the same.
  const std::string_view first = std::string_view(parameters_).substr(0, parameters_.find(';'));
  if (final == '~') {
    if (introducer_ != '[') return;
    if (first == "1" || first == "7") MoveTo(0);
    if (first == "4" || first == "8") MoveTo(line_.size());
    if (first == "3") DeleteAtCaret();
    return;
  }
  if (!first.empty() && first != "1") return;
  switch (final) {
    case 'A':
      WalkHistory(-1);
      break;
    case 'B':
      WalkHistory(1);
      break;
    case 'C':
      MoveRight();
      break;
    case 'D':
      MoveLeft();
      break;
    case 'H':
      MoveTo(0);
      break;
    case 'F':
      MoveTo(line_.size());
      break;
    default:
      break;
  }
}

void LineEditor::Recount() { chars_ = TypedChars(line_) + (pending_.empty() ? 0 : 1); }

void LineEditor::Draw() {
  const auto clusters = Clusters(line_);
  // The last column stays empty, so that the terminal never wraps the row.
  const int available = std::max(columns_ - 1, 2);
  const int promptWidth = DisplayWidth(prompt_);
  const bool promptShown = promptWidth + 2 <= available;
  room_ = available - (promptShown ? promptWidth : 0);
  drawnColumns_ = columns_;
  const std::size_t caretIndex = ClusterAt(clusters, caret_);
  const auto width = [&clusters](std::size_t from, std::size_t to) {
    int sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += clusters[i].width;
    return sum;
  };
  // The character at the caret is in sight too.
  const int caretNeeds = caretIndex < clusters.size() ? clusters[caretIndex].width : 0;
  std::size_t first = ClusterAt(clusters, firstShown_);
  if (width(0, clusters.size()) <= room_) {
    first = 0;
  } else if (first > caretIndex || width(first, caretIndex) + caretNeeds > room_) {
    // The caret went out of sight: the line scrolls to bring it to the middle.
    first = caretIndex;
    for (int before = 0; first > 0 && before + clusters[first - 1].width <= room_ / 2; --first) {
      before += clusters[first - 1].width;
    }
  }
  std::size_t end = first;
  int shown = 0;
  int caretColumn = 0;
  for (; end < clusters.size(); ++end) {
    if (end == caretIndex) caretColumn = shown;
    if (shown + clusters[end].width > room_) break;
    shown += clusters[end].width;
  }
  if (end == caretIndex) caretColumn = shown;
  const std::size_t firstByte = ClusterStart(clusters, first, line_);
  const std::size_t endByte = ClusterStart(clusters, end, line_);

  out_.append("\r\033[J");
  if (promptShown) Render(prompt_, out_);
  Render(std::string_view(line_).substr(firstByte, endByte - firstByte), out_);
  if (caretColumn < shown) out_.append("\033[").append(std::to_string(shown - caretColumn)).append("D");
  firstShown_ = firstByte;
  shownWidth_ = shown;
  cursorAtLineEnd_ = caret_ == line_.size() && endByte == line_.size();
  wholeLineShown_ = promptShown && firstByte == 0 && endByte == line_.size();
}

void LineEditor::Finish(bool erase) {
  if (erase) {
    out_.append("\r\033[J");
    return;
  }
  // What stays on the screen is the whole line, wrapped as the terminal wraps it.
  if (!wholeLineShown_) {
    out_.append("\r\033[J");
    Render(prompt_, out_);
    Render(line_, out_);
  }
  out_.append("\n");
}

LineInput::LineInput(int fd, std::size_t maxChars)
    : fd_(fd), terminal_(isatty(fd) != 0), maxChars_(maxChars) {}

LineInput::~LineInput() = default;

bool LineInput::ReadLine(std::string_view prompt, std::string& line, LineOptions options) {
  line.clear();
  lastLineCut_ = false;
  if (ended_) return false;
  const bool read = terminal_ ? ReadEdited(prompt, line, options) : ReadPlain(line);
  if (!read) ended_ = true;
  return read;
}

bool LineInput::ReadPlain(std::string& line) {
  // Past this many bytes a line surely holds more than maxChars_ characters and its CR:
  // the rest up to the line end is read and dropped, never held.
  const std::size_t keptBytes = maxChars_ * 4 + 2;
  bool any = false;
  bool dropped = false;
  for (;;) {
    if (begin_ == end_) {
      if (buffer_.empty()) buffer_.resize(ReadBufferSize);
      ssize_t count = -1;
      do {
        const Ready ready = WaitForInput(fd_, endingFd_);
        if (ready == Ready::Ending) {
          count = 0;
          break;
        }
        if (ready == Ready::Input) count = read(fd_, buffer_.data(), buffer_.size());
      } while (count < 0 && errno == EINTR);
      if (count <= 0) {
        if (!any) return false;
        break;  // a last line without its end
      }
      begin_ = 0;
      end_ = static_cast<std::size_t>(count);
    }
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const auto* lineEnd = static_cast<const char*>(std::memchr(start, '\n', available));
    const std::size_t length = lineEnd != nullptr ? static_cast<std::size_t>(lineEnd - start) : available;
    const std::size_t room = keptBytes - line.size();
    if (length > room) dropped = true;
    line.append(start, length < room ? length : room);
    any = true;
    if (lineEnd != nullptr) {
      begin_ += length + 1;
      break;
    }
    begin_ = end_;
  }
  if (!dropped && !line.empty() && line.back() == '\r') line.pop_back();
  const std::size_t kept = FirstCharsLength(line, maxChars_);
  lastLineCut_ = dropped || kept < line.size();
  line.resize(kept);
  return true;
}

bool LineInput::ReadEdited(std::string_view prompt, std::string& line, LineOptions options) {
  EditingMode mode(fd_);
  if (!mode.Active()) return ReadPlain(line);
  LineEditor editor(prompt, maxChars_, options.history ? &history_ : nullptr);
  const auto drawAnew = [&editor] {
    editor.SetColumns(TerminalColumns());
    editor.Draw();
    knowledge::WriteAll(STDERR_FILENO, editor.TakeOutput());
  };
  drawAnew();
  for (;;) {
    const Ready ready = WaitForInput(fd_, endingFd_);
    if (ready == Ready::Ending) {
      knowledge::WriteAll(STDERR_FILENO, "\n");
      return false;
    }
    unsigned char byte = 0;
    const ssize_t count = ready == Ready::Input ? read(fd_, &byte, 1) : -1;
    if (count < 0 && errno == EINTR) {
      if (Resumed) {
        Resumed = 0;
        drawAnew();
      }
      continue;
    }
    if (count <= 0) {
      knowledge::WriteAll(STDERR_FILENO, "\n");
      return false;
    }
    editor.SetColumns(TerminalColumns());
    const LineEditor::Result result = editor.Key(byte);
    knowledge::WriteAll(STDERR_FILENO, editor.TakeOutput());
    switch (result) {
      case LineEditor::Result::Editing:
        break;
      case LineEditor::Result::Entered: {
        editor.Finish(options.eraseLine);
        knowledge::WriteAll(STDERR_FILENO, editor.TakeOutput());
        line = editor.Line();
        // Keys count an ill-formed sequence loosely; what is kept is counted as it is converted.
        const std::size_t kept = FirstCharsLength(line, maxChars_);
        lastLineCut_ = editor.Refused() || kept < line.size();
        line.resize(kept);
        if (options.history) history_.Add(line);
        return true;
      }
      case LineEditor::Result::EndOfInput:
        knowledge::WriteAll(STDERR_FILENO, "\n");
        return false;
      case LineEditor::Result::Interrupt:
        // As Ctrl-D: the program ends as at the end of input, keeping what the user chose to keep.
        knowledge::WriteAll(STDERR_FILENO, "^C\n");
        return false;
      case LineEditor::Result::Suspend:
        StopAndContinue();
        Resumed = 0;
        drawAnew();
        break;
    }
  }
}

}  // namespace pecharin::term
