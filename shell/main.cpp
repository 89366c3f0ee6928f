// The program: the platform options, the backend they choose, then the module's entry with
// what remains of the command line.
#include <sysexits.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "diagnostics/trace.h"
#include "marbeck_version.h"
#include "platform/backend/backend.h"
#include "platform/backend/headless/headless.h"
#include "platform/identity.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "settings/saver_settings.h"
#include "settings/shell_strings.h"
#include "shell/daemon_mode.h"
#include "shell/entry.h"
#include "shell/idle_watcher.h"
#include "shell/input_watch.h"
#include "shell/options.h"
#include "shell/recorder.h"
#include "shell/scene_modes.h"
#include "shell/single_instance.h"
#include "shell/start_checks.h"
#include "shell/wayland_session.h"

namespace {

constexpr const char* kDescription = "SCRNSAVE:Grondel's Marbeck";
constexpr const char* kVersion = kMarbeckVersion;
constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
constexpr int kDialogWindowWidth = 404;
constexpr int kDialogWindowHeight = 449;
constexpr std::uint32_t kHeadlessSeconds = 10;  // a headless scene always ends

void PrintHelp() {
  std::printf(
      "Usage: marbeck [/s | /c] [options]\n"
      "An underwater cartoon screen saver.\n\n"
      "  /s, -s, s          run the saver full screen; input ends it\n"
      "  /c, -c, c          open the configuration dialog (anything else opens it too)\n\n"
      "Options:\n"
      "  --window           the scene in an ordinary window (Escape or Q closes it)\n"
      "  --root             draw into the window in $XSCREENSAVER_WINDOW, as a screen-saver\n"
      "                     daemon runs its display modules (the root window without it)\n"
      "  --window-id ID     draw into the X window ID (decimal or 0x-hex), e.g. a preview pane\n"
      "  --record FILE      render the scene headless into an animated GIF\n"
      "  --idle             wait for the session's idle time, then run the saver (/s); again\n"
      "                     whenever it ends\n"
      "  --idle-after TIME  the idle time for --idle: 90s, 5m, 1h (default: the display\n"
      "                     server's own, else 10 minutes)\n"
      "  --headless         no display: an in-memory screen on a virtual clock\n"
      "  --size WxH         size of the window or the headless screen (default 1024x768,\n"
      "                     a window smaller where the screen is)\n"
      "  --seed N           a fixed seed for the random generator\n"
      "  --seconds S        end the scene after S seconds (headless and --record default 10)\n"
      "  --screenshot FILE  save the screen as PNG when the scene ends\n"
      "  --trace FILE       write one JSON line per notable event of the scene\n"
      "  --help             show this help\n"
      "  --version          show the module description and version\n\n"
      "Settings of the scene for this run; those not given keep the values set with marbeck /c,\n"
      "and nothing is saved:\n"
      "%s",
      shell::SettingOptionsHelp().c_str());
}

std::string screenshotPath;
bool screenshotFailed = false;

// The scene is still on the screen when this runs, before the teardown takes it down.
void SaveScreenshot() {
  if (screenshotPath.empty()) return;
  std::string reason;
  if (!platform::headless::SaveScreenshot(screenshotPath, &reason)) {
    std::fprintf(stderr, "marbeck: cannot write the screenshot %s: %s\n", screenshotPath.c_str(),
                 reason.c_str());
    screenshotFailed = true;
  }
}

void CALLBACK EndScene(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndSaver();
}

// Configuration mode shows its dialogs in an ordinary window that is exactly the first one.
// Under a window manager the window's own frame carries the caption, so the dialog's client
// area alone fills it (its caption and border lie off the screen); without one the dialog
// keeps its own caption and frame. Timers come before paint in the queue, so the fit happens
// before the first frame is shown.
void CALLBACK FitScreenToDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = GetActiveWindow();
  if (dialog == nullptr) return;  // not open yet
  KillTimer(nullptr, id);
  RECT frame;
  GetWindowRect(dialog, &frame);
  RECT client;
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  if (platform::WindowManagerRunning()) {
    MoveWindow(dialog, frame.left - origin.x, frame.top - origin.y, frame.right - frame.left,
               frame.bottom - frame.top, TRUE);
    platform::ResizeScreen(client.right, client.bottom);
  } else {
    MoveWindow(dialog, 0, 0, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    platform::ResizeScreen(frame.right - frame.left, frame.bottom - frame.top);
  }
}

// What the command line asks of this run.
struct Run {
  shell::Options options;
  std::string commandLine;  // for the module's switches
  bool saverMode = false;
  SceneMode mode = SceneMode::kSaver;
  // The dialogs open in an ordinary window, fitted to the configuration dialog unless --size
  // says otherwise.
  bool dialogWindow = false;
  bool fitToDialog = false;
};

shell::SettingOverrides settingOptions;

// The run's setting options over the profile's values, whenever the scene loads them.
void ApplySettingOptions(SaverSettings& settings) {
  settingOptions.ApplyTo(settings);
  shell::TraceSettings(settings);
}

// The exit code when the program ends with the command line: help, version or a refusal.
std::optional<int> ReadCommandLine(int argc, char** argv, Run* run) {
  shell::Options& options = run->options;
  std::string error;
  if (!shell::ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "marbeck: %s (see marbeck --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    PrintHelp();
    return 0;
  }
  if (options.version) {
    std::printf("%s\nVersion %s\n", kDescription, kVersion);
    return 0;
  }
  if (!shell::ForeignWindowPossible(options, &error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    return 2;
  }
  run->commandLine = options.SaverByOption() ? "/s" : options.commandLine;
  run->saverMode = RunModeOf(run->commandLine.c_str()) == RunMode::kSaver;
  run->mode = options.window          ? SceneMode::kWindow
              : options.UnderDaemon() ? SceneMode::kDaemon
                                      : SceneMode::kSaver;
  run->dialogWindow = !run->saverMode && !options.root && options.windowId.empty();
  run->fitToDialog = run->dialogWindow && options.width <= 0;
  if (options.headless && !run->saverMode) {
    // Nothing could ever answer a dialog on the in-memory screen.
    std::fprintf(stderr,
                 "marbeck: --headless runs the saver only (/s); the configuration dialog needs a display\n");
    return 2;
  }
  if (!run->saverMode && (options.seconds || options.seed || !options.screenshot.empty())) {
    // They would go unused: the configuration dialog has no scene to end or picture.
    std::fprintf(stderr, "marbeck: --seconds, --screenshot and --seed are for the scene (/s)\n");
    return 2;
  }
  if (!options.settings.Empty() && !run->saverMode) {
    // The dialog would save them as if the user had typed them.
    std::fprintf(stderr,
                 "marbeck: the setting options are for the scene (/s); the configuration dialog "
                 "edits the saved settings\n");
    return 2;
  }
  return std::nullopt;
}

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

bool StartBackend(const Run& run) {
  const shell::Options& options = run.options;
  platform::BackendOptions backend;
  backend.headless = options.headless;
  backend.window = options.window || run.dialogWindow;
  backend.root = options.root;
  backend.windowId = options.windowId;
  // At 4K the desktop's picture is 32 MiB, kept for the whole run, and 50 ms of the start.
  backend.desktop = SceneOverTheDesktop(run);
  // Without --size a window takes the backend's default, which fits the desktop.
  backend.width = options.width;
  backend.height = options.height;
  if (run.fitToDialog) {
    // About the configuration dialog's size, so that the fit hardly changes the window.
    backend.width = kDialogWindowWidth;
    backend.height = kDialogWindowHeight;
  }
  if (backend.headless && (backend.width <= 0 || backend.height <= 0)) {
    backend.width = kDefaultWidth;
    backend.height = kDefaultHeight;
  }
  std::string error;
  platform::BackendFailure failure = platform::BackendFailure::kNoDisplay;
  if (!platform::InitBackend(backend, &error, &failure)) {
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
  screenshotPath = options.screenshot;
  SetSceneHooks(SceneDefaultProc(run.mode), run.saverMode ? SaveScreenshot : nullptr);
  return true;
}

// The trace, the setting options, the screenshot and the end of a saver's scene.
bool PrepareScene(const shell::Options& options, std::string* error) {
  if (!options.trace.empty() && !OpenTrace(options.trace, error)) return false;
  settingOptions = options.settings;
  onSettingsLoaded = ApplySettingOptions;
  const std::uint32_t seconds = options.seconds.value_or(options.headless ? kHeadlessSeconds : 0);
  if (!options.record.empty()) {
    // The recording ends the scene after its last frame.
    return StartRecording(options.record, seconds, error);
  }
  if (seconds > 0) SetTimer(nullptr, 0, seconds * 1000, EndScene);
  return true;
}

int RunModule(const Run& run, HINSTANCE instance) {
  if (run.fitToDialog) SetTimer(nullptr, 0, 1, FitScreenToDialog);
  std::optional<SignalWatch> signals;
  if (run.saverMode) signals.emplace();
  return SaverMain(instance, nullptr, run.commandLine.c_str(), SW_SHOW);
}

// A daemon's window that went away while the saver drew on it ends the run as a failure, so
// that the daemon hears of it; a signal or --seconds ends it on purpose.
bool DaemonWindowGone(const Run& run, bool signalled) {
  if (!run.saverMode || run.mode != SceneMode::kDaemon || signalled || run.options.seconds) return false;
  const char* root = std::getenv("XSCREENSAVER_WINDOW");
  const std::string id = !run.options.windowId.empty() ? run.options.windowId : root != nullptr ? root : "";
  if (id.empty() || platform::ForeignWindowExists(id)) return false;
  std::fprintf(stderr, "marbeck: the window %s to draw on has gone away\n", id.c_str());
  return true;
}

int Finish(int exitCode) {
  std::string error;
  if (!CloseTrace(&error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    exitCode = 1;
  }
  if (screenshotFailed) exitCode = 1;
  platform::ShutdownBackend();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  ReportOutOfMemoryAtTheEnd();
  platform::SetProgramIdentity(
      {.name = "marbeck", .configVariable = "MARBECK_CONFIG_DIR", .windowTitle = "Grondel's Marbeck"});
  Run run;
  if (const std::optional<int> exitCode = ReadCommandLine(argc, argv, &run)) return *exitCode;
  if (run.options.idle) return shell::RunIdleWatcher(run.options.idleAfter);
  if (run.options.seed) platform::SetSeedOverride(*run.options.seed);

  // Only a full-screen saver guards the display; windows and headless runs may be many. A
  // configuration dialog holds the guard too, so that no saver starts over it, but opens
  // whoever holds it.
  SingleInstanceLock lock;
  HINSTANCE instance = platform::RegisterModule(resources::ModuleResources());
  if (std::string error; !CheckStartup(instance, run.options, &error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    return 1;
  }
  // Under a daemon there is one saver per monitor, and the preview beside them.
  const shell::Options& options = run.options;
  if (run.dialogWindow) {
    lock.Acquire();
  } else if (run.saverMode && !options.window && !options.headless && !options.UnderDaemon()) {
    std::string why;
    switch (lock.Acquire(&why)) {
      case SingleInstanceLock::Outcome::kTaken:
        break;
      case SingleInstanceLock::Outcome::kHeldElsewhere:
        std::fprintf(stderr, "marbeck: a saver or the configuration dialog already runs on this display\n");
        return EX_TEMPFAIL;
      case SingleInstanceLock::Outcome::kFailed:
        std::fprintf(stderr, "marbeck: %s\n", why.c_str());
        return 1;
    }
  }

  if (!StartBackend(run)) return 1;
  std::string error;
  if (run.saverMode && !PrepareScene(options, &error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    return Finish(1);
  }
  int exitCode = RunModule(run, instance);
  const bool signalled = SignalWatch::Received() != 0;
  if (!FinishRecording(&error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    exitCode = 1;
  }
  if (DaemonWindowGone(run, signalled)) exitCode = 1;
  return Finish(exitCode);
}
