#include "term/line_editor.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace pecharin::term {

namespace {

constexpr std::size_t ReadBufferSize = 1 << 16;

constexpr unsigned char CtrlC = 0x03;
constexpr unsigned char CtrlD = 0x04;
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
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(signal, &action, nullptr);
  // No SA_RESTART: the editor's read returns, so that it can draw the line again.
  action.sa_handler = OnStopSignal;
  sigaction(SIGTSTP, &action, nullptr);
}

// Bytes of a trailing sequence that is well-formed so far but not finished.
std::size_t UnfinishedTail(std::string_view s) {
  for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
    const auto b = static_cast<unsigned char>(s[s.size() - back]);
    if ((b & 0xC0) == 0x80) continue;
    if (b < 0xC2 || b > 0xF4) return 0;
    const std::size_t needed = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    return back < needed ? back : 0;
  }
  return 0;
}

// Whether a typed byte begins a character rather than continuing an unfinished one.
bool StartsCharacter(std::string_view line, unsigned char byte) {
  return (byte & 0xC0) != 0x80 || UnfinishedTail(line) == 0;
}

// The characters of a typed line, counted as Editor::Add counts them.
std::size_t TypedChars(std::string_view line) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (StartsCharacter(line.substr(0, i), static_cast<unsigned char>(line[i]))) ++chars;
  }
  return chars;
}

// Appends what the terminal shows for the text (a byte that is not part of a
// well-formed sequence as "?") and returns its width.
int Render(std::string_view utf8, std::string& out) {
  int width = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      out.push_back('?');
      ++width;
      continue;
    }
    out.append(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    width += DisplayWidth(static_cast<char32_t>(c));
  }
  return width;
}

int TerminalColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// The line being typed and what of it the terminal shows. Echo goes to standard error.
class Editor {
 public:
  Editor(std::string_view prompt, std::string& line, std::size_t maxChars)
      : prompt_(prompt), line_(line), maxChars_(maxChars) {}

  void Draw() {
    std::string out;
    MoveToStart(out);
    out.append("\033[J");
    shownWidth_ = Render(prompt_, out);
    shownBytes_ = line_.size() - UnfinishedTail(line_);
    shownWidth_ += Render(std::string_view(line_).substr(0, shownBytes_), out);
    WriteAll(STDERR_FILENO, out);
  }

  void Add(unsigned char byte) {
    const bool startsCharacter = StartsCharacter(line_, byte);
    if (startsCharacter && chars_ >= maxChars_) {
      // Full: the key is not taken, and the bell says so once.
      if (!refused_) WriteAll(STDERR_FILENO, "\a");
      refused_ = true;
      return;
    }
    if (startsCharacter) ++chars_;
    line_.push_back(static_cast<char>(byte));
    const std::size_t stable = line_.size() - UnfinishedTail(line_);
    if (stable <= shownBytes_) return;
    std::string out;
    shownWidth_ += Render(std::string_view(line_).substr(shownBytes_, stable - shownBytes_), out);
    shownBytes_ = stable;
    WriteAll(STDERR_FILENO, out);
  }

  void DeleteLastCharacter() {
    if (line_.empty()) return;
    const std::size_t unfinished = UnfinishedTail(line_);
    line_.resize(line_.size() - (unfinished > 0 ? unfinished : LastCharacterLength(line_)));
    chars_ = TypedChars(line_);
    Draw();
  }

  void Clear() {
    line_.clear();
    chars_ = 0;
    Draw();
  }

  // Whether a key was not taken because the line was full.
  bool Refused() const { return refused_; }

  // Wipes the prompt and the line, leaving the cursor where the prompt began.
  void Erase() {
    std::string out;
    MoveToStart(out);
    out.append("\033[J");
    WriteAll(STDERR_FILENO, out);
    shownWidth_ = 0;
  }

 private:
  void MoveToStart(std::string& out) const {
    // A full last row leaves the cursor on that row until the next character.
    const int rows = shownWidth_ > 0 ? (shownWidth_ - 1) / TerminalColumns() : 0;
    out.push_back('\r');
    if (rows > 0) out.append("\033[").append(std::to_string(rows)).append("A");
  }

  std::string_view prompt_;
  std::string& line_;
  std::size_t maxChars_;
  std::size_t chars_ = 0;
  bool refused_ = false;
  int shownWidth_ = 0;
  std::size_t shownBytes_ = 0;
};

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

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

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
    if ((b & 0xC0) == 0x80) continue;
    // The sequence from this lead byte must reach the end exactly.
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    auto i = static_cast<int32_t>(utf8.size() - back);
    const auto length = static_cast<int32_t>(utf8.size());
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    return c >= 0 && i == length ? back : 1;
  }
  return 1;
}

std::size_t FirstCharsLength(std::string_view utf8, std::size_t count) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(std::min<std::size_t>(utf8.size(), INT32_MAX));
  int32_t i = 0;
  for (std::size_t chars = 0; chars < count && i < length; ++chars) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    static_cast<void>(c);
  }
  return static_cast<std::size_t>(i);
}

LineInput::LineInput(int fd, std::size_t maxChars)
    : fd_(fd), terminal_(isatty(fd) != 0), maxChars_(maxChars) {}

LineInput::~LineInput() = default;

bool LineInput::ReadLine(std::string_view prompt, std::string& line, bool eraseLine) {
  line.clear();
  lastLineCut_ = false;
  if (ended_) return false;
  const bool read = terminal_ ? ReadEdited(prompt, line, eraseLine) : ReadPlain(line);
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
      ssize_t count;
      do {
        count = read(fd_, buffer_.data(), buffer_.size());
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

bool LineInput::ReadEdited(std::string_view prompt, std::string& line, bool eraseLine) {
  EditingMode mode(fd_);
  if (!mode.Active()) return ReadPlain(line);
  Editor editor(prompt, line, maxChars_);
  editor.Draw();
  enum class Escaping { No, Started, Sequence } escaping = Escaping::No;
  for (;;) {
    unsigned char byte;
    const ssize_t count = read(fd_, &byte, 1);
    if (count < 0 && errno == EINTR) {
      if (Resumed) {
        Resumed = 0;
        editor.Draw();
      }
      continue;
    }
    if (count <= 0) {
      WriteAll(STDERR_FILENO, "\n");
      return false;
    }
    if (escaping == Escaping::Started) {
      escaping = byte == '[' || byte == 'O' ? Escaping::Sequence : Escaping::No;
      if (escaping == Escaping::Sequence) continue;
    } else if (escaping == Escaping::Sequence) {
      // Cursor keys and the like are not edited; the sequence ends with its final byte.
      if (byte >= 0x40 && byte <= 0x7E) escaping = Escaping::No;
      continue;
    }
    switch (byte) {
      case '\r':
      case '\n': {
        if (eraseLine) {
          editor.Erase();
        } else {
          WriteAll(STDERR_FILENO, "\n");
        }
        // Keys count an ill-formed sequence loosely; what is kept is counted as it is converted.
        const std::size_t kept = FirstCharsLength(line, maxChars_);
        lastLineCut_ = editor.Refused() || kept < line.size();
        line.resize(kept);
        return true;
      }
      case CtrlD:
        if (!line.empty()) break;
        WriteAll(STDERR_FILENO, "\n");
        return false;
      case CtrlH:
      case Delete:
        editor.DeleteLastCharacter();
        break;
      case CtrlU:
        editor.Clear();
        break;
      case CtrlC:
        WriteAll(STDERR_FILENO, "^C\n");
        PutBackSettings();
        Editing = 0;
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        break;
      case CtrlZ:
        StopAndContinue();
        Resumed = 0;
        editor.Draw();
        break;
      case Escape:
        escaping = Escaping::Started;
        break;
      default:
        if (byte >= 0x20) editor.Add(byte);  // other control keys do nothing
        break;
    }
  }
}

}  // namespace pecharin::term
