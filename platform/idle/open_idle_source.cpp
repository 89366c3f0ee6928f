#include "platform/environment.h"
#include "platform/idle.h"
#include "platform/idle/idle_sources.h"

namespace platform::idle {

namespace {}  // namespace

// A Wayland session may run an X server for older programs as well; it sees only their
// input, so the compositor is the one to ask. GNOME answers neither protocol on Wayland and
// keeps the X server's timer off on X11: its own monitor on the session bus is the one to ask
// there. A build without the Wayland idle protocols asks GNOME's monitor only.
std::unique_ptr<IdleSource> OpenIdleSource(std::optional<std::uint32_t> seconds, std::string* error) {
  std::string gnomeError;
  if (!EnvironmentValue("WAYLAND_DISPLAY").empty()) {
#if MARBECK_HAVE_EXT_IDLE_NOTIFY || MARBECK_HAVE_KDE_IDLE
    if (auto source = OpenWaylandIdle(seconds, error)) return source;
    if (auto source = OpenGnomeIdle(seconds, &gnomeError)) return source;
#else
    if (auto source = OpenGnomeIdle(seconds, error)) return source;
#endif
    return nullptr;
  }
  if (!EnvironmentValue("DISPLAY").empty()) {
    if (auto source = OpenGnomeIdle(seconds, &gnomeError)) return source;
    return OpenX11Idle(seconds, error);
  }
  *error = "neither WAYLAND_DISPLAY nor DISPLAY is set: there is no session to watch";
  return nullptr;
}

}  // namespace platform::idle
