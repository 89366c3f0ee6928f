// The driver on a Wayland compositor, through SDL's Wayland video driver: one full-screen
// window on every output, or an ordinary window. Frames go to the compositor's buffers
// (wayland_outputs), so the screen has no store of the driver's own.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/driver.h"

namespace platform::sdl_wayland {

// The "wayland" row.
bool Available(const DriverTarget& target);
std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure);

}  // namespace platform::sdl_wayland
