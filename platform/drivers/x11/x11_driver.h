// The driver on an X display, through SDL's X11 video driver: full screen across every
// monitor (holding the screen against other clients), an ordinary window, or drawing into a
// window that another program owns. The screen is composed in a MIT-SHM image where the
// server offers one, and the loop sleeps on the X connection itself.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/driver.h"

namespace platform::x11 {

// The "x11" row.
bool Available(const DriverTarget& target);
// Null, with the reason in `error` and its kind in `failure`, when there is no display, the
// window cannot be made or the foreign window to draw into does not exist.
std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure);

}  // namespace platform::x11
