// SPDX-License-Identifier: MIT
#include "text/fixed_texts.h"

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

namespace pecharin::text {
namespace {

// The engine's texts are stored as code page 932 bytes beside their readable
// spelling; every pair must agree.
TEST(FixedTexts, BytesAreTheCodePage932SpellingOfTheReadableText) {
  for (const FixedText& fixed : AllFixedTexts) {
    EXPECT_EQ(test::Sjis(fixed.readable), fixed.sjis) << fixed.readable;
  }
}

}  // namespace
}  // namespace pecharin::text
