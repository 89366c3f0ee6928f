// How a password-protected full-screen saver keeps the screen on a Wayland compositor: the
// best way the compositor (or, failing it, the login manager) offers, said in one line at
// start so that nobody takes a saver that cannot hold for a lock.
#pragma once

#include <string>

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
// The line said at start; empty for kNone.
std::string GuardLine(Guard guard);

}  // namespace platform::wayland
