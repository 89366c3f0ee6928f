// Deadlines on the multimedia clock, which wraps after 49.7 days.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// True once now lies strictly after deadline. The difference is read as signed, so a wait of
// up to 24 days still ends across the clock's wrap; below the wrap it is plain now > deadline.
inline bool DeadlinePassed(DWORD now, DWORD deadline) {
  return static_cast<std::int32_t>(now - deadline) > 0;
}

// How long from now until DeadlinePassed(now, deadline) holds; 0 when it holds already.
inline DWORD MillisecondsToDeadline(DWORD now, DWORD deadline) {
  return DeadlinePassed(now, deadline) ? 0 : deadline + 1 - now;
}
