// The screen on a Wayland compositor, through the program's own connection to it: one surface
// per output full screen (each showing its part of the screen, the outputs' bounding box), or
// one ordinary window; input from the first seat, if any; sound through SDL. With a password
// guarding the saver, the surfaces are a lock where the compositor offers one (guard.h).
#pragma once

#include <memory>
#include <string>

#include "platform/backend/driver.h"

namespace platform::wayland {

// The "wayland" row: a Wayland session ($WAYLAND_DISPLAY), no foreign window (those are X
// windows), and no other SDL_VIDEODRIVER asked for.
bool Available(const DriverTarget& target);
// Null, with the reason, when no compositor answers or it lacks what a window needs.
std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure);

}  // namespace platform::wayland
