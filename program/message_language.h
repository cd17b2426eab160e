// SPDX-License-Identifier: MIT
#pragma once

namespace pecharin::program {

// The language of the texts a program prints itself before it starts (--help).
enum class MessageLanguage { English, Japanese };

// Japanese when the locale that messages follow begins with "ja" (ja, ja_JP.UTF-8,
// japanese): the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty,
// in the order POSIX gives them. Each may be null.
MessageLanguage MessageLanguageOf(const char* lcAll, const char* lcMessages, const char* lang);

// MessageLanguageOf the process's own environment.
MessageLanguage EnvironmentMessageLanguage();

}  // namespace pecharin::program
