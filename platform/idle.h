// The display server's own notice that the user has been idle: the X server's screen-saver
// timer (MIT-SCREEN-SAVER) or a Wayland compositor's idle notification (ext-idle-notify-v1,
// else the older KDE protocol). Whatever keeps the server's idle time from running out (a
// player resetting the X screen saver, an idle inhibitor on Wayland) keeps these notices away.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::idle {

enum class Event {
  kNone,    // nothing that changes the state
  kIdle,    // the idle time has run out
  kActive,  // input came after an idle notice
  kGone,    // the display server went away: no notice can ever come
};

class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // A descriptor to wait on for reading; Read() then tells what arrived.
  virtual int Descriptor() const = 0;
  // Reads what the server sent without waiting and returns the last change of state in it.
  virtual Event Read() = 0;
  // Where the notices come from and the idle time, for the user: "the X server's screen
  // saver, after 600 s".
  virtual std::string Description() const = 0;
};

// Without a time of its own the display server's idle notice comes after this long.
constexpr std::uint32_t kDefaultIdleSeconds = 600;

// The Wayland compositor of $WAYLAND_DISPLAY when it is set, else the X server of $DISPLAY.
// `seconds` replaces the server's own idle time (on X11 the server's timer is set, and put
// back when the source is destroyed); without it the X server's own time is used, or
// kDefaultIdleSeconds where the server has none. Null, with a one-line reason in `error`,
// when neither server can be reached or the one reached offers no idle notice.
std::unique_ptr<IdleSource> OpenIdleSource(std::optional<std::uint32_t> seconds, std::string* error);

}  // namespace platform::idle
