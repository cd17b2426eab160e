// SPDX-License-Identifier: MIT
#include "program/message_language.h"

#include <gtest/gtest.h>

namespace pecharin::program {
namespace {

// An unset variable is passed as null. LC_ALL comes before LC_MESSAGES and that before LANG, and
// the first one that is neither null nor empty decides alone: LC_ALL=C gives English though LANG
// is ja_JP.UTF-8.
TEST(MessageLanguage, TheFirstLocaleSetDecides) {
  struct Case {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    MessageLanguage expected;
  };
  constexpr auto J = MessageLanguage::Japanese;
  constexpr auto E = MessageLanguage::English;
  // The values expected to give Japanese begin with ja, whatever follows (ja_JP.eucJP, japanese),
  // while en_JP.UTF-8 has its JP only as the territory and stays English.
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, E},
      {"LANG Japanese", nullptr, nullptr, "ja_JP.UTF-8", J},
      {"LANG C", nullptr, nullptr, "C", E},
      {"LANG English", nullptr, nullptr, "en_US.UTF-8", E},
      {"language alone", nullptr, nullptr, "ja", J},
      {"another encoding", nullptr, nullptr, "ja_JP.eucJP", J},
      {"the alias", nullptr, nullptr, "japanese", J},
      {"LC_ALL over LANG", "C", nullptr, "ja_JP.UTF-8", E},
      {"LC_ALL Japanese", "ja_JP.UTF-8", "C", "C", J},
      {"LC_MESSAGES over LANG", nullptr, "ja_JP.UTF-8", "en_US.UTF-8", J},
      {"LC_MESSAGES English", nullptr, "C.UTF-8", "ja_JP.UTF-8", E},
      {"empty values do not count", "", "", "ja_JP.UTF-8", J},
      {"Japanese further in", nullptr, nullptr, "en_JP.UTF-8", E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessageLanguageOf(c.lcAll, c.lcMessages, c.lang), c.expected);
  }
}

}  // namespace
}  // namespace pecharin::program
