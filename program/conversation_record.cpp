// SPDX-License-Identifier: MIT
#include "program/conversation_record.h"

#include "program/bridge.h"

#include <cstdio>

namespace pecharin::program {

namespace {

constexpr std::string_view IdeographicSpace = "\u3000";

// The name in UTF-8 without the spaces around it; names are filled out to their
// width with ideographic spaces.
std::string TrimmedName(std::string_view sjis) {
  std::string name = SjisToUtf8(sjis);
  const auto startsWithSpace = [&name] {
    return !name.empty() && (name.front() == ' ' || name.starts_with(IdeographicSpace));
  };
  const auto endsWithSpace = [&name] {
    return !name.empty() && (name.back() == ' ' || name.ends_with(IdeographicSpace));
  };
  while (startsWithSpace()) name.erase(0, name.front() == ' ' ? 1 : IdeographicSpace.size());
  while (endsWithSpace()) name.resize(name.size() - (name.back() == ' ' ? 1 : IdeographicSpace.size()));
  return name;
}

std::string Date(const conversation::LocalTime& time) {
  char date[40];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", time.year, time.month, time.day);
  return date;
}

std::string TimeOfDay(const conversation::LocalTime& time) {
  char clock[40];
  std::snprintf(clock, sizeof clock, "%02d:%02d", time.hour, time.minute);
  return clock;
}

}  // namespace

std::string ConversationRecordHeader(std::string_view partnerSjis, std::string_view userSjis,
                                     const conversation::LocalTime& start) {
  return "ぺちゃりん 会話の記録　相手: " + TrimmedName(partnerSjis) + "　あなた: " + TrimmedName(userSjis) +
         "　" + Date(start) + " " + TimeOfDay(start);
}

std::string ConversationRecordFileName(std::string_view partnerSjis, const conversation::LocalTime& start) {
  std::string name = TrimmedName(partnerSjis);
  for (char& c : name) {
    if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  }
  // A name of dots alone would name a folder, or hide the file.
  if (name.empty() || name.front() == '.') name.insert(0, "会話");
  return name + "-" + Date(start) + ".txt";
}

}  // namespace pecharin::program
