// The drivers, in the order of the automatic choice: on a Wayland session the program's own
// connection to the compositor; then X; then whatever SDL_VIDEODRIVER names. The
// headless driver is taken only by name. A build without Wayland (MARBECK_HAVE_WAYLAND,
// cmake/Dependencies.cmake) has no Wayland rows.
#include "platform/backend/driver_table.h"

#include "platform/drivers/headless/headless_driver.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/drivers/x11/x11_driver.h"
#if MARBECK_HAVE_WAYLAND
#include "platform/drivers/wayland/guard.h"
#include "platform/drivers/wayland/wayland_driver.h"
#endif

namespace platform {

std::span<const DriverRow> DriverTable() {
  static constexpr DriverRow kDrivers[] = {
    {"headless", headless::Available, headless::Create},
#if MARBECK_HAVE_WAYLAND
    {"wayland", wayland::Available, wayland::Create},
#endif
    {"x11", x11::Available, x11::Create},
    {"sdl", sdl::Available, sdl::Create},
  };
  return kDrivers;
}

std::string ProtectionCannotHold() {
#if MARBECK_HAVE_WAYLAND
  DriverTarget fullScreen;
  fullScreen.protect = true;
  if (wayland::Available(fullScreen)) return wayland::CannotHoldLine();
#endif
  return "";
}

}  // namespace platform
