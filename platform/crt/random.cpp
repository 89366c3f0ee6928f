/*
 * Each draw advances one shared 32-bit state; a pending seed override replaces the argument of a
 * single srand call and is then dropped, while SetRandomState leaves it pending.
 */
#include <optional>

#include "platform/crt.h"

namespace {

std::uint32_t state = 1;
std::optional<std::uint32_t> seedOverride;

}  // namespace

int crt::rand() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

void crt::srand(unsigned seed) {
  state = seedOverride.value_or(seed);
  seedOverride.reset();
}

std::uint32_t crt::RandomState() {
  return state;
}

void crt::SetRandomState(std::uint32_t value) {
  state = value;
}

void platform::SetSeedOverride(std::uint32_t seed) {
  seedOverride = seed;
}
