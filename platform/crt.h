// The run-time library's random generator: one linear congruential generator for the module.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace crt {

// state = state * 214013 + 2531011 (32 bits, wrapping); the result is bits 16 to 30 of the
// new state.
int rand();
// Sets the whole state to the seed.
void srand(unsigned seed);
// The whole state, to be put back later: scenes that run side by side each keep a generator
// of their own.
std::uint32_t RandomState();
void SetRandomState(std::uint32_t state);

}  // namespace crt

namespace platform {

// Makes the next crt::srand use this seed instead of its argument (the --seed option), so a
// run can be repeated exactly.
void SetSeedOverride(std::uint32_t seed);

}  // namespace platform
