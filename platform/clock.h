#pragma once

// The multimedia clock.
#include "platform/wintypes.h"

// Milliseconds from the backend's clock, unsigned 32 bits, wrapping: monotonic real time on
// a display, the virtual clock on the headless backend.
DWORD timeGetTime();
