// Looking up a window of another program on the X display, on a connection of its own.
#pragma once

namespace platform::x11 {

enum class WindowLookup { kExists, kMissing, kNoDisplay };

WindowLookup LookUpWindow(unsigned long xid);

}  // namespace platform::x11
