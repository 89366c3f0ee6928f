// What a Wayland session cannot offer: the scene drawn into another program's X window.
#pragma once

#include <string>

#include "shell/options.h"

namespace shell {

// False, with a one-line reason in `error`, when the options ask for an X window that the
// session does not have: --root on Wayland (where no screen-saver daemon of X owns a window
// for the saver), --window-id on Wayland without an X server for older programs.
bool ForeignWindowPossible(const Options& options, std::string* error);

}  // namespace shell
