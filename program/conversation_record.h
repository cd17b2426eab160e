// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/clock.h"

#include <string>
#include <string_view>

namespace pecharin::program {

// A conversation saved as text, by the desktop's menu and by pecharin-term --log:
// in UTF-8 with LF line ends, this header line, then the log's lines as shown.

// "ぺちゃりん 会話の記録　相手: ぺこ　あなた: たろう　2026-12-20 15:04", without its
// line end, from the partner's and the user's names in code page 932 (the spaces
// that fill them out are left off) and the time the conversation began.
std::string ConversationRecordHeader(std::string_view partnerSjis, std::string_view userSjis,
                                     const conversation::LocalTime& start);

// The file name proposed for it, "ぺこ-2026-12-20.txt" in UTF-8; a character that
// cannot stand in a file name becomes "_".
std::string ConversationRecordFileName(std::string_view partnerSjis, const conversation::LocalTime& start);

}  // namespace pecharin::program
