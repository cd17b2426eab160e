// SPDX-License-Identifier: MIT
#include "conversation/random.h"

#include <cmath>

namespace pecharin::conversation {

int RandomSource::RandomPick(int n) {
  if (n <= 0) return 1;
  // A fraction from a test source may be out of range (or not a number); the pick
  // never is, and it is clamped before it becomes an integer.
  const double scaled = std::floor(NextFraction() * n);
  if (!(scaled >= 0)) return 1;
  if (scaled >= n) return n;
  return static_cast<int>(scaled) + 1;
}

// The top 53 bits of a draw times 2^-53: strictly below 1, unlike a distribution
// that may round up.
double Generator::NextFraction() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

}  // namespace pecharin::conversation
