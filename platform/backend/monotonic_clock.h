// The clock of the backends on a display: milliseconds of monotonic real time, wrapping at
// 32 bits.
#pragma once

#include "platform/wintypes.h"

namespace platform {

DWORD MonotonicMilliseconds();

}  // namespace platform
