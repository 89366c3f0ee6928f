// The program: the platform options, the backend they choose, then the module's entry with
// what remains of the command line.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/headless/headless.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "shell/daemon_mode.h"
#include "shell/entry.h"
#include "shell/idle_watcher.h"
#include "shell/input_watch.h"
#include "shell/options.h"
#include "shell/recorder.h"
#include "shell/shell_state.h"
#include "shell/single_instance.h"
#include "shell/trace.h"
#include "shell/wayland_session.h"
#include "stage/saver_window.h"

namespace {

constexpr const char* kDescription = "SCRNSAVE:Grondel's Marbeck";
constexpr const char* kVersion = "1.04.3.0";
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
      "  --version          show the module description and version\n");
}

std::string screenshotPath;

// The scene is still on the screen when this runs, before the teardown takes it down.
void SaveScreenshot() {
  if (screenshotPath.empty()) return;
  if (!platform::headless::SaveScreenshot(screenshotPath)) {
    std::fprintf(stderr, "marbeck: cannot write the screenshot %s\n", screenshotPath.c_str());
  }
}

void CALLBACK EndScene(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (saverWindow != nullptr) PostMessage(saverWindow, WM_CLOSE, 0, 0);
}

// Configuration mode shows its dialogs in an ordinary window fitted to the first one, with the
// dialog's own offset as the margin on every side. Timers come before paint in the queue, so
// the fit happens before the first frame is shown.
void CALLBACK FitScreenToDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = GetActiveWindow();
  if (dialog == nullptr) return;  // not open yet
  KillTimer(nullptr, id);
  RECT r;
  GetWindowRect(dialog, &r);
  platform::ResizeScreen(r.right + r.left, r.bottom + r.top);
}

}  // namespace

int main(int argc, char** argv) {
  shell::Options options;
  std::string error;
  if (!shell::ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "marbeck: %s\nTry 'marbeck --help'.\n", error.c_str());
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
  if (options.idle) return shell::RunIdleWatcher(options.idleAfter);
  if (!shell::ForeignWindowPossible(options, &error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    return 2;
  }

  std::string commandLine = options.commandLine;
  if (options.SaverByOption()) commandLine = "/s";
  const bool saverMode = RunModeOf(commandLine.c_str()) == RunMode::kSaver;
  if (options.headless && !saverMode) {
    // Nothing could ever answer a dialog on the in-memory screen.
    std::fprintf(stderr,
                 "marbeck: --headless runs the saver only (/s); the configuration dialog needs a display\n");
    return 2;
  }
  if (options.seed) platform::SetSeedOverride(*options.seed);

  // Only a full-screen saver guards the display; windows and headless runs may be many.
  SingleInstanceLock lock;
  HINSTANCE instance = platform::RegisterModule(resources::ModuleResources());
  HINSTANCE previous = nullptr;
  // Under a daemon there is one saver per monitor, and the preview beside them.
  if (saverMode && !options.window && !options.headless && !options.UnderDaemon() && !lock.Acquire())
    previous = instance;

  platform::BackendOptions backend;
  // A second saver shows nothing at all: not even a window of its own opens over the first.
  backend.headless = options.headless || previous != nullptr;
  backend.window = options.window;
  backend.root = options.root;
  backend.windowId = options.windowId;
  // Without --size a window takes the backend's default, which fits the desktop.
  backend.width = options.width;
  backend.height = options.height;
  // The dialogs open in an ordinary window, fitted to the configuration dialog unless --size
  // says otherwise.
  const bool dialogWindow = !saverMode && !options.root && options.windowId.empty();
  const bool fitToDialog = dialogWindow && options.width <= 0;
  if (dialogWindow) backend.window = true;
  if (fitToDialog) {
    // About the configuration dialog's size, so that the fit hardly changes the window.
    backend.width = kDialogWindowWidth;
    backend.height = kDialogWindowHeight;
  }
  if (backend.headless && (backend.width <= 0 || backend.height <= 0)) {
    backend.width = kDefaultWidth;
    backend.height = kDefaultHeight;
  }
  backend.title = "Grondel's Marbeck";
  if (!platform::InitBackend(backend, &error)) {
    std::fprintf(stderr, "marbeck: no display available: %s; try --headless or --record FILE.gif\n",
                 error.c_str());
    return 1;
  }

  windowedScene = options.window;
  daemonScene = options.UnderDaemon();
  screenshotPath = options.screenshot;
  if (saverMode) {
    if (!options.trace.empty() && !OpenTrace(options.trace, &error)) {
      std::fprintf(stderr, "marbeck: %s\n", error.c_str());
      platform::ShutdownBackend();
      return 1;
    }
    onSceneEnd = SaveScreenshot;
    const std::uint32_t seconds = options.seconds.value_or(options.headless ? kHeadlessSeconds : 0);
    if (!options.record.empty()) {
      // The recording ends the scene after its last frame.
      if (!StartRecording(options.record, seconds, &error)) {
        std::fprintf(stderr, "marbeck: %s\n", error.c_str());
        CloseTrace();
        platform::ShutdownBackend();
        return 1;
      }
    } else if (seconds > 0) {
      SetTimer(nullptr, 0, seconds * 1000, EndScene);
    }
  }

  if (fitToDialog) SetTimer(nullptr, 0, 1, FitScreenToDialog);
  std::optional<SignalWatch> signals;
  if (saverMode) signals.emplace();
  int exitCode = SaverMain(instance, previous, commandLine.c_str(), SW_SHOW);
  const bool signalled = SignalWatch::Received() != 0;
  signals.reset();
  if (!FinishRecording(&error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    exitCode = 1;
  }
  if (saverMode && daemonScene && !signalled && !options.seconds) {
    const char* root = std::getenv("XSCREENSAVER_WINDOW");
    const std::string id = !options.windowId.empty() ? options.windowId : root != nullptr ? root : "";
    if (!id.empty() && !ForeignWindowExists(id)) {
      std::fprintf(stderr, "marbeck: the window %s to draw on has gone away\n", id.c_str());
      exitCode = 1;
    }
  }
  CloseTrace();
  platform::ShutdownBackend();
  return exitCode;
}
