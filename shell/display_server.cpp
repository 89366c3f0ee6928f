/*
 * Reduces the spellings of a display server to one name that can be compared as text; the idle
 * watcher keys its lock with it. X displays are split into protocol, host and number, while
 * Wayland sockets become normalised paths. An X display that does not parse is kept whole behind
 * its prefix, so it still yields a name.
 */
#include "shell/display_server.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/environment.h"

namespace shell {

namespace {

// Refusing empty text matters: X11ServerName later subtracts 1 from the length.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// For example, "unix/:00.1" gives "x11-:0", and "Host:10.0" gives "x11-host:10".
std::string X11ServerName(std::string_view display) {
  std::string_view rest = display;
  std::string_view protocol;
  if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
    protocol = rest.substr(0, slash);
    rest.remove_prefix(slash + 1);
  }
  // The last colon is the separator, so a host with colons of its own stays whole: "[::1]:0" has
  // the host "[::1]".
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos) return "x11-" + std::string(display);
  std::string_view host = rest.substr(0, colon);
  std::string_view number = rest.substr(colon + 1);
  if (const std::size_t dot = number.find('.'); dot != std::string_view::npos) {
    if (!AllDigits(number.substr(dot + 1))) return "x11-" + std::string(display);
    number = number.substr(0, dot);
  }
  if (!AllDigits(number)) return "x11-" + std::string(display);
  // Drops leading zeros but keeps the last digit: "007" loses two characters, and "00" loses one.
  number.remove_prefix(std::min(number.find_first_not_of('0'), number.size() - 1));  // "00" is 0
  std::string lowerHost(host);
  std::transform(lowerHost.begin(), lowerHost.end(), lowerHost.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Another protocol keeps even an empty host from counting as local: "tcp/:0" becomes
  // "x11-tcp/:0".
  const bool local = (protocol.empty() || protocol == "unix") && (host.empty() || lowerHost == "unix");
  if (local) return "x11-:" + std::string(number);
  std::string name = "x11-";
  if (!protocol.empty()) name.append(protocol).append("/");
  return name + lowerHost + ":" + std::string(number);
}

// "wayland-0" in "/run/user/1000" gives "wayland-/run/user/1000/wayland-0".
std::string WaylandServerName(std::string_view waylandDisplay, std::string_view runtimeDir) {
  std::filesystem::path socket(waylandDisplay);
  if (socket.is_relative()) {
    // Without a runtime folder no client can reach a relative socket; the name is kept.
    if (runtimeDir.empty()) return "wayland-" + std::string(waylandDisplay);
    socket = std::filesystem::path(runtimeDir) / socket;
  }
  // Works on the text alone: symbolic links are not resolved, so two links to one socket give two
  // names.
  std::string path = socket.lexically_normal().string();
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return "wayland-" + path;
}

std::string SessionDisplayServer() {
  if (std::string wayland = platform::EnvironmentValue("WAYLAND_DISPLAY"); !wayland.empty())
    return WaylandServerName(wayland, platform::EnvironmentValue("XDG_RUNTIME_DIR"));
  return X11ServerName(platform::EnvironmentValue("DISPLAY"));
}

}  // namespace shell
