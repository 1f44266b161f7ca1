// The program's one pseudo-random generator.
#pragma once

#include <cstdint>

// Seeds from the low 32 bits of the monotonic clock (once, at start-up).
void randomize();
void setRandomSeed(std::uint32_t seed);
// A uniform integer in [0, n), n > 0.
int randomInt(int n);
