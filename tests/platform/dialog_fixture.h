// Dialogs on the headless screen, driven by input scripted to arrive while the modal loop waits.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "tests/support/dialog_gallery.h"

namespace dialog_test {

using platform::headless::KeyDown;
using platform::headless::KeyUp;
using platform::headless::PressKey;
using platform::headless::TypeText;

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Start(640, 480, 1000);
    step_ = 1000;
  }
  void TearDown() override { EXPECT_EQ(platform::WindowCount(), 0); }

  // Each step runs once the modal loop has handled everything the previous one caused.
  void Then(std::function<void()> step) { platform::headless::At(++step_, std::move(step)); }

  static void Chord(UINT modifier, UINT key) {
    KeyDown(modifier);
    PressKey(key);
    KeyUp(modifier);
  }

  // The gallery dialog, run modally with the steps given before.
  static int RunGallery(HWND owner = nullptr) {
    platform::DialogTemplate t = gallery::Template();
    return DialogBoxIndirectParam(nullptr, &t, owner, gallery::GalleryProc, 0);
  }

  static HWND Dialog() { return GetActiveWindow(); }
  static HWND Item(int id) { return GetDlgItem(Dialog(), id); }
  static std::string Text(int id) {
    char text[256];
    GetDlgItemText(Dialog(), id, text, sizeof text);
    return text;
  }
  // The centre of a control in screen coordinates.
  static POINT Centre(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
                 static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }

 private:
  DWORD step_ = 1000;
};

}  // namespace dialog_test
