// SPDX-License-Identifier: MIT
#include "program/message_language.h"

#include <cstdlib>
#include <string_view>

namespace pecharin::program {

// Chooses the language of messages from three locale values in order of precedence.
MessageLanguage MessageLanguageOf(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    // The first non-empty value decides alone: LC_ALL=C with LANG=ja_JP.UTF-8 gives English, as
    // LANG is not reached.
    return std::string_view(value).starts_with("ja") ? MessageLanguage::Japanese : MessageLanguage::English;
  }
  return MessageLanguage::English;
}

MessageLanguage EnvironmentMessageLanguage() {
  return MessageLanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace pecharin::program
