// The X server's monitors (RandR 1.5), where a screen spans several.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/wintypes.h"

namespace platform::x11 {

// The monitors that cover part of the screen's rectangle at (originX, originY), in the
// screen's coordinates, in the server's order; empty where the server names fewer than two.
std::vector<RECT> ScreenMonitors(Display* display, int originX, int originY, int width, int height);

}  // namespace platform::x11
