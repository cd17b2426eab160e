// SPDX-License-Identifier: MIT
#include "conversation/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace pecharin::conversation {
namespace {

// A source that gives one fraction, whatever it is asked.
class OneFraction : public RandomSource {
 public:
  explicit OneFraction(double fraction) : fraction_(fraction) {}
  double NextFraction() override { return fraction_; }

 private:
  double fraction_;
};

class RandomTest : public ::testing::Test {
 protected:
  // Builds a new generator for each call, so the result depends on the seed alone and two calls
  // can be compared.
  static std::vector<int> Draws(std::uint64_t seed, int n, int count) {
    Generator generator(seed);
    return Draws(generator, n, count);
  }
  // Draws from the caller's source and moves it on, so a second call continues the sequence
  // instead of repeating it.
  static std::vector<int> Draws(RandomSource& source, int n, int count) {
    std::vector<int> picks;
    for (int i = 0; i < count; ++i) picks.push_back(source.RandomPick(n));
    return picks;
  }
};

TEST_F(RandomTest, NothingToChooseFromGivesOne) {
  Generator generator(1);
  for (int n : {0, -1, -32768}) EXPECT_EQ(generator.RandomPick(n), 1) << n;
}

TEST_F(RandomTest, MapsTheFractionOntoOneToN) {
  struct Case {
    double fraction;
    int n;
    int expected;
  };
  // This is the largest double below 1, the top of the range a fraction should have. Times 4 it is
  // just under 4, which must still give 4 and not 5.
  const double largestBelowOne = 1.0 - 0x1.0p-53;
  const std::vector<Case> cases = {
      {0.0, 4, 1},
      {0.2499, 4, 1},
      {0.25, 4, 2},
      {0.75, 4, 4},
      {largestBelowOne, 1, 1},
      {largestBelowOne, 4, 4},
      {largestBelowOne, 29, 29},
      {largestBelowOne, 500, 500},
      {largestBelowOne, INT_MAX, INT_MAX},
      // A faulty source that reaches 1 still never gives n + 1.
      {1.0, 1, 1},
      {1.0, 15, 15},
      {1.0, 29, 29},
  };
  for (const Case& c : cases) {
    OneFraction source(c.fraction);
    EXPECT_EQ(source.RandomPick(c.n), c.expected) << c.fraction << " of " << c.n;
  }
}

TEST_F(RandomTest, GeneratorStaysInRangeAndIsRoughlyUniform) {
  const int n = 6;
  // 60000 draws over six values give 10000 each on average, with a standard deviation of about 91,
  // so the tolerance of 500 is wide. The fixed seed makes the outcome repeatable.
  const std::vector<int> picks = Draws(20240601, n, 60000);
  // One extra element lets a pick serve as the index directly; element 0 stays unused.
  std::vector<int> seen(n + 1, 0);
  for (int pick : picks) {
    // A failed ASSERT leaves the test, so a pick out of range never reaches the index below.
    ASSERT_GE(pick, 1);
    ASSERT_LE(pick, n);
    ++seen[pick];
  }
  for (int k = 1; k <= n; ++k) EXPECT_NEAR(seen[k], 10000, 500) << k;
  for (int pick : Draws(3, 1, 100)) EXPECT_EQ(pick, 1);
}

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
  EXPECT_EQ(Draws(42, 1000, 50), Draws(42, 1000, 50));
  EXPECT_NE(Draws(42, 1000, 50), Draws(43, 1000, 50));
  // Draws from another source leave a generator's sequence as it was.
  const std::vector<int> expected = Draws(42, 1000, 50);
  Generator generator(42);
  OneFraction other(0.0);
  EXPECT_EQ(other.RandomPick(1000), 1);
  EXPECT_EQ(Draws(generator, 1000, 50), expected);
  // Seeding again starts the sequence again.
  generator.SeedRandom(42);
  // The generator has already given 50 values here, so equality shows that seeding discards its
  // progress.
  EXPECT_EQ(Draws(generator, 1000, 50), expected);
}

}  // namespace
}  // namespace pecharin::conversation
