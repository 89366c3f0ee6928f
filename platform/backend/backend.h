// Choosing and replacing the driver the window system runs on (platform/backend/driver.h),
// and reading the options that choose it.
#pragma once

#include <string>

#include "platform/backend/driver.h"

namespace platform {

struct BackendOptions {
  // A row of the driver table (platform/backend/driver_table.h): "headless", "wayland",
  // "x11", "sdl". Empty: the first one available for the target, in the table's order.
  std::string driver;
  DriverTarget target;
};

// Replaces the running driver. False, with the reason in `error` and its kind in `failure`
// (when given), when it cannot start; the previous driver then stays.
bool InitBackend(const BackendOptions& options, std::string* error, BackendFailure* failure = nullptr);
// The running driver; a headless one of 640 x 480 when none was started.
Driver& CurrentBackend();
void ShutdownBackend();
// The password was given (or none guards the close): see Driver::ReleaseLock.
void ReleaseScreenLock();

// Sizes the screen to `width` x `height` (a configuration dialog's own window); false when
// the driver's screen cannot change size.
bool ResizeScreen(int width, int height);

// Reads one backend option at args[*index] and its value: --headless, --window, --size WxH,
// --window-id ID, --root. Returns false and leaves *index alone when args[*index] is not one
// of them; sets *error (and returns true) when it is one with a missing or malformed value.
// On success *index is moved past what was read.
bool ParseBackendOption(int count, char** args, int* index, BackendOptions* options, std::string* error);

}  // namespace platform
