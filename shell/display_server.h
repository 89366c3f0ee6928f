// Which display server a session's environment names, spelled one way whatever way the
// environment spells it, so that one saver and one idle watcher run per server.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// An X display, `[protocol/][host]:number[.screen]`. The screen number goes: one saver covers
// every screen of its server. No host, `unix` and the `unix/` protocol all name the local
// server of that number. Any other host, `localhost` included, is reached over TCP at port
// 6000 + number, where ssh's X forwarding puts displays of its own (localhost:10), so it names
// a server of its own and not the local one of the same number. Anything else is kept as it
// is. The result begins with "x11-".
std::string X11ServerName(std::string_view display);

// A Wayland socket: WAYLAND_DISPLAY as an absolute path, or relative to XDG_RUNTIME_DIR, as
// the compositor's clients resolve it; dot segments and repeated slashes go. The result
// begins with "wayland-".
std::string WaylandServerName(std::string_view waylandDisplay, std::string_view runtimeDir);

// The server the saver shows on: the Wayland compositor when WAYLAND_DISPLAY is set (an X
// server beside it serves only older programs), else the X server of DISPLAY.
std::string SessionDisplayServer();

}  // namespace shell
