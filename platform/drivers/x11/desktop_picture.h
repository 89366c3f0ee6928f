// Pictures of what the X display showed before the saver covered it.
#pragma once

#include "platform/backend/driver.h"

namespace platform::x11 {

// The root window's pixels in the rectangle (x, y, width, height) of the root, read on a
// connection of its own; parts outside the root stay black. Empty when the display cannot be
// reached or its visual is not true colour.
Picture ReadRootPicture(int x, int y, int width, int height);

// The picture of the desktop that a screen-saver daemon left for its display modules on the
// window it gave them: a pixmap of the whole screen named by the window's
// _SCREENSAVER_SCREENSHOT property, of which the part under the window is taken. Empty when
// the window carries none (the daemon does not grab the desktop, or another program owns the
// window).
Picture ReadOfferedScreenshot(unsigned long window);

}  // namespace platform::x11
