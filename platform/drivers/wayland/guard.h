// How a password-protected full-screen saver keeps the screen on a Wayland compositor: the
// best way the compositor (or, failing it, the login manager) offers, said in one line at
// start so that nobody takes a saver that cannot hold for a lock.
#pragma once

#include <string>
#include <string_view>

namespace platform::wayland {

enum class Guard {
  kNone,          // no password: an ordinary full-screen window
  kSessionLock,   // ext-session-lock-v1: the compositor locks the session, one lock surface per output
  kLayerShell,    // overlay layer surfaces with exclusive keyboard, and the input inhibitor
  kLoginManager,  // full-screen windows; hidden or closed, the login manager locks the session
  kNothing,       // nothing can hold
};

struct Offers {
  bool sessionLock = false;
  bool layerShell = false;
  bool inputInhibitor = false;
  bool loginManager = false;  // asked only when the compositor offers no lock
};

Guard ChooseGuard(bool protect, const Offers& offers);
// ChooseGuard, asking the login manager (a call on the system bus) only where the compositor
// offers no lock.
Guard FindGuard(bool protect, Offers offers);
// Where a protected full-screen saver on the compositor of $WAYLAND_DISPLAY would find nothing
// that holds: the line it would say at start; empty where something holds or no compositor
// answers.
std::string CannotHoldLine();
// The line said at start; empty for kNone.
std::string GuardLine(Guard guard);

}  // namespace platform::wayland
