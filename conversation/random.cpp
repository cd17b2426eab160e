#include "conversation/random.h"

#include <cmath>
#include <random>
#include <utility>

namespace pecharin::conversation {

namespace {

std::mt19937_64 Generator;
std::function<double()> FractionSource;

// The top 53 bits of a draw times 2^-53: strictly below 1, unlike a distribution
// that may round up.
double NextFraction() {
  if (FractionSource) return FractionSource();
  return static_cast<double>(Generator() >> 11) * 0x1.0p-53;
}

}  // namespace

void SeedRandom(std::uint64_t seed) { Generator.seed(seed); }

int RandomPick(int n) {
  if (n <= 0) return 1;
  // A fraction from a test source may be out of range (or not a number); the pick
  // never is, and it is clamped before it becomes an integer.
  const double scaled = std::floor(NextFraction() * n);
  if (!(scaled >= 0)) return 1;
  if (scaled >= n) return n;
  return static_cast<int>(scaled) + 1;
}

void SetRandomFractionSource(std::function<double()> source) { FractionSource = std::move(source); }

}  // namespace pecharin::conversation
