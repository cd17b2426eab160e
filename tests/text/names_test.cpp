// SPDX-License-Identifier: MIT
#include "text/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sjis_convert.h"

namespace pecharin::text {
namespace {

using test::Sjis;

// The width is counted in characters, not bytes: a half-width ﾐ fills a place just as a
// double-byte け does, so "ab" comes back as two single bytes and two full-width spaces, six bytes
// in all. A longer name loses its tail, and a lone lead byte among the first four becomes 〓.
TEST(Names, FourCharactersExactly) {
  struct Case {
    const char* what;
    std::string name;
    std::string four;
  };
  const std::vector<Case> cases = {
      {"empty", "", Sjis("　　　　")},
      {"short", Sjis("ぺこ"), Sjis("ぺこ　　")},
      {"four", Sjis("けんいち"), Sjis("けんいち")},
      {"long", Sjis("ホー先生です"), Sjis("ホー先生")},
      {"single bytes", "ab", Sjis("ab　　")},
      {"half-width katakana", Sjis("ﾐｹ"), Sjis("ﾐｹ　　")},
      // Followed by the filling, the lead byte would take the space's first byte.
      {"a lone lead byte at the end", "ab\x81", Sjis("ab〓　")},
      {"a lone lead byte as the fourth", Sjis("あいう") + "\x82", Sjis("あいう〓")},
      {"a lead byte past the fourth is cut", Sjis("あいうえ") + "\x82", Sjis("あいうえ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FourCharacterName(c.name), c.four);
  }
}

}  // namespace
}  // namespace pecharin::text
