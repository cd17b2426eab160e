// SPDX-License-Identifier: MIT
#include "text/normalize.h"

#include "text/sjis.h"

#include <array>
#include <cstddef>

namespace pecharin::text {

namespace {

constexpr std::string_view AsciiTableBytes =
    // 　！”＃＄％＆’
    "\x81\x40\x81\x49\x81\x68\x81\x94\x81\x90\x81\x93\x81\x95\x81\x66"
    // （）＊＋，－．／
    "\x81\x69\x81\x6A\x81\x96\x81\x7B\x81\x43\x81\x7C\x81\x44\x81\x5E"
    // ０１２３４５６７
    "\x82\x4F\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\x82\x55\x82\x56"
    // ８９：；＜＝＞？
    "\x82\x57\x82\x58\x81\x46\x81\x47\x81\x83\x81\x81\x81\x84\x81\x48"
    // ＠ＡＢＣＤＥＦＧ
    "\x81\x97\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64\x82\x65\x82\x66"
    // ＨＩＪＫＬＭＮＯ
    "\x82\x67\x82\x68\x82\x69\x82\x6A\x82\x6B\x82\x6C\x82\x6D\x82\x6E"
    // ＰＱＲＳＴＵＶＷ
    "\x82\x6F\x82\x70\x82\x71\x82\x72\x82\x73\x82\x74\x82\x75\x82\x76"
    // ＸＹＺ［￥］＾＿
    "\x82\x77\x82\x78\x82\x79\x81\x6D\x81\x8F\x81\x6E\x81\x4F\x81\x51"
    // 　ａｂｃｄｅｆｇ
    "\x81\x40\x82\x81\x82\x82\x82\x83\x82\x84\x82\x85\x82\x86\x82\x87"
    // ｈｉｊｋｌｍｎｏ
    "\x82\x88\x82\x89\x82\x8A\x82\x8B\x82\x8C\x82\x8D\x82\x8E\x82\x8F"
    // ｐｑｒｓｔｕｖｗ
    "\x82\x90\x82\x91\x82\x92\x82\x93\x82\x94\x82\x95\x82\x96\x82\x97"
    // ｘｙｚ｛｜｝～
    "\x82\x98\x82\x99\x82\x9A\x81\x6F\x81\x62\x81\x70\x81\x60";

constexpr std::string_view KanaTableBytes =
    // 。「」、・をぁぃ
    "\x81\x42\x81\x75\x81\x76\x81\x41\x81\x45\x82\xF0\x82\x9F\x82\xA1"
    // ぅぇぉゃゅょっー
    "\x82\xA3\x82\xA5\x82\xA7\x82\xE1\x82\xE3\x82\xE5\x82\xC1\x81\x5B"
    // あいうえおかきく
    "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD"
    // けこさしすせそた
    "\x82\xAF\x82\xB1\x82\xB3\x82\xB5\x82\xB7\x82\xB9\x82\xBB\x82\xBD"
    // ちつてとなにぬね
    "\x82\xBF\x82\xC2\x82\xC4\x82\xC6\x82\xC8\x82\xC9\x82\xCA\x82\xCB"
    // のはひふへほまみ
    "\x82\xCC\x82\xCD\x82\xD0\x82\xD3\x82\xD6\x82\xD9\x82\xDC\x82\xDD"
    // むめもやゆよらり
    "\x82\xDE\x82\xDF\x82\xE0\x82\xE2\x82\xE4\x82\xE6\x82\xE7\x82\xE8"
    // るれろわん゛゜
    "\x82\xE9\x82\xEA\x82\xEB\x82\xED\x82\xF1\x81\x4A\x81\x4B";

constexpr unsigned AsciiFirst = 0x20;
constexpr unsigned AsciiLast = 0x7E;
constexpr unsigned KanaFirst = 0xA1;
constexpr unsigned KanaLast = 0xDF;

// The characters of a table, one entry per code, so that a lookup is one index.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitTable(std::string_view table) {
  std::array<std::string_view, N> chars{};
  CharReader reader(table);
  SjisChar c;
  for (std::size_t i = 0; i < N && reader.Next(c); ++i) chars[i] = c.bytes;
  return chars;
}

template <std::size_t N>
constexpr bool IsTableOfDoubleByteChars(std::string_view table) {
  std::size_t count = 0;
  CharReader reader(table);
  for (SjisChar c; reader.Next(c); ++count) {
    if (c.bytes.size() != 2) return false;
  }
  return count == N;
}

constexpr std::size_t AsciiCount = AsciiLast - AsciiFirst + 1;
constexpr std::size_t KanaCount = KanaLast - KanaFirst + 1;
static_assert(IsTableOfDoubleByteChars<AsciiCount>(AsciiTableBytes));
static_assert(IsTableOfDoubleByteChars<KanaCount>(KanaTableBytes));

constexpr auto AsciiReplacements = SplitTable<AsciiCount>(AsciiTableBytes);
constexpr auto KanaReplacements = SplitTable<KanaCount>(KanaTableBytes);

}  // namespace

const std::string_view FullWidthAsciiTable = AsciiTableBytes;
const std::string_view FullWidthKanaTable = KanaTableBytes;

namespace {

// One loop for both forms, so that the fates told are those of the text made.
template <bool TellFates>
std::string Normalize(std::string_view text, std::vector<CharFate>* fates) {
  // Every character becomes at most one double-byte character, so the bytes are
  // written into room made once.
  std::string result(text.size() * 2, '\0');
  char* out = result.data();
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 0;
    const unsigned code = NextChar(text, pos, length);
    std::string_view replacement;
    if (length == 2 || code == 0x00 || code == 0xFF) {
      replacement = text.substr(pos, length);
    } else if (code >= AsciiFirst && code <= AsciiLast) {
      replacement = AsciiReplacements[code - AsciiFirst];
    } else if (code >= KanaFirst && code <= KanaLast) {
      replacement = KanaReplacements[code - KanaFirst];
    }
    // Any other single byte (a control character, a lone lead byte, ...) is dropped.
    if constexpr (TellFates) {
      fates->push_back(replacement.empty()                        ? CharFate::Dropped
                       : replacement.data() == text.data() + pos ? CharFate::Kept
                                                                 : CharFate::Replaced);
    }
    // A character is one or two bytes; copied by hand, since a call per character costs more.
    if (!replacement.empty()) *out++ = replacement[0];
    if (replacement.size() == 2) *out++ = replacement[1];
    pos += length;
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

}  // namespace

std::string NormalizeText(std::string_view text) { return Normalize<false>(text, nullptr); }

std::string NormalizeText(std::string_view text, std::vector<CharFate>& fates) {
  return Normalize<true>(text, &fates);
}

}  // namespace pecharin::text
