// Why no X display could be opened, for the one line the program says about it.
#pragma once

#include <string>

namespace platform::x11 {

// "DISPLAY is not set", "the X server :1 refused the connection: …" (its socket answers, the
// server turned the program away: an authorisation it was not given), or "the X server :1
// cannot be reached".
std::string WhyNoXDisplay();

// The local socket of a display name such as ":1", "unix:1" or ":1.0"; empty for a display on
// another host, or a name that is none.
std::string LocalXSocket(const std::string& display);

}  // namespace platform::x11
