// SPDX-License-Identifier: MIT
// The floor of the whole-process replay: the least work a program must do for the
// replay that bench/replay_ratio.py gives pecharin-term, so that the ratio of the
// two times says how much pecharin-term spends beyond what the task needs.
//
//   replay_floor DIR < input.txt > log.txt
//
// DIR holds namelist.dat and the code page 932 knowledge file its first line names.
// The input is the replay's: the user's name, the partner's number and the answer
// to the save question (both taken as given), then one line a turn until the end
// of the input. For each line the floor
//   - keeps the first 1,000 characters and trims the spaces at either end;
//   - decodes the UTF-8 and converts it to code page 932 through ICU's windows-31j,
//     normalized as the engine normalizes (full-width ASCII, half-width kana as
//     hiragana), one table lookup a character once ICU has been asked;
//   - cuts it into runs of one character class and takes the main keyword as the
//     engine chooses it;
//   - finds the first category whose name begins with the keyword, through an index
//     of the names by their first character;
//   - writes the two log lines in UTF-8: the user's line as normalized, and one of
//     the category's responses in turn (the parry's when no category answers).
// For the replay's lines the user's log lines are pecharin-term's, byte for byte.
// Left out, as what the conversation adds to the task: the random draws, the memory
// of earlier lines, learning, the composed replies and the farewell. The bridge's
// care for grapheme clusters (an emoji with modifiers as one 〓, a combining mark
// composed) is left out too: the floor converts code point by code point.
#include "text/char_class.h"
#include "text/fixed_texts.h"
#include "text/limits.h"
#include "text/normalize.h"
#include "text/words.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace text = pecharin::text;

// 〓, for what code page 932 cannot hold.
constexpr unsigned GetaCode = static_cast<unsigned char>(text::GetaMark.sjis[0]) * 256u +
                              static_cast<unsigned char>(text::GetaMark.sjis[1]);
constexpr unsigned WaveDash = 0x8160;       // ～
constexpr unsigned ProlongedMark = 0x815B;  // ー
constexpr std::size_t ShortLineChars = 5;   // a line this short has one keyword
using text::MaxLineChars;
using text::MaxWords;

// ICU's windows-31j converter, as the program's bridge opens it.
class Cp932 {
 public:
  Cp932() {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open("windows-31j", &status);
    if (U_FAILURE(status)) {
      converter_ = nullptr;
      return;
    }
    ucnv_setFallback(converter_, true);
    // A failure must be seen, so that it becomes a geta mark of ours.
    ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }
  ~Cp932() {
    if (converter_ != nullptr) ucnv_close(converter_);
  }
  Cp932(const Cp932&) = delete;
  Cp932& operator=(const Cp932&) = delete;

  bool Open() const { return converter_ != nullptr; }

  // The code of a code point of the basic plane beyond ASCII; GetaCode when it has none.
  unsigned Encode(char16_t unit) {
    // A Windows user typing these gets the full-width forms, which ICU's table lacks.
    if (unit == 0x00A2) unit = 0xFFE0;
    if (unit == 0x00A3) unit = 0xFFE1;
    if (unit == 0x00AC) unit = 0xFFE2;
    char bytes[4];
    UErrorCode status = U_ZERO_ERROR;
    const UChar u = unit;
    const int n = ucnv_fromUChars(converter_, bytes, sizeof bytes, &u, 1, &status);
    if (U_FAILURE(status) || n < 1 || n > 2) return GetaCode;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    return n == 1 ? b0 : b0 * 256u + static_cast<unsigned char>(bytes[1]);
  }

  // The code point of a code beyond ASCII; U+3013 when it does not decode.
  char16_t Decode(unsigned code) {
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const bool pair = code > 0xFF;
    UChar u[2];
    UErrorCode status = U_ZERO_ERROR;
    const int n = ucnv_toUChars(converter_, u, 2, pair ? bytes : bytes + 1, pair ? 2 : 1, &status);
    return U_FAILURE(status) || n != 1 ? char16_t{0x3013} : static_cast<char16_t>(u[0]);
  }

 private:
  UConverter* converter_ = nullptr;
};

// A character in UTF-8: up to three bytes, since code page 932 decodes to the basic plane.
struct Utf8Char {
  char bytes[3];
  std::uint8_t size;
};

Utf8Char EncodeUtf8(char16_t c) {
  Utf8Char u{};
  if (c < 0x80) {
    u.bytes[0] = static_cast<char>(c);
    u.size = 1;
  } else if (c < 0x800) {
    u.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    u.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    u.size = 2;
  } else {
    u.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    u.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    u.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    u.size = 3;
  }
  return u;
}

// What a typed code point becomes in the engine's line.
struct Glyph {
  std::uint16_t code;  // the normalized code page 932 character
  std::uint8_t size;   // its bytes: 0 when normalizing drops it, 1 or 2
  std::uint8_t kind;   // its character class; 0 while ICU has not been asked
  Utf8Char shown;      // its UTF-8, for the log
};

// A table of n entries whose zero bytes mean "not known yet". From calloc, so that
// the pages of the characters a replay never meets are never touched.
struct FreeMemory {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
std::unique_ptr<T[], FreeMemory> ZeroedTable(std::size_t n) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);
  void* memory = std::calloc(n, sizeof(T));
  if (memory == nullptr) throw std::bad_alloc();
  return std::unique_ptr<T[], FreeMemory>(static_cast<T*>(memory));
}

// Both directions of the conversion, each character asked of ICU once.
class Tables {
 public:
  explicit Tables(Cp932& icu)
      : icu_(icu), glyphs_(ZeroedTable<Glyph>(0x10000)), decoded_(ZeroedTable<Utf8Char>(0x10000)) {}

  const Glyph& GlyphOf(char32_t c) {
    if (c >= 0x10000 || (c >= 0xD800 && c <= 0xDFFF)) c = 0x3013;
    Glyph& g = glyphs_[c];
    if (g.kind == 0) g = Learn(c);
    return g;
  }

  const Utf8Char& Utf8Of(unsigned code) {
    Utf8Char& u = decoded_[code];
    if (u.size == 0) u = EncodeUtf8(code < 0x80 ? static_cast<char16_t>(code) : icu_.Decode(code));
    return u;
  }

 private:
  [[gnu::noinline]] Glyph Learn(char32_t c) {
    // ASCII is converted by hand: ICU's table swaps some control codes.
    unsigned code = c < 0x80 ? static_cast<unsigned>(c) : icu_.Encode(static_cast<char16_t>(c));
    Glyph g{};
    g.size = code > 0xFF ? 2 : 1;
    if (code <= 0xFF) {
      std::string_view replacement;
      if (code >= 0x20 && code <= 0x7E) replacement = text::FullWidthAsciiTable.substr((code - 0x20) * 2, 2);
      if (code >= 0xA1 && code <= 0xDF) replacement = text::FullWidthKanaTable.substr((code - 0xA1) * 2, 2);
      if (!replacement.empty()) {
        code = static_cast<unsigned char>(replacement[0]) * 256u + static_cast<unsigned char>(replacement[1]);
        g.size = 2;
      } else if (code != 0x00 && code != 0xFF) {
        g.size = 0;  // other single bytes are dropped
      }
    }
    g.code = static_cast<std::uint16_t>(code);
    g.kind = static_cast<std::uint8_t>(text::CharClass(code));
    if (g.size != 0) g.shown = Utf8Of(code);
    return g;
  }

  Cp932& icu_;
  std::unique_ptr<Glyph[], FreeMemory> glyphs_;
  std::unique_ptr<Utf8Char[], FreeMemory> decoded_;
};

bool IsLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The code of the code page 932 character at pos, and its size.
unsigned CodeAt(std::string_view s, std::size_t pos, std::size_t& size) {
  const auto b = static_cast<unsigned char>(s[pos]);
  if (IsLeadByte(b) && pos + 1 < s.size()) {
    size = 2;
    return b * 256u + static_cast<unsigned char>(s[pos + 1]);
  }
  size = 1;
  return b;
}

// The next code point of well-formed UTF-8 from pos; U+3013 for a byte that begins
// none, which is then passed by itself.
[[gnu::always_inline]] inline char32_t NextCodePoint(const char* p, std::size_t n, std::size_t& pos) {
  const auto b = static_cast<unsigned char>(p[pos]);
  if (b < 0x80) {
    ++pos;
    return b;
  }
  const auto trail = [&](std::size_t i) {
    return pos + i < n && (static_cast<unsigned char>(p[pos + i]) & 0xC0) == 0x80;
  };
  const auto bits = [&](std::size_t i) { return static_cast<char32_t>(p[pos + i] & 0x3F); };
  char32_t c = 0x3013;
  std::size_t size = 1;
  if (b >= 0xC2 && b <= 0xDF && trail(1)) {
    c = (b & 0x1Fu) << 6 | bits(1);
    size = 2;
  } else if (b >= 0xE0 && b <= 0xEF && trail(1) && trail(2)) {
    c = (b & 0x0Fu) << 12 | bits(1) << 6 | bits(2);
    size = 3;
    if (c < 0x800) c = 0x3013;
  } else if (b >= 0xF0 && b <= 0xF4 && trail(1) && trail(2) && trail(3)) {
    c = 0x10000;  // beyond the basic plane: one geta mark, whatever it is
    size = 4;
  }
  pos += size;
  return c;
}

// Bytes that are not cleared when allocated: every buffer is written before it is read.
class Bytes {
 public:
  explicit Bytes(std::size_t size) : data_(new char[size]), size_(size) {}
  char* data() { return data_.get(); }
  std::size_t size() const { return size_; }
  // At least size bytes, the first kept of them as they were.
  void Grow(std::size_t size, std::size_t kept) {
    std::unique_ptr<char[]> bigger(new char[size]);
    std::memcpy(bigger.get(), data_.get(), kept);
    data_ = std::move(bigger);
    size_ = size;
  }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_;
};

// Without the spaces typed at either end.
std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

// The output, written with write(2) in blocks small enough to stay in the cache.
class Output {
 public:
  Output() : buffer_(Block) {}
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for n more bytes at the end; Commit says how far they were used.
  char* Room(std::size_t n) {
    if (used_ + n > buffer_.size()) {
      Flush();
      if (n > buffer_.size()) buffer_.Grow(n, 0);  // one line longer than a block
    }
    return buffer_.data() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
  void Append(std::string_view s) {
    char* room = Room(s.size());
    std::memcpy(room, s.data(), s.size());
    used_ += s.size();
  }
  void Flush() {
    for (std::size_t done = 0; done < used_;) {
      const ssize_t n = write(STDOUT_FILENO, buffer_.data() + done, used_ - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed_ = true;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    used_ = 0;
  }
  bool Failed() const { return failed_; }

 private:
  static constexpr std::size_t Block = 1 << 16;
  Bytes buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

// Standard input, line by line, read with read(2) in blocks.
class Input {
 public:
  Input() : buffer_(1 << 16) {}

  // The next line without its line break; false at the end.
  bool Next(std::string_view& line) {
    for (;;) {
      if (const void* lf = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_)) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data());
        line = Take(at, at + 1);
        return true;
      }
      if (ended_) {
        if (begin_ == end_) return false;
        line = Take(end_, end_);
        return true;
      }
      Fill();
    }
  }

 private:
  std::string_view Take(std::size_t lineEnd, std::size_t next) {
    std::string_view line(buffer_.data() + begin_, lineEnd - begin_);
    begin_ = next;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  void Fill() {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (end_ == buffer_.size()) buffer_.Grow(buffer_.size() * 2, end_);  // a line longer than the buffer
    const ssize_t n = read(STDIN_FILENO, buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
      ended_ = true;
      return;
    }
    end_ += static_cast<std::size_t>(n);
  }

  Bytes buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

bool ReadFile(const std::string& path, std::string& content) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char block[1 << 16];
  ssize_t n;
  while ((n = read(fd, block, sizeof block)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    content.append(block, static_cast<std::size_t>(n));
  }
  close(fd);
  return n == 0;
}

// The categories of a code page 932 knowledge file, views into its content.
struct Category {
  std::string_view name;
  std::size_t firstResponse = 0;
  std::size_t responses = 0;
};

struct Response {
  std::string_view sjis;      // in the file's content
  std::uint32_t shownAt = 0;  // its UTF-8 in Knowledge::shown, once it was used
  std::uint32_t shownSize = 0;
};

struct Knowledge {
  std::string content;
  std::vector<Category> categories;
  std::vector<Response> responses;
  // The responses used so far in UTF-8, one after the other. Room for all of them
  // is reserved at the start (three bytes a byte at most), so it never moves.
  std::string shown;

  void Parse() {
    for (std::size_t pos = 0; pos < content.size();) {
      std::size_t end = content.find('\n', pos);
      if (end == std::string::npos) end = content.size();
      std::string_view line(content.data() + pos, end - pos);
      pos = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.empty()) continue;
      if (line.starts_with(text::ResponseMarker.sjis)) {
        if (categories.empty() || line.size() == 2) continue;
        responses.push_back(Response{line.substr(2)});
        ++categories.back().responses;
      } else {
        categories.push_back(Category{line, responses.size(), 0});
      }
    }
    shown.reserve(content.size() * 3);
  }

  // The first category of that name; categories.size() when there is none.
  std::size_t Named(std::string_view name) const {
    std::size_t row = 0;
    while (row < categories.size() && categories[row].name != name) ++row;
    return row;
  }
};

// Up to the first eight bytes of s, the rest of the word zero.
std::uint64_t Head(std::string_view s) {
  std::uint64_t head = 0;
  std::memcpy(&head, s.data(), std::min<std::size_t>(s.size(), 8));
  return head;
}

// The categories by the code of their first character, in file order within each,
// so that a lookup reads only the names that can begin with the word, and of most
// of them only their first eight bytes, kept in the index.
class FirstCharIndex {
 public:
  explicit FirstCharIndex(const std::vector<Category>& categories) : none_(categories.size()) {
    std::vector<std::pair<unsigned, std::uint32_t>> keyed;
    keyed.reserve(categories.size());
    for (std::size_t row = 0; row < categories.size(); ++row) {
      std::size_t size;
      keyed.emplace_back(CodeAt(categories[row].name, 0, size), static_cast<std::uint32_t>(row));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // At most half the slots in use, so that a probe ends soon.
    slots_.resize(std::max<std::size_t>(64, std::bit_ceil(keyed.size() * 2)));
    for (std::size_t i = 0; i < keyed.size(); ++i) {
      const std::string_view name = categories[keyed[i].second].name;
      names_.push_back(Name{Head(name), name, keyed[i].second});
      if (i > 0 && keyed[i - 1].first == keyed[i].first) {
        ++slots_[SlotOf(keyed[i].first)].count;
        continue;
      }
      slots_[SlotOf(keyed[i].first)] = Slot{keyed[i].first, static_cast<std::uint32_t>(i), 1};
    }
  }

  // The first category whose name begins with word (not empty); categories.size()
  // when none does.
  std::size_t FindPrefix(std::string_view word) const {
    std::size_t size;
    const Slot& slot = slots_[SlotOf(CodeAt(word, 0, size))];
    const std::uint64_t head = Head(word);
    // The bits of the word's bytes: the low ones on a little-endian machine.
    std::uint64_t mask = ~std::uint64_t{0};
    if (word.size() < 8) {
      mask = std::endian::native == std::endian::little ? (std::uint64_t{1} << (8 * word.size())) - 1
                                                        : ~(mask >> (8 * word.size()));
    }
    for (std::uint32_t i = slot.begin; i < slot.begin + slot.count; ++i) {
      const Name& n = names_[i];
      if ((n.head & mask) != head || n.name.size() < word.size()) continue;
      if (word.size() <= 8 || std::memcmp(n.name.data() + 8, word.data() + 8, word.size() - 8) == 0)
        return n.row;
    }
    return none_;
  }

 private:
  struct Slot {
    unsigned code = 0;
    std::uint32_t begin = 0;
    std::uint32_t count = 0;  // 0: a free slot
  };
  struct Name {
    std::uint64_t head;
    std::string_view name;
    std::uint32_t row;
  };

  // Open addressing: the slot of the code, or the free slot where it would go.
  std::size_t SlotOf(unsigned code) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = (code * 0x9E3779B1u) >> 7 & mask;
    while (slots_[i].count != 0 && slots_[i].code != code) i = (i + 1) & mask;
    return i;
  }

  std::size_t none_;
  std::vector<Name> names_;  // grouped by first character, in file order within each
  std::vector<Slot> slots_;
};

// The log line's head in UTF-8: the speaker, exactly four characters, in brackets.
std::string LogHead(std::string_view sjisName, Tables& tables) {
  std::string head(text::LogLineOpen.readable);
  std::size_t chars = 0;
  for (std::size_t pos = 0, size; pos < sjisName.size() && chars < 4; pos += size, ++chars) {
    const Utf8Char& u = tables.Utf8Of(CodeAt(sjisName, pos, size));
    head.append(u.bytes, u.size);
  }
  // The filler is four ideographic spaces, one UTF-8 character of three bytes each.
  if (chars < 4) head.append(text::NameFiller.readable.substr(0, (4 - chars) * 3));
  return head.append(text::LogLineClose.readable);
}

// The user's name as the engine keeps it: normalized code page 932.
std::string NormalizedName(std::string_view utf8, Tables& tables) {
  std::string sjis;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Glyph& g = tables.GlyphOf(NextCodePoint(utf8.data(), utf8.size(), pos));
    if (g.size == 2) sjis.push_back(static_cast<char>(g.code >> 8));
    if (g.size != 0) sjis.push_back(static_cast<char>(g.code & 0xFF));
  }
  return sjis.empty() ? std::string(text::DefaultUserName.sjis) : sjis;
}

// Response column (counted round) of the category in UTF-8, converted when first used.
[[gnu::noinline]] void ConvertResponse(Response& response, std::string& shown, Tables& tables) {
  response.shownAt = static_cast<std::uint32_t>(shown.size());
  for (std::size_t pos = 0, size; pos < response.sjis.size(); pos += size) {
    const Utf8Char& u = tables.Utf8Of(CodeAt(response.sjis, pos, size));
    shown.append(u.bytes, u.size);
  }
  response.shownSize = static_cast<std::uint32_t>(shown.size() - response.shownAt);
}

inline std::string_view ResponseShown(Knowledge& knowledge, const Category& category, std::size_t column,
                                      Tables& tables) {
  if (category.responses == 0) return {};
  Response& response = knowledge.responses[category.firstResponse + column % category.responses];
  if (response.shownSize == 0) ConvertResponse(response, knowledge.shown, tables);
  return std::string_view(knowledge.shown.data() + response.shownAt, response.shownSize);
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "replay_floor: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: replay_floor DIR < input.txt > log.txt");
  const std::string dir = std::string(argv[1]) + "/";
  std::string partnerList;
  if (!ReadFile(dir + "namelist.dat", partnerList)) return Fail("cannot read " + dir + "namelist.dat");
  const std::string_view first(partnerList.data(), partnerList.find_first_of("\r\n"));
  const std::size_t comma = first.find(',');
  if (comma == std::string_view::npos) return Fail("no partner in " + dir + "namelist.dat");
  Knowledge knowledge;
  const std::string file = dir + std::string(first.substr(comma + 1));
  if (!ReadFile(file, knowledge.content)) return Fail("cannot read " + file);
  knowledge.Parse();
  if (knowledge.categories.empty()) return Fail("no category in " + file);
  const FirstCharIndex index(knowledge.categories);
  // The parry answers what no category does; a file without one, its first category.
  const std::size_t parryRow = knowledge.Named(text::ParryTag.sjis);
  const Category& parry = knowledge.categories[parryRow < knowledge.categories.size() ? parryRow : 0];

  Cp932 icu;
  if (!icu.Open()) return Fail("ICU has no windows-31j converter");
  Tables tables(icu);
  Input in;
  Output out;
  std::string_view line;
  const std::string userName = in.Next(line) ? NormalizedName(line, tables) : NormalizedName("", tables);
  in.Next(line);  // the partner's number
  in.Next(line);  // the answer to the save question
  const std::string userHead = LogHead(userName, tables);
  const std::string partnerHead = LogHead(first.substr(0, comma), tables);

  const std::size_t greeting = knowledge.Named(text::GreetingTag.sjis);
  out.Append(partnerHead);
  if (greeting < knowledge.categories.size())
    out.Append(ResponseShown(knowledge, knowledge.categories[greeting], 0, tables));
  out.Append("\n");

  std::string sjis;
  std::size_t turn = 0;
  std::size_t answered = 0;
  while (in.Next(line)) {
    out.Append(userHead);
    // The engine keeps MaxLineChars characters of a line and then trims the spaces at
    // either end; trimmed first, the spaces before it still count towards the cut.
    const std::size_t spacesBefore = std::min(line.find_first_not_of(' '), line.size());
    line = Trimmed(line);
    const std::size_t most = std::min(line.size(), MaxLineChars);  // a character takes a byte at least
    if (sjis.size() < most * 2) sjis.resize(most * 2);
    char* s = sjis.data();
    char* shown = out.Room(most * 3 + 1);
    // The words as the engine cuts them: runs of one class, ー and ～ continuing any.
    std::size_t chars = 0;
    std::size_t words = 0;
    int runKind = 0;
    std::size_t runStart = 0;
    std::size_t runChars = 0;
    std::size_t firstEnd = 0;
    std::size_t bestStart = 0;
    std::size_t bestEnd = 0;
    std::size_t bestChars = 0;
    int bestKind = 0;
    const auto closeRun = [&](std::size_t end) {
      if (++words == 1) firstEnd = end;
      const bool candidate =
          runKind == text::KanjiClass || runKind == text::KatakanaClass || runKind == text::LatinClass;
      if (candidate &&
          (bestKind == 0 || runChars > bestChars || (runChars == bestChars && runKind < bestKind))) {
        bestStart = runStart;
        bestEnd = end;
        bestChars = runChars;
        bestKind = runKind;
      }
    };
    std::size_t pos = 0;
    std::size_t spacesAtEnd = 0;
    for (std::size_t taken = spacesBefore; pos < line.size() && taken < MaxLineChars; ++taken) {
      const char32_t c = NextCodePoint(line.data(), line.size(), pos);
      spacesAtEnd = c == ' ' ? spacesAtEnd + 1 : 0;
      const Glyph& g = tables.GlyphOf(c);
      if (g.size == 0) continue;
      const std::size_t at = static_cast<std::size_t>(s - sjis.data());
      if (g.size == 2) *s++ = static_cast<char>(g.code >> 8);
      *s++ = static_cast<char>(g.code & 0xFF);
      std::memcpy(shown, g.shown.bytes, sizeof g.shown.bytes);
      shown += g.shown.size;
      const int kind = chars > 0 && (g.code == WaveDash || g.code == ProlongedMark) ? runKind : g.kind;
      ++chars;
      if (kind == runKind) {
        ++runChars;
        continue;
      }
      if (chars > 1 && words < MaxWords) closeRun(at);
      runKind = kind;
      runStart = at;
      runChars = 1;
    }
    if (pos < line.size()) {
      // Cut where it had spaces: they go, as the engine trims the line it cut. They
      // are never a keyword, so only the last run and the first word can change.
      s -= 2 * spacesAtEnd;
      shown -= 3 * spacesAtEnd;
      chars -= spacesAtEnd;
      runChars -= spacesAtEnd;
    }
    *shown++ = '\n';
    out.Commit(shown);
    const std::size_t size = static_cast<std::size_t>(s - sjis.data());
    if (runChars > 0 && words < MaxWords) closeRun(size);
    firstEnd = std::min(firstEnd, size);

    std::string_view keyword(sjis.data(), size);
    if (words > 1 && chars > ShortLineChars && bestKind != 0) {
      keyword = keyword.substr(bestStart, bestEnd - bestStart);
    } else if (words > 0) {
      keyword = keyword.substr(0, firstEnd);
    }
    std::size_t row = keyword.empty() ? knowledge.categories.size() : index.FindPrefix(keyword);
    if (row < knowledge.categories.size()) ++answered;
    const Category& answering = row < knowledge.categories.size() ? knowledge.categories[row] : parry;
    out.Append(partnerHead);
    out.Append(ResponseShown(knowledge, answering, turn++, tables));
    out.Append("\n");
  }
  out.Flush();
  if (out.Failed()) return Fail("the log could not be written");
  std::fprintf(stderr, "%zu turns, %zu answered by a category\n", turn, answered);
  return 0;
}
