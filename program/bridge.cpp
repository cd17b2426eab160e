// SPDX-License-Identifier: MIT
#include "program/bridge.h"

#include "text/sjis.h"
#include "text/utf8.h"

#include <unicode/ubrk.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace pecharin::program {

namespace {

constexpr char ConverterName[] = "windows-31j";
constexpr char32_t GetaMark = 0x3013;
constexpr std::string_view GetaMarkSjis = "\x81\xac";

// The encoding table holds, per code point of the basic plane, 0 until ICU was
// asked, then Mapped | the code page 932 character code, or Unmappable.
constexpr std::uint32_t Mapped = 1u << 16;
constexpr std::uint32_t Unmappable = 1u << 17;
// The decoding table holds, per character code, 0 until ICU was asked, then the
// code unit, or Undecodable.
constexpr std::uint16_t Undecodable = 0xFFFF;

std::array<std::atomic<std::uint32_t>, 0x10000> EncodingTable{};
std::array<std::atomic<std::uint16_t>, 0x10000> DecodingTable{};
// The same decodings spelt in UTF-8, for the log's hot path: per character code, 0
// until known, then the byte count << 24 | the bytes, first byte lowest.
std::array<std::atomic<std::uint32_t>, 0x10000> Utf8Table{};

// The converter of name as the bridge uses it; nullptr, with status, when it cannot
// be opened.
UConverter* OpenConverter(const char* name, UErrorCode& status) {
  status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &status);
  if (U_FAILURE(status)) return nullptr;
  ucnv_setFallback(converter, true);
  ucnv_setSubstChars(converter, GetaMarkSjis.data(), static_cast<int8_t>(GetaMarkSjis.size()), &status);
  // Failures must be seen, so that each becomes exactly one geta mark of ours.
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  return converter;
}

// ICU's objects, opened once. Every use holds the lock: a UConverter is not shared
// between threads, and the tables are filled one entry at a time.
struct Icu {
  std::recursive_mutex lock;
  UConverter* converter = nullptr;
  // Why the converter could not be opened, for the front ends to say once.
  UErrorCode converterStatus = U_ZERO_ERROR;
  UBreakIterator* clusters = nullptr;
  const UNormalizer2* composer = nullptr;

  Icu() {
    converter = OpenConverter(ConverterName, converterStatus);
    if (converter == nullptr) return;

    UErrorCode status = U_ZERO_ERROR;
    clusters = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_FAILURE(status)) clusters = nullptr;
    status = U_ZERO_ERROR;
    composer = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) composer = nullptr;
  }

  ~Icu() {
    if (clusters != nullptr) ubrk_close(clusters);
    if (converter != nullptr) ucnv_close(converter);
  }
};

Icu& TheIcu() {
  static Icu icu;
  return icu;
}

std::string FailureName(UErrorCode status) { return U_FAILURE(status) ? u_errorName(status) : ""; }

// Code page 932 has no full-width twin for these in ICU's table, but a Windows
// user typing them gets ￠ ￡ ￢.
UChar WindowsTwin(UChar unit) {
  switch (unit) {
    case 0x00A2:
      return 0xFFE0;
    case 0x00A3:
      return 0xFFE1;
    case 0x00AC:
      return 0xFFE2;
    default:
      return unit;
  }
}

std::uint32_t AskIcuToEncode(char32_t codePoint) {
  Icu& icu = TheIcu();
  if (icu.converter == nullptr) return Unmappable;
  const UChar unit = WindowsTwin(static_cast<UChar>(codePoint));
  char bytes[4];
  UErrorCode status = U_ZERO_ERROR;
  const int length = ucnv_fromUChars(icu.converter, bytes, sizeof bytes, &unit, 1, &status);
  if (U_FAILURE(status) || length < 1 || length > 2) return Unmappable;
  std::uint32_t code = static_cast<unsigned char>(bytes[0]);
  if (length == 2) code = code * 256 + static_cast<unsigned char>(bytes[1]);
  return Mapped | code;
}

[[gnu::noinline]] std::uint32_t LearnEncoding(char32_t codePoint) {
  std::lock_guard<std::recursive_mutex> hold(TheIcu().lock);
  const std::uint32_t entry = AskIcuToEncode(codePoint);
  EncodingTable[codePoint].store(entry, std::memory_order_relaxed);
  return entry;
}

// Mapped | code, or Unmappable. ASCII is the caller's: ICU's table swaps some controls.
inline std::uint32_t Encode(char32_t codePoint) {
  if (codePoint >= 0x10000 || U_IS_SURROGATE(codePoint)) return Unmappable;
  const std::uint32_t entry = EncodingTable[codePoint].load(std::memory_order_relaxed);
  return entry != 0 ? entry : LearnEncoding(codePoint);
}

void AppendCode(std::uint32_t code, std::string& out) {
  if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

// Variation selectors only choose a glyph; the character stays what it is.
bool IsVariationSelector(char32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180D);
}

// Appends a whole cluster when each of its code points maps; otherwise nothing.
bool AppendMappedCluster(const UChar* units, int length, std::string& out) {
  const std::size_t start = out.size();
  int i = 0;
  while (i < length) {
    UChar32 c;
    U16_NEXT(units, i, length, c);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (IsVariationSelector(c)) continue;
    const std::uint32_t entry = Encode(c);
    if (entry & Unmappable) {
      out.resize(start);
      return false;
    }
    AppendCode(entry & 0xFFFF, out);
  }
  return true;
}

// One cluster: as typed, else composed (か + ゙ is が), else one geta mark.
void AppendCluster(const UChar* units, int length, std::string& out) {
  if (AppendMappedCluster(units, length, out)) return;
  const UNormalizer2* composer = TheIcu().composer;
  if (composer != nullptr) {
    UChar composed[32];
    UErrorCode status = U_ZERO_ERROR;
    const int composedLength = unorm2_normalize(composer, units, length, composed, 32, &status);
    if (U_SUCCESS(status) && AppendMappedCluster(composed, composedLength, out)) return;
  }
  out.append(GetaMarkSjis);
}

// The careful way, for text with a character that does not map on its own: one
// user-perceived character (a grapheme cluster) at a time.
void AppendByClusters(std::u16string_view text, std::string& out) {
  Icu& icu = TheIcu();
  std::lock_guard<std::recursive_mutex> hold(icu.lock);
  const auto* units = reinterpret_cast<const UChar*>(text.data());
  const int length = static_cast<int>(text.size());
  UErrorCode status = U_ZERO_ERROR;
  if (icu.clusters != nullptr) ubrk_setText(icu.clusters, units, length, &status);
  if (icu.clusters == nullptr || U_FAILURE(status)) {
    // Without break rules, each code point stands alone.
    int i = 0;
    while (i < length) {
      const int start = i;
      U16_FWD_1(units, i, length);
      AppendCluster(units + start, i - start, out);
    }
    return;
  }
  int start = ubrk_first(icu.clusters);
  for (int end = ubrk_next(icu.clusters); end != UBRK_DONE; start = end, end = ubrk_next(icu.clusters)) {
    AppendCluster(units + start, end - start, out);
  }
  // The iterator must not keep pointing into the caller's text.
  ubrk_setText(icu.clusters, nullptr, 0, &status);
}

// Appends the text when every code point maps on its own (nearly every line);
// false, with out unchanged, otherwise.
bool AppendUtf8Directly(std::string_view utf8, std::string& out) {
  // Every sequence that maps takes no more bytes in code page 932 than in UTF-8.
  const std::size_t start = out.size();
  out.resize(start + utf8.size());
  char* target = out.data() + start;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[pos]);
    if (b < 0x80) {
      *target++ = static_cast<char>(b);
      ++pos;
      continue;
    }
    const text::Utf8Char c = text::DecodeUtf8(utf8, pos);
    const std::uint32_t entry = c.wellFormed ? Encode(c.codePoint) : Unmappable;
    if (entry & Unmappable) {
      out.resize(start);
      return false;
    }
    if ((entry & 0xFFFF) > 0xFF) *target++ = static_cast<char>((entry >> 8) & 0xFF);
    *target++ = static_cast<char>(entry & 0xFF);
    pos += c.length;
  }
  out.resize(static_cast<std::size_t>(target - out.data()));
  return true;
}

bool AppendUtf16Directly(std::u16string_view utf16, std::string& out) {
  const std::size_t start = out.size();
  for (const char16_t unit : utf16) {
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
      continue;
    }
    const std::uint32_t entry = Encode(unit);  // a surrogate is unmappable here
    if (entry & Unmappable) {
      out.resize(start);
      return false;
    }
    AppendCode(entry & 0xFFFF, out);
  }
  return true;
}

std::uint16_t AskIcuToDecode(std::string_view bytes) {
  Icu& icu = TheIcu();
  if (icu.converter == nullptr) return Undecodable;
  UChar units[4];
  UErrorCode status = U_ZERO_ERROR;
  const int length =
      ucnv_toUChars(icu.converter, units, 4, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status) || length != 1 || units[0] == Undecodable || U16_IS_SURROGATE(units[0])) {
    return Undecodable;
  }
  return units[0];
}

// Asks ICU once per character code; kept out of line so that the lookup stays small.
[[gnu::noinline]] std::uint16_t LearnDecoding(const text::SjisChar& ch) {
  std::lock_guard<std::recursive_mutex> hold(TheIcu().lock);
  const std::uint16_t entry = AskIcuToDecode(ch.bytes);
  DecodingTable[ch.code].store(entry, std::memory_order_relaxed);
  return entry;
}

// The code unit of one character of 0x80 and above, or Undecodable.
inline std::uint16_t Decode(const text::SjisChar& ch) {
  const std::uint16_t entry = DecodingTable[ch.code].load(std::memory_order_relaxed);
  return entry != 0 ? entry : LearnDecoding(ch);
}

[[gnu::noinline]] std::uint32_t LearnUtf8(const text::SjisChar& ch) {
  // ASCII is itself: ICU's table swaps some controls.
  char32_t c = ch.code;
  if (ch.code >= 0x80) {
    const std::uint16_t unit = Decode(ch);
    c = unit == Undecodable ? GetaMark : unit;
  }
  std::string bytes;
  text::AppendUtf8(c, bytes);
  // A code unit of the basic plane takes three bytes at most.
  std::uint32_t entry = static_cast<std::uint32_t>(bytes.size()) << 24;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    entry |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  Utf8Table[ch.code].store(entry, std::memory_order_relaxed);
  return entry;
}

// The characters appended to out from start on, each ending at end; those of a
// cluster that maps only as a whole end where it ends, the ones before it own nothing.
void EndCharacters(const std::string& out, std::size_t start, std::size_t clusterStart, std::size_t end,
                   std::vector<std::size_t>& ends) {
  for (std::size_t pos = start; pos < out.size();) {
    pos += text::CharLength(out, pos);
    ends.push_back(pos < out.size() ? clusterStart : end);
  }
}

}  // namespace

AlignedText Utf8ToSjisAligned(std::string_view utf8) {
  AlignedText aligned;
  // The code points as UTF-16, with the end of each unit's code point in utf8; an
  // ill-formed byte is U+FFFD, which the code page lacks.
  std::u16string units;
  std::vector<std::size_t> unitEnds;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const text::Utf8Char c = text::DecodeUtf8(utf8, pos);
    const char32_t codePoint = c.wellFormed ? c.codePoint : 0xFFFD;
    pos += c.wellFormed ? c.length : 1;
    if (codePoint >= 0x10000) {
      units.push_back(static_cast<char16_t>(U16_LEAD(codePoint)));
      unitEnds.push_back(pos);
    }
    units.push_back(static_cast<char16_t>(codePoint >= 0x10000 ? U16_TRAIL(codePoint) : codePoint));
    unitEnds.push_back(pos);
  }
  Icu& icu = TheIcu();
  std::lock_guard<std::recursive_mutex> hold(icu.lock);
  const auto* text = reinterpret_cast<const UChar*>(units.data());
  const int length = static_cast<int>(units.size());
  // Each cluster: code point by code point when each maps, as AppendCluster does.
  const auto appendCluster = [&](int start, int end) {
    const std::size_t clusterStart = start == 0 ? 0 : unitEnds[static_cast<std::size_t>(start - 1)];
    const std::size_t before = aligned.sjis.size();
    if (AppendMappedCluster(text + start, end - start, aligned.sjis)) {
      aligned.sjis.resize(before);
      for (int i = start; i < end;) {
        const int from = i;
        U16_FWD_1(text, i, end);
        const std::size_t at = aligned.sjis.size();
        AppendMappedCluster(text + from, i - from, aligned.sjis);
        const std::size_t codePointEnd = unitEnds[static_cast<std::size_t>(i - 1)];
        if (aligned.sjis.size() > at) {
          aligned.ends.push_back(codePointEnd);
        } else if (aligned.sjis.size() > before) {
          // A variation selector belongs to the character it follows.
          aligned.ends.back() = codePointEnd;
        }
      }
      return;
    }
    AppendCluster(text + start, end - start, aligned.sjis);
    EndCharacters(aligned.sjis, before, clusterStart, unitEnds[static_cast<std::size_t>(end - 1)], aligned.ends);
  };
  UErrorCode status = U_ZERO_ERROR;
  if (icu.clusters != nullptr) ubrk_setText(icu.clusters, text, length, &status);
  if (icu.clusters == nullptr || U_FAILURE(status)) {
    for (int i = 0; i < length;) {
      const int start = i;
      U16_FWD_1(text, i, length);
      appendCluster(start, i);
    }
    return aligned;
  }
  int start = ubrk_first(icu.clusters);
  for (int end = ubrk_next(icu.clusters); end != UBRK_DONE; start = end, end = ubrk_next(icu.clusters)) {
    appendCluster(start, end);
  }
  ubrk_setText(icu.clusters, nullptr, 0, &status);
  return aligned;
}

void AppendUtf8ToSjis(std::string_view utf8, std::string& out) {
  if (AppendUtf8Directly(utf8, out)) return;
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  const auto* source = utf8.data();
  const auto sourceLength = static_cast<int32_t>(utf8.size());
  // Each ill-formed sequence becomes U+FFFD, which the code page lacks: one geta mark.
  u_strFromUTF8WithSub(nullptr, 0, &length, source, sourceLength, 0xFFFD, nullptr, &status);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), length, &length, source, sourceLength, 0xFFFD,
                       nullptr, &status);
  if (U_FAILURE(status)) {
    out.append(GetaMarkSjis);
    return;
  }
  AppendByClusters(units, out);
}

bool AppendUtf8ToSjisDirectly(std::string_view utf8, std::string& out) {
  return AppendUtf8Directly(utf8, out);
}

std::string Utf8ToSjis(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendUtf8ToSjis(utf8, out);
  return out;
}

std::string Utf16ToSjis(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 2);
  if (!AppendUtf16Directly(utf16, out)) AppendByClusters(utf16, out);
  return out;
}

void AppendSjisToUtf8(std::string_view sjis, std::string& out) {
  // A character takes at most three bytes in UTF-8 (a half-width one among them),
  // and each is written as four, of which the last ones are overwritten next.
  const std::size_t start = out.size();
  out.resize(start + sjis.size() * 3 + 1);
  char* target = out.data() + start;
  for (std::size_t pos = 0; pos < sjis.size();) {
    std::size_t length = 0;
    const unsigned code = text::NextChar(sjis, pos, length);
    const text::SjisChar ch{sjis.substr(pos, length), code};
    pos += length;
    std::uint32_t entry = Utf8Table[ch.code].load(std::memory_order_relaxed);
    if (entry == 0) entry = LearnUtf8(ch);
    const char bytes[4] = {static_cast<char>(entry & 0xFF), static_cast<char>((entry >> 8) & 0xFF),
                           static_cast<char>((entry >> 16) & 0xFF), 0};
    std::memcpy(target, bytes, 4);
    target += entry >> 24;
  }
  out.resize(static_cast<std::size_t>(target - out.data()));
}

std::string SjisToUtf8(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  AppendSjisToUtf8(sjis, out);
  return out;
}

std::u16string SjisToUtf16(std::string_view sjis) {
  std::u16string out;
  out.reserve(sjis.size());
  text::CharReader reader(sjis);
  text::SjisChar ch;
  while (reader.Next(ch)) {
    if (ch.code < 0x80) {
      out.push_back(static_cast<char16_t>(ch.code));
      continue;
    }
    const std::uint16_t unit = Decode(ch);
    out.push_back(unit == Undecodable ? static_cast<char16_t>(GetaMark) : static_cast<char16_t>(unit));
  }
  return out;
}

std::string ConverterFailure() {
  Icu& icu = TheIcu();
  std::lock_guard<std::recursive_mutex> hold(icu.lock);
  return FailureName(icu.converterStatus);
}

std::string ConverterFailureOf(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = OpenConverter(name, status);
  if (converter != nullptr) ucnv_close(converter);
  return FailureName(status);
}

}  // namespace pecharin::program
