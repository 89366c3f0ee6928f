// The backend a run asks for: a display's window, the whole screen, a daemon's window or the
// in-memory screen.
#pragma once

#include "shell/command_line.h"

namespace shell {

// False, after a line on standard error saying why and what to try, when it cannot start.
bool StartBackend(const Run& run);

}  // namespace shell
