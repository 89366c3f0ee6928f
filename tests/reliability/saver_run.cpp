/*
 * Runs the whole saver once, headless, and gathers what a test can check afterwards: the exit
 * code, the object counts before and after, and the trace lines. RunSaver resets the scene's
 * globals, registers the given module and starts a timer that closes the saver window, then calls
 * SaverMain. ModuleWithout builds a resource table with chosen entries left out, to be run in
 * place of the full one.
 */
#include "tests/reliability/saver_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "diagnostics/trace.h"
#include "platform/headless/headless.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "shell/entry.h"
#include "tests/support/scene_globals.h"

namespace reliability {

namespace {

// Ignores case; a null on either side matches nothing, not even another null.
bool SameText(const char* a, const char* b) {
  return a != nullptr && b != nullptr && lstrcmpi(a, b) == 0;
}

// A timer repeats until killed, so it stops itself first. The close is posted, to be handled by
// the saver's own message loop.
void CALLBACK EndScene(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (saverWindow != nullptr) PostMessage(saverWindow, WM_CLOSE, 0, 0);
}

std::string WindowText(HWND window) {
  char text[256] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

}  // namespace

bool Named(const platform::ResourceEntry& entry, const char* name) {
  return SameText(entry.name.text, name);
}

bool OfType(const platform::ResourceEntry& entry, const char* type) {
  return SameText(entry.type.text, type);
}

// Copies the entries that drop does not pick, in their order, and counts the others.
ModuleWithout::ModuleWithout(const std::function<bool(const platform::ResourceEntry&)>& drop) {
  const platform::ResourceTable& all = resources::ModuleResources();
  for (std::size_t i = 0; i < all.count; ++i) {
    if (drop(all.entries[i])) {
      ++dropped_;
    } else {
      entries_.push_back(all.entries[i]);
    }
  }
}

int SaverRun::Count(const std::string& event) const {
  // The closing quote is part of the search, so "scene" does not count a "scene-start" line.
  const std::string field = "\"event\":\"" + event + "\"";
  int count = 0;
  for (const std::string& line : trace) count += line.find(field) != std::string::npos;
  return count;
}

SaverRun RunSaver(const platform::ResourceTable& module, const SaverRunOptions& options) {
  SaverRun run;
  test_support::ResetSceneGlobals();
  platform::headless::Start(options.width, options.height, 1000);
  HINSTANCE instance = platform::RegisterModule(module);
  std::string tracePath = (std::filesystem::temp_directory_path() /
                           ("marbeck-reliability-" + std::to_string(::getpid()) + ".trace"))
                              .string();
  std::string error;
  if (!OpenTrace(tracePath, &error)) ADD_FAILURE() << error;
  // Set before SaverMain, which returns only once the saver has ended.
  const UINT_PTR endTimer = SetTimer(nullptr, 0, options.sceneMs, EndScene);
  if (options.event) platform::headless::At(options.eventAt, options.event);

  // Counted after the setup above, and again before the cleanup below, so a difference comes from
  // the run itself.
  run.windowsBefore = platform::WindowCount();
  run.gdiBefore = platform::GdiObjectCount();
  run.bitmapsBefore = platform::GdiObjectCount(platform::GdiKind::Bitmap);
  run.globalBefore = platform::GlobalBlockCount();
  run.exitCode = SaverMain(instance, nullptr, "/s", SW_SHOW);
  run.windowsAfter = platform::WindowCount();
  run.gdiAfter = platform::GdiObjectCount();
  run.bitmapsAfter = platform::GdiObjectCount(platform::GdiKind::Bitmap);
  run.globalAfter = platform::GlobalBlockCount();

  // A refused window's destruction posts the quit message for a loop that never ran; the next
  // run must not find it.
  KillTimer(nullptr, endTimer);
  MSG left;
  while (PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
  }
  CloseTrace();
  std::ifstream in(tracePath);
  for (std::string line; std::getline(in, line);) run.trace.push_back(line);
  std::filesystem::remove(tracePath);
  // Read from the trace, as saverWindow says nothing certain once the run is over.
  run.windowCreated = run.Count("scene-start") > 0;
  UnregisterClass(kSaverClassName, instance);
  platform::UnregisterModule(instance);
  saverWindow = nullptr;
  return run;
}

// The active window's text, then its direct children's, each ended by a newline; empty when no
// window is active.
std::string ActiveWindowTexts() {
  HWND active = GetActiveWindow();
  if (active == nullptr) return "";
  std::string texts = WindowText(active) + "\n";
  for (HWND child = GetWindow(active, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    texts += WindowText(child) + "\n";
  }
  return texts;
}

}  // namespace reliability
