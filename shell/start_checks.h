// What the program checks before it starts a scene or a dialog, and how it ends when memory
// runs out: each failure is one line on the standard error and a non-zero exit.
#pragma once

#include <string>

#include "platform/windows.h"
#include "shell/options.h"

// A std::bad_alloc that nothing caught ends the program with one line saying what could not be
// allocated and exit code 1, in place of the runtime's abort.
void ReportOutOfMemoryAtTheEnd();

// False, with the reason, when the profile is refused (owned by another user or writable by
// others, as ssh refuses its files) or the screenshot could never be written where it should go.
bool CheckStartup(HINSTANCE instance, const shell::Options& options, std::string* error);
