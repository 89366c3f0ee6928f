// The page's program: the scene on the canvas until input ends it as it ends the saver, then
// the page's choice of watching again or the configuration dialog, whose OK saves the settings
// and starts the scene again. The page hands the URL's parameters over as the command line's
// options; those of the settings last for the visit and are never saved. With --headless (the
// page's virtual=1) the scene runs once on the virtual clock and its last frame is shown.
#include <emscripten.h>

#include <string>

#include "platform/backend/backend.h"
#include "platform/drivers/browser/browser_driver.h"
#include "platform/headless/headless.h"
#include "platform/identity.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "settings/saver_settings.h"
#include "shell/entry.h"
#include "shell/input_watch.h"
#include "shell/options.h"

// clang-format off
// The page shows the problem in its one line.
EM_JS(void, marbeck_page_problem, (const char* text), {
  if (Module.marbeckProblem) Module.marbeckProblem(UTF8ToString(text));
});

// The scene has ended: the page offers its choices and says which was taken (1 to watch
// again, 2 for the settings).
EM_ASYNC_JS(int, marbeck_page_choice, (), { return await Module.marbeckChoice(); });

EM_JS(void, marbeck_page_running, (int what), {
  if (Module.marbeckRunning) Module.marbeckRunning(what);
});

EM_JS(int, marbeck_canvas_size, (int* width, int* height), {
  const canvas = document.getElementById('screen');
  if (!canvas) return 0;
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  HEAP32[width >> 2] = canvas.width;
  HEAP32[height >> 2] = canvas.height;
  return 1;
});
// clang-format on

namespace {

constexpr int kHeadlessSeconds = 10;  // as on the desktop, a virtual scene always ends
constexpr int kScene = 1, kDialog = 2, kVirtual = 3, kVirtualEnded = 4;

shell::SettingOverrides settingOptions;

// The URL's settings over the saved ones.
void ApplyPageSettings(SaverSettings& settings) {
  settingOptions.ApplyTo(settings);
}

// Options that mean files, windows or a session the page does not have.
bool PageOptions(const shell::Options& options, std::string* error) {
  if (options.window || options.root || !options.windowId.empty() || !options.record.empty() ||
      !options.screenshot.empty() || options.idle || options.idleAfter || !options.trace.empty() ||
      options.help || options.version || !options.commandLine.empty()) {
    *error = "the page takes the settings, seed, seconds and virtual only";
    return false;
  }
  return true;
}

// Asked for the password before the scene ends, the page answers at once: it locks nothing.
BOOL CALLBACK NothingLocked(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  EndDialog(dialog, 1);
  return TRUE;
}

void CALLBACK EndScene(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndSaver();
}

void ShowLastFrame() {
  const platform::Surface& screen = platform::headless::Screen();
  const RECT all{0, 0, static_cast<std::int16_t>(screen.width), static_cast<std::int16_t>(screen.height)};
  platform::PaintCanvas(screen, {&all, 1});
}

void RunScene(HINSTANCE instance, const shell::Options& options, void (*sceneEnd)()) {
  // What the last scene's end left: a close decided, the mouse's anchor taken.
  closeInProgress = 0;
  mouseAnchorSet = 0;
  SetSceneHooks(SaverDefaultProc, sceneEnd);
  onSettingsLoaded = ApplyPageSettings;
  const int seconds = options.seconds    ? static_cast<int>(*options.seconds)
                      : options.headless ? kHeadlessSeconds
                                         : 0;
  const UINT_PTR timer = seconds > 0 ? SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, EndScene) : 0;
  SaverMain(instance, nullptr, "/s", SW_SHOW);
  if (timer != 0) KillTimer(nullptr, timer);
  // What came with the end is no one else's: the character of the key that ended the scene
  // would be typed into the dialog.
  MSG leftover;
  while (PeekMessage(&leftover, nullptr, 0, 0, PM_REMOVE)) {
  }
  // The next scene registers its window's class again.
  UnregisterClass(kSaverClassName, instance);
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetProgramIdentity({.name = "marbeck", .configVariable = "", .windowTitle = "Grondel's Marbeck"});
  shell::Options options;
  std::string error;
  if (!shell::ParseOptions(argc, argv, &options, &error) || !PageOptions(options, &error)) {
    marbeck_page_problem(error.c_str());
    return 2;
  }
  if (options.seed) platform::SetSeedOverride(*options.seed);
  settingOptions = options.settings;
  getPasswordDialogProc = NothingLocked;
  HINSTANCE instance = platform::RegisterModule(resources::ModuleResources());

  platform::BackendOptions backend;
  if (options.headless) backend.driver = "headless";
  backend.target.width = options.width;
  backend.target.height = options.height;
  if (options.headless && (backend.target.width <= 0 || backend.target.height <= 0))
    marbeck_canvas_size(&backend.target.width, &backend.target.height);
  if (!platform::InitBackend(backend, &error)) {
    marbeck_page_problem(error.c_str());
    return 1;
  }
  if (options.headless) {
    marbeck_page_running(kVirtual);
    RunScene(instance, options, ShowLastFrame);
    marbeck_page_running(kVirtualEnded);
    return 0;
  }
  for (;;) {
    platform::DiscardPendingInput();
    marbeck_page_running(kScene);
    RunScene(instance, options, nullptr);
    if (marbeck_page_choice() != 2) continue;
    platform::DiscardPendingInput();
    marbeck_page_running(kDialog);
    // The dialog edits the saved settings, not the URL's.
    onSettingsLoaded = nullptr;
    SaverMain(instance, nullptr, "/c", SW_SHOW);
  }
}
