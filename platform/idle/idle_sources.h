// The display servers' idle sources behind platform::idle::OpenIdleSource.
#pragma once

#include "platform/idle.h"

namespace platform::idle {

std::unique_ptr<IdleSource> OpenX11Idle(std::optional<std::uint32_t> seconds, std::string* error);
// Where the build has a Wayland idle protocol (MARBECK_HAVE_EXT_IDLE_NOTIFY, MARBECK_HAVE_KDE_IDLE).
std::unique_ptr<IdleSource> OpenWaylandIdle(std::optional<std::uint32_t> seconds, std::string* error);
std::unique_ptr<IdleSource> OpenGnomeIdle(std::optional<std::uint32_t> seconds, std::string* error);

}  // namespace platform::idle
