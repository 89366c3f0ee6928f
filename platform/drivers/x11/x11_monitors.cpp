/*
 * Asks RandR for the active monitors, moves each into the screen's coordinates and clips it there,
 * keeping those with some area left.
 */
#include "platform/drivers/x11/x11_monitors.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdint>

namespace platform::x11 {

std::vector<RECT> ScreenMonitors(Display* display, int originX, int originY, int width, int height) {
  int events = 0, errors = 0, major = 0, minor = 0;
  if (display == nullptr || !XRRQueryExtension(display, &events, &errors) ||
      !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 5)) {
    return {};
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  std::vector<RECT> found;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    // Clipped to the screen, which is at most 32767 pixels either way.
    const auto at = [](int value) { return static_cast<std::int16_t>(value); };
    // With originX 1920, a 1920-wide monitor at x 0 gets left 0 and right 0, and is dropped below.
    const RECT r{at(std::max(m.x - originX, 0)), at(std::max(m.y - originY, 0)),
                 at(std::min(m.x + m.width - originX, width)),
                 at(std::min(m.y + m.height - originY, height))};
    if (r.right > r.left && r.bottom > r.top) found.push_back(r);
  }
  if (monitors != nullptr) XRRFreeMonitors(monitors);
  // Counted after clipping, so a screen lying on just one of several monitors also gives an empty
  // list.
  if (found.size() < 2) found.clear();
  return found;
}

}  // namespace platform::x11
