#include "shell/backend_start.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "settings/saver_settings.h"
#include "settings/shell_strings.h"
#include "shell/dialog_window.h"

namespace shell {

namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

// Whether the scene is drawn over what the screen showed (Clear Screen off); when in doubt, a
// profile that cannot be read, it is. In a daemon's window the desktop is the screenshot the
// daemon offers, if any.
bool SceneOverTheDesktop(const Run& run) {
  if (!run.saverMode && !run.options.root && run.options.windowId.empty()) return false;
  std::optional<WORD> clear = run.options.settings.ValueOf(&SaverSettings::clearScreen);
  if (!clear) {
    loadOwnSection();
    clear = readSavedSetting(&SaverSettings::clearScreen);
  }
  return !clear || *clear == 0;
}

bool SaverProtected(const Run& run) {
  return run.saverMode && run.mode == SceneMode::kSaver && PasswordGuardsTheSaver(run.options);
}

platform::BackendOptions BackendOptionsFor(const Run& run) {
  const Options& options = run.options;
  platform::BackendOptions backend;
  if (options.headless) backend.driver = "headless";
  platform::DriverTarget& target = backend.target;
  target.window = options.window || run.dialogWindow;
  target.root = options.root;
  target.windowId = options.windowId;
  // The desktop's picture is kept for the whole run and slows the start (docs/PERFORMANCE.md).
  target.desktop = SceneOverTheDesktop(run);
  target.protect = SaverProtected(run);
  // Without --size a window takes the driver's default, which fits the desktop.
  target.width = options.width;
  target.height = options.height;
  if (run.fitToDialog) {
    target.width = kDialogWindowWidth;
    target.height = kDialogWindowHeight;
  }
  if (options.headless && (target.width <= 0 || target.height <= 0)) {
    target.width = kDefaultWidth;
    target.height = kDefaultHeight;
  }
  return backend;
}

}  // namespace

bool PasswordGuardsTheSaver(const Options& options) {
  std::optional<WORD> on = options.settings.ValueOf(&SaverSettings::pwProtected);
  if (!on) {
    loadOwnSection();
    on = readSavedSetting(&SaverSettings::pwProtected);
  }
  return !on || *on != 0;
}

bool StartBackend(const Run& run) {
  std::string error;
  platform::BackendFailure failure = platform::BackendFailure::kNoDisplay;
  if (!platform::InitBackend(BackendOptionsFor(run), &error, &failure)) {
    if (failure == platform::BackendFailure::kForeignWindow) {
      std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    } else if (run.saverMode) {
      std::fprintf(stderr, "marbeck: no display available: %s; try --headless or --record FILE.gif\n",
                   error.c_str());
    } else {
      std::fprintf(stderr, "marbeck: no display available: %s; the configuration dialog needs one\n",
                   error.c_str());
    }
    return false;
  }
  return true;
}

}  // namespace shell
