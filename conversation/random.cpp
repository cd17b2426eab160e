#include "conversation/random.h"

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
  const double r = NextFraction();
  const int pick = static_cast<int>(r * n) + 1;
  // A fraction from a test source may be out of range; the pick never is.
  if (pick < 1) return 1;
  if (pick > n) return n;
  return pick;
}

void SetRandomFractionSource(std::function<double()> source) { FractionSource = std::move(source); }

}  // namespace pecharin::conversation
