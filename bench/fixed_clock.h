// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/clock.h"

namespace pecharin::bench {

// A clock that stands at 9:00 on 5 March 2026, so that only the engine's work is measured.
class FixedClock : public conversation::Clock {
 public:
  conversation::LocalTime LocalNow() override { return {2026, 3, 5, 9, 0}; }
};

}  // namespace pecharin::bench
