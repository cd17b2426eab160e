// SPDX-License-Identifier: MIT
#pragma once

namespace pecharin::conversation {

struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
};

// The local date and time, for the date remarks and the start of a conversation.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime LocalNow() = 0;
};

}  // namespace pecharin::conversation
