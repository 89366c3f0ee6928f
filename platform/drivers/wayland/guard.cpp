#include "platform/drivers/wayland/guard.h"

namespace platform::wayland {

Guard ChooseGuard(bool protect, const Offers& offers) {
  if (!protect) return Guard::kNone;
  if (offers.sessionLock) return Guard::kSessionLock;
  if (offers.layerShell && offers.inputInhibitor) return Guard::kLayerShell;
  return offers.loginManager ? Guard::kLoginManager : Guard::kNothing;
}

std::string GuardLine(Guard guard) {
  switch (guard) {
    case Guard::kNone:
      return "";
    case Guard::kSessionLock:
      return "password protection: the compositor locks the session (ext-session-lock-v1) until the "
             "password is given";
    case Guard::kLayerShell:
      return "password protection: the saver covers every output above all windows and takes all input "
             "(layer shell and input inhibitor)";
    case Guard::kLoginManager:
      return "password protection: the compositor offers no lock; the login manager locks the session "
             "when the saver is hidden or closed without the password";
    case Guard::kNothing:
      return "password protection cannot hold here: the compositor offers no lock and no login manager "
             "answers";
  }
  return "";
}

}  // namespace platform::wayland
