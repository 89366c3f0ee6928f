// The backend a run asks for: a display's window, the whole screen, a daemon's window or the
// in-memory screen.
#pragma once

#include "shell/command_line.h"

namespace shell {

// Whether a password guards the full-screen saver's close, by the run's setting options, else
// the saved settings; when in doubt, a profile that cannot be read, it does (as the input
// watch decides).
bool PasswordGuardsTheSaver(const Options& options);

// False, after a line on standard error saying why and what to try, when it cannot start.
bool StartBackend(const Run& run);

}  // namespace shell
