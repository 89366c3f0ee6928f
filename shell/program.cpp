#include "shell/program.h"

#include <sysexits.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "diagnostics/trace.h"
#include "platform/backend/backend.h"
#include "platform/headless/headless.h"
#include "platform/identity.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "settings/saver_settings.h"
#include "shell/backend_start.h"
#include "shell/command_line.h"
#include "shell/daemon_mode.h"
#include "shell/dialog_window.h"
#include "shell/entry.h"
#include "shell/idle_watcher.h"
#include "shell/input_watch.h"
#include "shell/recorder.h"
#include "shell/single_instance.h"
#include "shell/start_checks.h"

namespace shell {

namespace {

constexpr std::uint32_t kHeadlessSeconds = 10;  // a headless scene always ends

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

SettingOverrides settingOptions;

// The run's setting options over the profile's values, whenever the scene loads them.
void ApplySettingOptions(SaverSettings& settings) {
  settingOptions.ApplyTo(settings);
  TraceSettings(settings);
}

// The trace, the setting options, the screenshot and the end of a saver's scene.
bool PrepareScene(const Options& options, std::string* error) {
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
  if (run.fitToDialog) FitWindowToDialogOnceOpen();
  std::optional<SignalWatch> signals;
  if (run.saverMode) signals.emplace();
  return SaverMain(instance, nullptr, run.commandLine.c_str(), SW_SHOW);
}

// Only a full-screen saver guards the display; windows and headless runs may be many. A
// configuration dialog holds the guard too, so that no saver starts over it, but opens
// whoever holds it. The exit code when the saver cannot take the guard.
std::optional<int> GuardTheDisplay(const Run& run, SingleInstanceLock* lock) {
  if (run.dialogWindow) lock->Acquire();
  if (!run.GuardsTheDisplay()) return std::nullopt;
  std::string why;
  switch (lock->Acquire(&why)) {
    case SingleInstanceLock::Outcome::kTaken:
      return std::nullopt;
    case SingleInstanceLock::Outcome::kHeldElsewhere:
      std::fprintf(stderr, "marbeck: a saver or the configuration dialog already runs on this display\n");
      return EX_TEMPFAIL;
    case SingleInstanceLock::Outcome::kFailed:
      break;
  }
  std::fprintf(stderr, "marbeck: %s\n", why.c_str());
  return 1;
}

// A daemon's window that went away while the saver drew on it ends the run as a failure, so
// that the daemon hears of it; a signal or --seconds ends it on purpose.
bool DaemonWindowGone(const Run& run, bool signalled) {
  if (!run.saverMode || run.mode != SceneMode::kDaemon || signalled || run.options.seconds) return false;
  const char* root = std::getenv("XSCREENSAVER_WINDOW");
  const std::string id = !run.options.windowId.empty() ? run.options.windowId : root != nullptr ? root : "";
  if (id.empty() || !platform::CurrentBackend().TargetGone()) return false;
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

int RunProgram(int argc, char** argv) {
  ReportOutOfMemoryAtTheEnd();
  platform::SetProgramIdentity(
      {.name = "marbeck", .configVariable = "MARBECK_CONFIG_DIR", .windowTitle = "Grondel's Marbeck"});
  Run run;
  if (const std::optional<CommandLineEnd> end = ReadCommandLine(argc, argv, &run)) {
    std::fputs(end->text.c_str(), end->exitCode == 0 ? stdout : stderr);
    return end->exitCode;
  }
  if (run.options.seed) platform::SetSeedOverride(*run.options.seed);

  SingleInstanceLock lock;
  HINSTANCE instance = platform::RegisterModule(resources::ModuleResources());
  if (std::string error; !CheckStartup(instance, run.options, &error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    return 1;
  }
  if (run.options.idle)
    return RunIdleWatcher(run.options.idleAfter, run.options.settingWords,
                          PasswordGuardsTheSaver(run.options));
  if (const std::optional<int> refused = GuardTheDisplay(run, &lock)) return *refused;
  if (!StartBackend(run)) return 1;
  screenshotPath = run.options.screenshot;
  SetSceneHooks(SceneDefaultProc(run.mode), run.saverMode ? SaveScreenshot : nullptr);
  std::string error;
  if (run.saverMode && !PrepareScene(run.options, &error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    return Finish(1);
  }
  int exitCode = RunModule(run, instance);
  const int signal = SignalWatch::Received();
  // A protected saver that a signal ended was not unlocked: whoever waits on it hears so, as
  // from a process the signal killed.
  if (signal != 0 && run.mode == SceneMode::kSaver && PasswordProtected()) exitCode = 128 + signal;
  if (!FinishRecording(&error)) {
    std::fprintf(stderr, "marbeck: %s\n", error.c_str());
    exitCode = 1;
  }
  if (DaemonWindowGone(run, signal != 0)) exitCode = 1;
  return Finish(exitCode);
}

}  // namespace shell
