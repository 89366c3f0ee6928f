// The module's own dialogs on the headless screen: the module registered with its strings,
// the help message and the help-key hook installed as start-up installs them, a fresh
// configuration folder, and input scripted to arrive while a modal loop waits.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "platform/kernel/resource_table.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "settings/shell_strings.h"
#include "shell/entry.h"
#include "tests/support/temp_config_dir.h"

namespace test_support {

using platform::headless::KeyDown;
using platform::headless::KeyUp;
using platform::headless::PressKey;
using platform::headless::TypeText;

class ModuleDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Start(1024, 768, 1000);
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
    loadOwnSection();
    loadShellStrings();
    helpMessage = RegisterWindowMessage(ownSection);
    SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
  }
  void TearDown() override {
    UnhookWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
    helpMessage = 0;
    EXPECT_EQ(platform::WindowCount(), 0);
  }

  // Each step runs once the modal loop has handled everything the previous one caused, or
  // `after` milliseconds of the clock after it.
  void Then(std::function<void()> step, DWORD after = 10) {
    step_ = std::max(step_, timeGetTime()) + after;
    platform::headless::At(step_, std::move(step));
  }

  static int Run(int dialogId, DLGPROC proc, HWND owner = nullptr) {
    return DialogBox(moduleInstance, MAKEINTRESOURCE(dialogId), owner, proc);
  }

  static void Chord(UINT modifier, UINT key) {
    KeyDown(modifier);
    PressKey(key);
    KeyUp(modifier);
  }
  static void Click(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    platform::headless::Click(platform::input::Button::kLeft, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Replaces an edit's text as the user would: focus, select everything, type.
  static void Retype(int id, const std::string& text) {
    SendMessage(Dialog(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
    if (text.empty()) {
      PressKey(VK_DELETE);
    } else {
      TypeText(text);
    }
  }

  static HWND Dialog() { return GetActiveWindow(); }
  static HWND Item(int id) { return GetDlgItem(Dialog(), id); }
  static bool Enabled(int id) { return IsWindowEnabled(Item(id)) != 0; }
  static std::string Text(HWND window) {
    char text[512];
    GetWindowText(window, text, sizeof text);
    return text;
  }
  static std::string Text(int id) { return Text(Item(id)); }
  // What the active message box (or dialog) says: its caption, then the texts of its labels.
  static std::string Says() {
    std::string said = Text(Dialog());
    for (HWND c = GetWindow(Dialog(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[16];
      GetClassName(c, cls, sizeof cls);
      if (lstrcmpi(cls, "STATIC") == 0 && !Text(c).empty()) said += "|" + Text(c);
    }
    return said;
  }
  // The icon a static control shows.
  static HICON IconOf(HWND control) {
    return reinterpret_cast<HICON>(SendMessage(control, STM_GETICON, 0, 0));
  }
  static WORD DefaultId() { return LOWORD(SendMessage(Dialog(), DM_GETDEFID, 0, 0)); }
  // The whole dialog, frame included, as a PNG in the build tree.
  static void Shot(const std::string& name) {
    EXPECT_TRUE(platform::headless::SaveWindowShot(Dialog(), "dialog_" + name + ".png"));
  }

  TempConfigDir dir;

 private:
  DWORD step_ = 1000;
};

}  // namespace test_support
