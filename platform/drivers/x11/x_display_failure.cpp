#include "platform/drivers/x11/x_display_failure.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace platform::x11 {

namespace {

// Whether something listens on the X server's socket: the abstract one Linux servers open
// first, else the file.
bool Answers(const std::string& path) {
  for (bool abstract : {true, false}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) {
      close(fd);
      return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    if (connected) return true;
  }
  return false;
}

}  // namespace

std::string LocalXSocket(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return "";
  const std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return "";
  std::string number;
  for (std::size_t i = colon + 1; i < display.size() && display[i] != '.'; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(display[i]))) return "";
    number += display[i];
  }
  return number.empty() ? "" : "/tmp/.X11-unix/X" + number;
}

std::string WhyNoXDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "DISPLAY is not set";
  const std::string name = display;
  const std::string socket = LocalXSocket(name);
  if (!socket.empty() && Answers(socket)) {
    return "the X server " + name +
           " refused the connection: it asks for an authorisation this program was not given "
           "(XAUTHORITY, xhost)";
  }
  return "the X server " + name + " cannot be reached";
}

}  // namespace platform::x11
