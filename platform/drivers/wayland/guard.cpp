/*
 * Decides how a password-protected saver can hold the screen, from the globals a compositor
 * announces and, failing those, from whether a login manager answers. ChooseGuard is the bare
 * decision and FindGuard fills in the login manager's part first. CannotHoldLine runs the same
 * decision over a short connection of its own and keeps the resulting line only where nothing
 * holds.
 */
#include "platform/drivers/wayland/guard.h"

#include <wayland-client.h>

#include "platform/drivers/wayland/login_manager.h"
#include "platform/protocols/ext-session-lock-v1-client.h"
#include "platform/protocols/wlr-input-inhibitor-unstable-v1-client.h"
#include "platform/protocols/wlr-layer-shell-unstable-v1-client.h"

namespace platform::wayland {

namespace {

// Called once per announced global; a flag once set stays set, whatever is announced after it.
void Announced(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  Offers& offers = *static_cast<Offers*>(data);
  const std::string_view is = interface;
  offers.sessionLock = offers.sessionLock || is == ext_session_lock_manager_v1_interface.name;
  offers.layerShell = offers.layerShell || is == zwlr_layer_shell_v1_interface.name;
  offers.inputInhibitor = offers.inputInhibitor || is == zwlr_input_inhibit_manager_v1_interface.name;
}

}  // namespace

Guard ChooseGuard(bool protect, const Offers& offers) {
  if (!protect) return Guard::kNone;
  if (offers.sessionLock) return Guard::kSessionLock;
  // Both are needed: the layer surface covers the output, the inhibitor keeps input from other
  // clients.
  if (offers.layerShell && offers.inputInhibitor) return Guard::kLayerShell;
  return offers.loginManager ? Guard::kLoginManager : Guard::kNothing;
}

Guard FindGuard(bool protect, Offers offers) {
  if (protect && !offers.sessionLock && !(offers.layerShell && offers.inputInhibitor))
    offers.loginManager = LoginManagerAnswers();
  return ChooseGuard(protect, offers);
}

std::string CannotHoldLine() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return "";
  Offers offers;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kListener = {Announced, [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(registry, &kListener, &offers);
  // The compositor announces its globals before it answers the round trip, so one is enough to
  // fill `offers`.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  // Without an answer the flags are all false, which would read as a compositor that offers
  // nothing.
  if (!answered) return "";
  const Guard guard = FindGuard(true, offers);
  return guard == Guard::kNothing ? GuardLine(guard) : "";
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
  // Reached only by a value outside the enum.
  return "";
}

}  // namespace platform::wayland
