#pragma once

#include <cstdint>
#include <functional>

namespace pecharin::conversation {

// Seeds the program's one generator.
void SeedRandom(std::uint64_t seed);

// An integer from 1 to n, each equally likely; 1 for n <= 0.
int RandomPick(int n);

// Replaces the generator's fractions (0 <= r < 1) for tests; an empty function
// restores the generator.
void SetRandomFractionSource(std::function<double()> source);

}  // namespace pecharin::conversation
