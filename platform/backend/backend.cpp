// Choosing and replacing the backend.
#include "platform/backend/backend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/input.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/wayland/wayland_driver.h"
#include "platform/sound.h"
#include "platform/text/font.h"
#include "platform/window/internal.h"

namespace platform {

namespace {

std::unique_ptr<Backend>& Current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

void Install(std::unique_ptr<Backend> backend) {
  window::ReleaseScreen();
  Current() = std::move(backend);
  window::ScreenChanged();
  window::ApplyCursor();
  Current()->Started();
}

}  // namespace

bool InitBackend(const BackendOptions& options, std::string* error, BackendFailure* failure) {
  std::unique_ptr<Backend> backend;
  if (options.headless) {
    backend =
        std::make_unique<HeadlessBackend>(options.width > 0 ? options.width : 640,
                                          options.height > 0 ? options.height : 480, options.clockStart);
  } else {
    BackendFailure kind = BackendFailure::kNoDisplay;
    // A compositor that cannot be reached leaves the X11 display, if any.
    if (WaylandDriver::Chosen(options)) backend = WaylandDriver::Create(options, error, &kind);
    if (!backend && kind == BackendFailure::kNoDisplay) backend = SdlBackend::Create(options, error, &kind);
    if (!backend && failure != nullptr) *failure = kind;
    if (!backend) return false;
  }
  // Dialogs on a display follow the desktop's resolution; the in-memory screen keeps the
  // classic one, so that its pictures are the same everywhere.
  text::SetDotsPerInch(options.headless ? text::kBaseDotsPerInch : DesktopDotsPerInch());
  // The sound of the backend going away ends with it.
  if (Current()) sound::Shutdown();
  Install(std::move(backend));
  return true;
}

Backend& CurrentBackend() {
  if (!Current()) {
    Current() = std::make_unique<HeadlessBackend>(640, 480, 0);
  }
  return *Current();
}

void ShutdownBackend() {
  sound::Shutdown();
  window::ReleaseScreen();
  Current().reset();
}

void ReleaseScreenLock() {
  if (Current()) Current()->ReleaseLock();
}

bool ResizeScreen(int width, int height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return false;
  if (!CurrentBackend().ResizeScreen(width, height)) return false;
  input::ScreenResized();
  return true;
}

bool ParseBackendOption(int count, char** args, int* index, BackendOptions* options, std::string* error) {
  std::string option = args[*index];
  const char* value = *index + 1 < count ? args[*index + 1] : nullptr;
  if (option == "--headless" || option == "--window" || option == "--root") {
    (option == "--headless" ? options->headless
     : option == "--window" ? options->window
                            : options->root) = true;
    *index += 1;
    return true;
  }
  if (option != "--size" && option != "--window-id") return false;
  if (value == nullptr) {
    *error = option + " needs a value";
    return true;
  }
  if (option == "--window-id") {
    unsigned long id = 0;
    if (!ParseWindowId(value, &id)) {
      *error = std::string("not a window id: ") + value;
      return true;
    }
    options->windowId = value;
  } else {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(value, "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X') ||
        width <= 0 || height <= 0 || width > 32767 || height > 32767) {
      *error = std::string("not a size WIDTHxHEIGHT: ") + value;
      return true;
    }
    options->width = width;
    options->height = height;
  }
  *index += 2;
  return true;
}

bool ParseWindowId(const std::string& text, unsigned long* id) {
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = text.c_str() + (hex ? 2 : 0);
  if (*digits == '\0' || *digits == '-' || *digits == '+' || *digits == ' ') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long value = std::strtoul(digits, &end, hex ? 16 : 10);
  if (errno != 0 || *end != '\0' || value == 0) return false;
  *id = value;
  return true;
}

}  // namespace platform
