// The input watch on a bare window whose procedure is the saver's default one: the mouse
// threshold from the anchor, the keys and buttons that close, the swallowed commands, the
// refused deactivation, the cursor, and the password's part in a close.
#include "shell/input_watch.h"
#include "shell/scene_modes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/kernel/resource_table.h"
#include "resources/module_state.h"
#include "settings/shell_strings.h"
#include "tests/support/saver_fixture.h"

namespace {

using platform::headless::MoveMouse;
using platform::input::Button;

constexpr int kAnchorX = 100;
constexpr int kAnchorY = 100;

class InputWatch : public shell_test::SaverFixture {
 protected:
  InputWatch() {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = SaverDefaultProc;
      wc.lpszClassName = "InputWatchTest";
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    Reopen();
  }

  // A fresh saver window after the last one closed, the quit message it posted taken away.
  void Reopen() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    saverWindow = CreateWindowEx(WS_EX_TOPMOST, "InputWatchTest", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 shell_test::kScreenWidth, shell_test::kScreenHeight, nullptr, nullptr,
                                 moduleInstance, nullptr);
    Settle();
    mouseAnchorSet = 0;  // whatever showing the window reported, the tests take the anchor
    closeInProgress = 0;
  }

  bool Closed() {
    Settle();
    return !IsWindow(saverWindow);
  }
  bool QuitPosted() {
    MSG msg;
    return PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
  }
  void TakeAnchor() {
    MoveMouse(kAnchorX, kAnchorY);
    ASSERT_FALSE(Closed());
    ASSERT_EQ(mouseAnchorSet, 1);
  }
  void Protect() { SetProfile(pwProtectedKey, "1"); }
};

TEST_F(InputWatch, MouseMovesCloseOnlyBeyondThreeFromTheAnchor) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> moves;  // offsets from the anchor, in order
    bool closes;
  } cases[] = {
      {"sum 3 keeps", {{2, 1}}, false},
      {"sum 4 closes", {{2, 2}}, true},
      {"up and left count the same", {{-2, -1}}, false},
      {"moves add up from the anchor", {{2, 0}, {4, 0}}, true},
      {"the anchor does not follow", {{1, 1}, {0, 0}, {-1, -2}, {2, 1}}, false},
      {"one axis alone", {{0, -4}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TakeAnchor();
    for (const auto& [dx, dy] : c.moves) MoveMouse(kAnchorX + dx, kAnchorY + dy);
    EXPECT_EQ(Closed(), c.closes);
    if (Closed()) Reopen();
    mouseAnchorSet = 0;
  }
}

TEST_F(InputWatch, TheFirstMouseMoveNeverCloses) {
  MoveMouse(0, 0);
  MoveMouse(600, 450);  // anchored by the first move, wherever it came from
  EXPECT_FALSE(Closed());
  EXPECT_EQ(mouseAnchor.x, 600);
  EXPECT_EQ(mouseAnchor.y, 450);
  MoveMouse(601, 451);
  EXPECT_FALSE(Closed());
}

TEST_F(InputWatch, TheClosePostsCloseThenTheDestructionPostsQuit) {
  TakeAnchor();
  SendMessage(saverWindow, WM_KEYDOWN, 'A', 0);
  EXPECT_TRUE(IsWindow(saverWindow));  // the close is posted, not sent
  EXPECT_EQ(closeInProgress, 1);
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(QuitPosted());
}

TEST_F(InputWatch, KeysAndButtonsClose) {
  const struct {
    const char* name;
    void (*input)();
  } cases[] = {
      {"a key", [] { platform::headless::PressKey('A'); }},
      {"F1", [] { platform::headless::PressKey(VK_F1); }},
      {"a system key", [] { platform::headless::PressKey(VK_MENU); }},
      {"the left button", [] { platform::headless::Click(Button::kLeft, 50, 50); }},
      {"the right button", [] { platform::headless::Click(Button::kRight, 50, 50); }},
      {"the middle button", [] { platform::headless::Click(Button::kMiddle, 50, 50); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.input();
    EXPECT_TRUE(Closed());
    Reopen();
  }
}

TEST_F(InputWatch, LosingTheActivationIsAMouseCheck) {
  for (UINT message : {WM_ACTIVATE, WM_ACTIVATEAPP}) {
    SCOPED_TRACE(message);
    mouseAnchorSet = 0;
    SetCursorPos(kAnchorX, kAnchorY);
    Settle();
    mouseAnchorSet = 0;
    SendMessage(saverWindow, message, 0, 0);  // takes the anchor
    EXPECT_EQ(mouseAnchorSet, 1);
    SendMessage(saverWindow, message, 1, 0);  // gaining it is nothing
    SendMessage(saverWindow, message, 0, 0);  // the cursor has not moved
    EXPECT_FALSE(Closed());
  }
  mouseAnchor = {kAnchorX + 3, kAnchorY + 1};  // the cursor moved by 4 meanwhile
  SendMessage(saverWindow, WM_ACTIVATEAPP, 0, 0);
  EXPECT_TRUE(Closed());
}

TEST_F(InputWatch, SystemCommandsToCloseOrStartASaverAreSwallowed) {
  for (WPARAM command : {SC_CLOSE, SC_SCREENSAVE, SC_CLOSE | 2}) {
    EXPECT_EQ(SendMessage(saverWindow, WM_SYSCOMMAND, command, 0), 0);
    EXPECT_FALSE(Closed());
  }
  EXPECT_EQ(closeInProgress, 0);
}

TEST_F(InputWatch, DeactivationIsRefusedUnlessACloseRuns) {
  EXPECT_EQ(SendMessage(saverWindow, WM_NCACTIVATE, 0, 0), 0);
  closeInProgress = 1;
  EXPECT_NE(SendMessage(saverWindow, WM_NCACTIVATE, 0, 0), 0);
}

TEST_F(InputWatch, TheCursorIsHidden) {
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  SendMessage(saverWindow, WM_SETCURSOR, reinterpret_cast<WPARAM>(saverWindow),
              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(platform::headless::Cursor(), platform::PointerShape::kNone);
}

TEST_F(InputWatch, AButtonNudgesTheCursorUpAndRightOrUpAndLeftInTheCorner) {
  const struct {
    POINT pressed, after;
  } cases[] = {
      {{200, 200}, {201, 199}},
      {{shell_test::kScreenWidth - 1, shell_test::kScreenHeight - 1},
       {shell_test::kScreenWidth - 2, shell_test::kScreenHeight - 2}},
      {{shell_test::kScreenWidth - 1, 200}, {shell_test::kScreenWidth - 1, 199}},  // only right is blocked
  };
  for (const auto& c : cases) {
    closeInProgress = 1;  // keeps the window for the next case; the nudge comes first anyway
    platform::headless::ButtonDown(Button::kLeft, c.pressed.x, c.pressed.y);
    Settle();
    POINT now{};
    GetCursorPos(&now);
    EXPECT_EQ(now.x, c.after.x);
    EXPECT_EQ(now.y, c.after.y);
    platform::headless::ButtonUp(Button::kLeft, c.pressed.x, c.pressed.y);
  }
}

TEST_F(InputWatch, InputDuringACloseIsIgnoredAndNotPassedOn) {
  TakeAnchor();
  closeInProgress = 1;
  EXPECT_EQ(SendMessage(saverWindow, WM_KEYDOWN, 'A', 0), 0);
  MoveMouse(kAnchorX + 50, kAnchorY + 50);
  platform::headless::Click(Button::kLeft, 10, 10);
  EXPECT_FALSE(Closed());
}

// Get-password stand-ins: each ends at once with its answer and counts how often it ran.
int dialogsRun = 0;
int answer = 0;
BOOL CALLBACK AnsweringDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  ++dialogsRun;
  // Input that arrives while the dialog is up starts no second one.
  SendMessage(saverWindow, WM_KEYDOWN, 'B', 0);
  EndDialog(dialog, answer);
  return TRUE;
}

TEST_F(InputWatch, WithoutProtectionNoPasswordIsAsked) {
  getPasswordDialogProc = AnsweringDialog;
  dialogsRun = 0;
  answer = 0;
  SendMessage(saverWindow, WM_KEYDOWN, 'A', 0);  // protection off: no dialog
  EXPECT_EQ(dialogsRun, 0);
  EXPECT_TRUE(Closed());
}

TEST_F(InputWatch, AWrongPasswordKeepsTheSaverAndAMouseAttemptTakesAFreshAnchor) {
  Protect();
  getPasswordDialogProc = AnsweringDialog;
  dialogsRun = 0;
  answer = 0;
  TakeAnchor();
  MoveMouse(kAnchorX + 10, kAnchorY);
  EXPECT_FALSE(Closed());
  EXPECT_EQ(dialogsRun, 1);
  EXPECT_EQ(closeInProgress, 0);
  EXPECT_EQ(GetFocus(), saverWindow);
  EXPECT_EQ(mouseAnchorSet, 0);
  MoveMouse(kAnchorX + 30, kAnchorY);  // only the new anchor
  Settle();
  EXPECT_EQ(dialogsRun, 1);

  SendMessage(saverWindow, WM_KEYDOWN, 'A', 0);  // a key attempt keeps the anchor
  EXPECT_EQ(dialogsRun, 2);
  EXPECT_EQ(mouseAnchorSet, 1);
  EXPECT_FALSE(Closed());

  answer = 1;
  SendMessage(saverWindow, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(dialogsRun, 3);
  EXPECT_TRUE(Closed());
}

// A failed read (too many open files, a file made unreadable) is no answer to whether the
// saver is protected: it then asks for the password.
TEST_F(InputWatch, AProfileThatCannotBeReadCountsAsProtected) {
  getPasswordDialogProc = AnsweringDialog;
  dialogsRun = 0;
  answer = 0;
  ASSERT_EQ(::mkfifo((config.path() + "/control.ini").c_str(), 0600), 0);
  SendMessage(saverWindow, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(dialogsRun, 1);
  EXPECT_FALSE(Closed());
}

TEST_F(InputWatch, ProtectionWithoutAGetPasswordDialogKeepsTheScreenLocked) {
  Protect();
  getPasswordDialogProc = nullptr;
  EXPECT_EQ(askPasswordToClose(saverWindow), 0);
  SendMessage(saverWindow, WM_KEYDOWN, 'A', 0);
  EXPECT_FALSE(Closed());
}

TEST_F(InputWatch, AGetPasswordDialogThatCannotBeShownKeepsTheScreenLocked) {
  Protect();
  getPasswordDialogProc = AnsweringDialog;
  dialogsRun = 0;
  answer = 1;
  static const platform::ResourceEntry kNoDialogs[] = {{{"WAVE", 0}, {"NOTHING", 0}, nullptr, 0}};
  HINSTANCE empty = platform::RegisterModule({kNoDialogs, 1});
  SetWindowWord(saverWindow, GWW_HINSTANCE, reinterpret_cast<LONG_PTR>(empty));
  EXPECT_EQ(askPasswordToClose(saverWindow), 0);
  EXPECT_EQ(dialogsRun, 0);
  platform::UnregisterModule(empty);
}

TEST_F(InputWatch, TheWindowedSceneClosesOnEscapeOrQOnly) {
  SetWindowLong(saverWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SceneDefaultProc(SceneMode::kWindow)));
  MoveMouse(kAnchorX, kAnchorY);
  MoveMouse(kAnchorX + 40, kAnchorY + 40);
  platform::headless::Click(Button::kLeft, 10, 10);
  platform::headless::PressKey('A');
  EXPECT_EQ(SendMessage(saverWindow, WM_NCACTIVATE, 0, 0), TRUE);
  EXPECT_FALSE(Closed());
  for (UINT key : {VK_ESCAPE, UINT{'Q'}}) {
    platform::headless::PressKey(key);
    EXPECT_TRUE(Closed());
    Reopen();
  }
}

}  // namespace
