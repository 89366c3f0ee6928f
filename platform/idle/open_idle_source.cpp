#include <cstdlib>

#include "platform/idle.h"
#include "platform/idle/idle_sources.h"

namespace platform::idle {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

// A Wayland session may run an X server for older programs as well; it sees only their
// input, so the compositor is the one to ask.
std::unique_ptr<IdleSource> OpenIdleSource(std::optional<std::uint32_t> seconds, std::string* error) {
  if (!Env("WAYLAND_DISPLAY").empty()) return OpenWaylandIdle(seconds, error);
  if (!Env("DISPLAY").empty()) return OpenX11Idle(seconds, error);
  *error = "neither WAYLAND_DISPLAY nor DISPLAY is set: there is no session to watch";
  return nullptr;
}

std::string SessionName() {
  if (std::string wayland = Env("WAYLAND_DISPLAY"); !wayland.empty()) return "wayland-" + wayland;
  return Env("DISPLAY");
}

}  // namespace platform::idle
