#include "shell/wayland_session.h"

#include "platform/environment.h"

namespace shell {

namespace {

bool Set(const char* name) {
  return !platform::EnvironmentValue(name).empty();
}

}  // namespace

bool ForeignWindowPossible(const Options& options, std::string* error) {
  if (!Set("WAYLAND_DISPLAY")) return true;
  // A daemon that hands over its window says so; only then is there one to draw into.
  if (options.root && options.windowId.empty() && !Set("XSCREENSAVER_WINDOW")) {
    *error =
        "--root draws into an X screen-saver daemon's window, which a Wayland session does not have; "
        "use marbeck /s, or marbeck --idle to start it after idle time";
    return false;
  }
  if (!options.windowId.empty() && !Set("DISPLAY")) {
    *error =
        "--window-id draws into an X window, and this Wayland session runs no X server (DISPLAY is not set)";
    return false;
  }
  return true;
}

}  // namespace shell
