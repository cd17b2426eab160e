// SPDX-License-Identifier: MIT
// A code page 932 converter that cannot be opened is said once, plainly, by name.

#include <gtest/gtest.h>

#include "program/bridge.h"
#include "program/failure_text.h"

#include <string>

namespace pecharin::program {
namespace {

TEST(ConverterFailure, TheConverterOfTheProgramOpens) {
  EXPECT_EQ(ConverterFailure(), "");
  EXPECT_EQ(ConverterFailedNotice(ConverterFailure()), "") << "nothing to say";
}

TEST(ConverterFailure, AConverterThatCannotOpenIsNamedWithICUsError) {
  const std::string failure = ConverterFailureOf("no-such-code-page");
  EXPECT_EQ(failure, "U_FILE_ACCESS_ERROR");
  EXPECT_EQ(ConverterFailedNotice(failure),
            "文字コードの変換に使う ICU の windows-31j が開けないので、日本語の文字はすべて〓になります"
            "（U_FILE_ACCESS_ERROR）");
}

}  // namespace
}  // namespace pecharin::program
