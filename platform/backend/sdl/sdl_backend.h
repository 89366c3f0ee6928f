// The backend on a real display through SDL2: full screen across every monitor, an ordinary
// window, or drawing into a window that another program owns.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace platform::SdlBackend {

// NULL, with the reason in `error` and its kind in `failure`, when there is no display, the
// window cannot be made or the foreign window to draw into does not exist.
std::unique_ptr<Backend> Create(const BackendOptions& options, std::string* error, BackendFailure* failure);

}  // namespace platform::SdlBackend
