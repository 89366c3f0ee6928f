// Choosing and replacing the driver.
#include "platform/backend/backend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/backend/driver_table.h"
#include "platform/backend/host.h"
#include "platform/sound.h"
#include "platform/sound/output_device.h"
#include "platform/text/font.h"

namespace platform {

namespace {

std::unique_ptr<Driver>& Current() {
  static std::unique_ptr<Driver> driver;
  return driver;
}

void Install(std::unique_ptr<Driver> driver) {
  host::ReleaseScreen();
  Current() = std::move(driver);
  host::ScreenChanged();
  host::ApplyPointerShape();
  Current()->Started();
}

const DriverRow* Row(const std::string& name) {
  for (const DriverRow& row : DriverTable())
    if (name == row.name) return &row;
  return nullptr;
}

// The driver asked for by name, or the first available one that starts: a display that
// refuses falls through to the next (a Wayland session's compatibility X server), a foreign
// window that is wrong ends the choice.
std::unique_ptr<Driver> Start(const BackendOptions& options, std::string* error, BackendFailure* failure) {
  if (!options.driver.empty()) {
    const DriverRow* row = Row(options.driver);
    if (row == nullptr) {
      *error = "no such driver: " + options.driver;
      return nullptr;
    }
    return row->create(options.target, error, failure);
  }
  // Each display tried says why it could not serve: a Wayland session whose compositor is
  // gone names it, not only the missing X display after it.
  std::string reasons;
  for (const DriverRow& row : DriverTable()) {
    if (!row.available(options.target)) continue;
    std::string reason;
    if (auto driver = row.create(options.target, &reason, failure)) return driver;
    if (reasons.find(reason) == std::string::npos) reasons += (reasons.empty() ? "" : "; ") + reason;
    if (*failure != BackendFailure::kNoDisplay) {
      reasons = reason;
      break;
    }
  }
  *error = reasons.empty() ? "no display driver is available here" : reasons;
  return nullptr;
}

}  // namespace

bool InitBackend(const BackendOptions& options, std::string* error, BackendFailure* failure) {
  std::string reason;
  BackendFailure kind = BackendFailure::kNoDisplay;
  std::unique_ptr<Driver> driver = Start(options, &reason, &kind);
  if (!driver) {
    if (error != nullptr) *error = reason;
    if (failure != nullptr) *failure = kind;
    return false;
  }
  // Dialogs on a display follow the desktop's resolution; the in-memory screen keeps the
  // classic one, so that its pictures are the same everywhere.
  const int dpi = driver->DotsPerInch();
  text::SetDotsPerInch(dpi > 0 ? dpi : text::kBaseDotsPerInch);
  // The sound of the driver going away ends with it.
  if (Current()) sound::Shutdown();
  Install(std::move(driver));
  return true;
}

Driver& CurrentBackend() {
  if (!Current()) {
    std::string error;
    BackendFailure failure;
    Current() = Row("headless")->create(DriverTarget{}, &error, &failure);
  }
  return *Current();
}

namespace sound {
OutputDevice& CurrentOutput() {
  return CurrentBackend().SoundOutput();
}
}  // namespace sound

void ShutdownBackend() {
  sound::Shutdown();
  host::ReleaseScreen();
  Current().reset();
}

void ReleaseScreenLock() {
  if (Current()) Current()->ReleaseLock();
}

bool ResizeScreen(int width, int height) {
  // 32767 is the largest signed 16-bit value, so larger sizes would not fit 16-bit coordinates.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return false;
  if (!CurrentBackend().ResizeScreen(width, height)) return false;
  input::ScreenResized();
  return true;
}

bool ParseBackendOption(int count, char** args, int* index, BackendOptions* options, std::string* error) {
  std::string option = args[*index];
  const char* value = *index + 1 < count ? args[*index + 1] : nullptr;
  if (option == "--headless") {
    options->driver = "headless";
    *index += 1;
    return true;
  }
  if (option == "--window" || option == "--root") {
    (option == "--window" ? options->target.window : options->target.root) = true;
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
    options->target.windowId = value;
  } else {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(value, "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X') ||
        width <= 0 || height <= 0 || width > 32767 || height > 32767) {
      *error = std::string("not a size WIDTHxHEIGHT: ") + value;
      return true;
    }
    options->target.width = width;
    options->target.height = height;
  }
  *index += 2;
  return true;
}

bool ParseWindowId(const std::string& text, unsigned long* id) {
  // strtoul would skip a leading space and accept a sign, even turning "-1" into a huge value, so
  // these are refused first, and again after a 0x prefix.
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = text.c_str() + (hex ? 2 : 0);
  if (*digits == '\0' || *digits == '-' || *digits == '+' || *digits == ' ') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long value = std::strtoul(digits, &end, hex ? 16 : 10);
  // Refuses overflow, trailing characters and zero: "0x1A" gives 26, while "12z" stops at the z
  // and fails.
  if (errno != 0 || *end != '\0' || value == 0) return false;
  *id = value;
  return true;
}

}  // namespace platform
