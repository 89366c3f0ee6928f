/*
 * Checks which window gets activation, focus, keys, mouse messages and cursor requests as windows
 * are shown, disabled, destroyed or lose the desktop's focus. Input is injected through the
 * headless backend and queued, so RunPending has to run before its messages can be seen. The
 * fixture records messages in seen, which tests clear to drop the noise of setup, and answers lets
 * a test reply in a window's place.
 */
#include <gtest/gtest.h>

#include "tests/platform/user_recorder.h"

namespace user_test {
namespace {

using platform::headless::RunPending;
using platform::input::Button;

TEST_F(UserTest, ActivationMessagesAndRefusal) {
  HWND a = Popup(0, 0, 100, 100);
  RunPending();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  seen.clear();
  // Showing a second popup takes the activation from the first during the call itself, so the
  // messages are read without RunPending.
  HWND b = Popup(50, 50, 100, 100);
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : seen) {
    if (s.message == WM_NCACTIVATE || s.message == WM_ACTIVATE || s.message == WM_SETFOCUS ||
        s.message == WM_KILLFOCUS) {
      order.emplace_back(s.hwnd, s.message);
    }
  }
  // The window losing the activation is told first, as it may refuse, and the focus moves only
  // once both windows have been told.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{a, WM_NCACTIVATE},
                                                       {a, WM_ACTIVATE},
                                                       {b, WM_NCACTIVATE},
                                                       {b, WM_ACTIVATE},
                                                       {a, WM_KILLFOCUS},
                                                       {b, WM_SETFOCUS}}));

  // A window answering 0 to its deactivation keeps the activation.
  answers[{b, WM_NCACTIVATE}] = [](HWND, WPARAM wParam, LPARAM) -> LRESULT { return wParam ? TRUE : FALSE; };
  // The answer above accepts activation, where wParam is nonzero, and refuses deactivation. The
  // call then returns null instead of the previously active window.
  EXPECT_EQ(SetActiveWindow(a), nullptr);
  EXPECT_EQ(GetActiveWindow(), b);
  seen.clear();
  // The refusal holds against the desktop too: b stays active and hears of no change.
  platform::headless::SetAppActive(false);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_TRUE(Messages(b, {WM_ACTIVATE, WM_ACTIVATEAPP}).empty());

  // Accepted: losing the desktop's focus deactivates, with the activation parameters 0.
  answers.clear();
  seen.clear();
  platform::headless::SetAppActive(false);
  EXPECT_EQ(Messages(b, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}),
            (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  platform::headless::SetAppActive(true);
  // Regaining the desktop's focus gives both activation and keyboard focus back to the window that
  // had them.
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(UserTest, ChildFocusKeysAndDestruction) {
  HWND dialog = Popup(0, 0, 200, 200);
  HWND first = Child(dialog, 10, 10, 10, 50, 20);
  HWND second = Child(dialog, 11, 10, 40, 50, 20);
  RunPending();
  EXPECT_EQ(GetDlgItem(dialog, 11), second);
  EXPECT_EQ(GetDlgCtrlID(first), 10);
  EXPECT_EQ(GetWindow(dialog, GW_CHILD), first);  // z-order follows creation
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  // SetFocus returns the previous holder, here the dialog, which got the focus when it was
  // activated.
  EXPECT_EQ(SetFocus(second), dialog);
  seen.clear();
  platform::headless::PressKey('K');
  RunPending();
  EXPECT_EQ(Messages(second, {WM_KEYDOWN}).size(), 1u);
  EXPECT_TRUE(Messages(dialog, {WM_KEYDOWN}).empty());
  // A disabled window cannot keep the focus, and it passes to no other window. Destroying the
  // focus window below has the same effect.
  EnableWindow(second, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  SetFocus(first);
  DestroyWindow(first);
  EXPECT_EQ(GetFocus(), nullptr);
  // With no focus window, keys reach the active window as system keys.
  seen.clear();
  platform::headless::PressKey('K');
  RunPending();
  EXPECT_EQ(Messages(dialog, {WM_SYSKEYDOWN}).size(), 1u);
}

TEST_F(UserTest, MouseGoesToTheWindowUnderItInClientCoordinatesOrToTheCapture) {
  HWND top = Popup(100, 100, 200, 200);
  HWND child = Child(top, 1, 20, 20, 50, 50);
  RunPending();
  seen.clear();
  platform::headless::MoveMouse(130, 140);
  platform::headless::Click(Button::kLeft, 130, 140);
  // The last argument is the click count: 2 makes this press arrive as WM_LBUTTONDBLCLK.
  platform::headless::ButtonDown(Button::kLeft, 130, 140, 2);
  RunPending();
  std::vector<std::tuple<HWND, UINT, LPARAM>> got;
  for (const Seen& s : seen) {
    if (s.message >= WM_MOUSEFIRST && s.message <= WM_MOUSELAST)
      got.emplace_back(s.hwnd, s.message, s.lParam);
  }
  // The child's corner lies at 100 + 20 = 120 on both axes of the screen, so the point (130, 140)
  // is (10, 20) in its client area.
  EXPECT_EQ(got,
            (std::vector<std::tuple<HWND, UINT, LPARAM>>{{child, WM_MOUSEMOVE, MAKELPARAM(10, 20)},
                                                         {child, WM_LBUTTONDOWN, MAKELPARAM(10, 20)},
                                                         {child, WM_LBUTTONUP, MAKELPARAM(10, 20)},
                                                         {child, WM_LBUTTONDBLCLK, MAKELPARAM(10, 20)}}));
  EXPECT_EQ(Messages(child, {WM_SETCURSOR}).size(), 3u);
  SetCapture(top);
  seen.clear();
  // With the capture set, top gets moves from outside itself too: (10 - 100, 5 - 100) is (-90,
  // -95), each packed as a 16-bit two's complement word.
  platform::headless::MoveMouse(10, 5);
  RunPending();
  ASSERT_EQ(Messages(top, {WM_MOUSEMOVE}).size(), 1u);
  EXPECT_EQ(seen.back().lParam, MAKELPARAM(static_cast<WORD>(-90), static_cast<WORD>(-95)));
  ReleaseCapture();
}

TEST_F(UserTest, CursorShapesAndPosition) {
  using platform::PointerShape;
  // A window shown under the pointer is asked for its cursor at once, as the saver's hides it.
  answers[{nullptr, WM_SETCURSOR}] = [](HWND, WPARAM, LPARAM) -> LRESULT {
    SetCursor(nullptr);
    return TRUE;
  };
  // The answer is keyed by a null window because the handle is not known until Popup returns, and
  // by then the cursor must already be hidden.
  HWND hwnd = Popup(0, 0, 640, 480);
  EXPECT_EQ(platform::headless::Cursor(), PointerShape::kNone);
  answers.clear();
  RunPending();
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  // SetCursor returns the cursor it replaces, null here because the answer above had set none.
  EXPECT_EQ(SetCursor(wait), nullptr);
  EXPECT_EQ(platform::headless::Cursor(), PointerShape::kWait);
  SetCursor(nullptr);
  EXPECT_EQ(platform::headless::Cursor(), PointerShape::kNone);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(platform::headless::Cursor(), PointerShape::kArrow);
  // ShowCursor keeps a count apart from the chosen shape: one FALSE takes it below zero and hides
  // the arrow without forgetting it.
  ShowCursor(FALSE);
  EXPECT_EQ(platform::headless::Cursor(), PointerShape::kNone);
  ShowCursor(TRUE);

  // Kept on the screen, and the move is reported back like a real pointer's.
  SetCursorPos(700, -3);
  POINT p{};
  GetCursorPos(&p);
  // The screen is 640 pixels wide, so x = 700 is held at the last column, 639, and y = -3 at 0.
  EXPECT_EQ(p.x, 639);
  EXPECT_EQ(p.y, 0);
  seen.clear();
  RunPending();
  EXPECT_EQ(Messages(hwnd, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(UserTest, CloseRequestReachesTheActiveWindow) {
  HWND hwnd = Popup(0, 0, 10, 10);
  RunPending();
  platform::headless::RequestClose();
  RunPending();
  // The test answers nothing itself, so the close request ends in the default handling, which
  // destroys the window.
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace user_test
