/*
 * Registers the window class once, on first use, and opens a visible popup at the screen's origin;
 * a failure is reported to the running test without stopping it.
 */
#include "tests/stage/stage_fixture.h"

namespace stage_test {

HWND CreateTestWindow(int w, int h) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "StageTestWindow";
    return RegisterClass(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  HWND window = CreateWindowEx(0, "StageTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                               nullptr, nullptr);
  EXPECT_NE(window, nullptr);
  return window;
}

}  // namespace stage_test
