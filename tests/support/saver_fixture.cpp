/*
 * Brings the module to a fresh start before each test and clears up after it. The constructor
 * resets the shared globals and empties the message queue before it starts the screen, registers
 * the module and loads its strings. The destructor removes the window and its class, then drains
 * the queue and resets the globals again.
 */
#include "tests/support/saver_fixture.h"

#include "platform/headless/headless.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "settings/shell_strings.h"
#include "shell/entry.h"
#include "shell/input_watch.h"
#include "stage/stage.h"
#include "tests/support/scene_globals.h"

namespace shell_test {

namespace {

void DropQueuedMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

SaverFixture::SaverFixture() {
  // The stage serves one scene, as the module runs one saver window per start: every test
  // begins as a fresh start of the module.
  test_support::ResetSceneGlobals();
  DropQueuedMessages();
  platform::headless::Start(kScreenWidth, kScreenHeight, 1000);
  moduleInstance = platform::RegisterModule(resources::ModuleResources());
  loadOwnSection();
  loadShellStrings();
}

SaverFixture::~SaverFixture() {
  // A test may already have destroyed the window, leaving a stale handle here. The window must go
  // first, since a class with open windows cannot be unregistered.
  if (saverWindow != nullptr && IsWindow(saverWindow)) DestroyWindow(saverWindow);
  UnregisterClass(kSaverClassName, moduleInstance);
  DropQueuedMessages();
  test_support::ResetSceneGlobals();
}

void SaverFixture::SetProfile(const char* key, const char* value) {
  ASSERT_TRUE(WritePrivateProfileString(ownSection, key, value, profileFile));
}

void SaverFixture::Settle() {
  platform::headless::RunPending();
}

// Walks direct children only, and cuts each text to 255 characters.
std::vector<std::string> SaverFixture::Texts(HWND window) {
  std::vector<std::string> texts;
  char text[256];
  GetWindowText(window, text, sizeof text);
  texts.emplace_back(text);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    GetWindowText(child, text, sizeof text);
    texts.emplace_back(text);
  }
  return texts;
}

}  // namespace shell_test
