// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace pecharin::conversation {

// Where the random choices of a conversation come from.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // A fraction 0 <= r < 1.
  virtual double NextFraction() = 0;

  // An integer from 1 to n, each equally likely; 1 for n <= 0.
  int RandomPick(int n);
};

// The program's generator.
class Generator : public RandomSource {
 public:
  explicit Generator(std::uint64_t seed = 0) { SeedRandom(seed); }

  void SeedRandom(std::uint64_t seed) { engine_.seed(seed); }
  double NextFraction() override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace pecharin::conversation
