// The login manager (systemd-logind's org.freedesktop.login1 on the system bus) locks the
// session with the desktop's own lock screen, where the compositor offers a client no lock.
#pragma once

#include <string>

namespace platform::wayland {

// Whether a login manager answers on the system bus ($DBUS_SYSTEM_BUS_ADDRESS, else the
// system's own).
bool LoginManagerAnswers();
// Asks it to lock the caller's session; false, with the reason in `error`, when it refused
// or no login manager answers.
bool LockSession(std::string* error);

}  // namespace platform::wayland
