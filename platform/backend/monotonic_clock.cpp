/*
 * Turns the system's monotonic clock into a wrapping millisecond count.
 */
#include "platform/backend/monotonic_clock.h"

#include <ctime>

namespace platform {

DWORD MonotonicMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  // The cast keeps the low 32 bits: 4294967 s plus 296000000 ns gives 0.
  return static_cast<DWORD>(static_cast<unsigned long long>(t.tv_sec) * 1000ull +
                            static_cast<unsigned long long>(t.tv_nsec) / 1000000ull);
}

}  // namespace platform
