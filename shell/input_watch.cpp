#include "shell/input_watch.h"

#include <cstdlib>

#include "diagnostics/trace.h"
#include "platform/backend/backend.h"
#include "resources/module_state.h"
#include "settings/shell_strings.h"
#include "shell/password_dialogs.h"

WORD mouseAnchorSet = 0;
POINT mouseAnchor = {0, 0};
WORD closeInProgress = 0;
DLGPROC getPasswordDialogProc = DLGGETPASSWORD;

namespace {

enum class Input { kOther, kMouseMove };

// Asks for the password when protection is on and closes the saver when it may close.
void TryToClose(HWND window, Input input) {
  closeInProgress = 1;
  if (askPasswordToClose(saverWindow) != 0) {
    platform::ReleaseScreenLock();
    Trace("close");
    PostMessage(window, WM_CLOSE, 0, 0);
  } else {
    Trace("close-refused");
    closeInProgress = 0;
    SetFocus(window);
    if (input == Input::kMouseMove) mouseAnchorSet = 0;
  }
}

LRESULT CloseAttempt(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Input input) {
  if (closeInProgress != 0) return 0;
  TryToClose(window, input);
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT MouseCheck(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Input input) {
  POINT now{};
  GetCursorPos(&now);
  if (mouseAnchorSet == 0) {
    mouseAnchor = now;
    mouseAnchorSet = 1;
    Trace("anchor", {{"x", now.x}, {"y", now.y}});
    return DefWindowProc(window, message, wParam, lParam);
  }
  const int moved = std::abs(now.x - mouseAnchor.x) + std::abs(now.y - mouseAnchor.y);
  if (moved > kMouseThreshold) return CloseAttempt(window, message, wParam, lParam, input);
  return DefWindowProc(window, message, wParam, lParam);
}

// Moves the cursor one pixel up and to the right of where the button was pressed, or up and
// to the left when it cannot move right or down (the bottom-right corner).
void NudgeCursor() {
  POINT pressed{};
  GetCursorPos(&pressed);
  SetCursorPos(pressed.x + 1, pressed.y + 1);
  POINT moved{};
  GetCursorPos(&moved);
  const bool cornered = moved.x != pressed.x + 1 && moved.y != pressed.y + 1;
  SetCursorPos(cornered ? pressed.x - 1 : pressed.x + 1, pressed.y - 1);
}

}  // namespace

LRESULT CALLBACK SaverDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_CLOSE:
      // A close that the saver did not decide comes from the window system (a window
      // manager's close, another client's request): an attempt like any input.
      if (closeInProgress == 0) {
        TryToClose(window, Input::kOther);
        return 0;
      }
      break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
      // Losing the activation counts as a mouse move: something took the screen.
      if (LOWORD(wParam) == 0) return MouseCheck(window, message, wParam, lParam, Input::kOther);
      break;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      break;
    case WM_NCACTIVATE:
      if (wParam == 0 && closeInProgress == 0) return 0;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return CloseAttempt(window, message, wParam, lParam, Input::kOther);
    case WM_SYSCOMMAND:
      // The low four bits of the command are the system's own.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_CLOSE) return 0;
      break;
    case WM_MOUSEMOVE:
      return MouseCheck(window, message, wParam, lParam, Input::kMouseMove);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      NudgeCursor();
      return CloseAttempt(window, message, wParam, lParam, Input::kOther);
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void EndSaver() {
  if (saverWindow == nullptr) return;
  closeInProgress = 1;
  PostMessage(saverWindow, WM_CLOSE, 0, 0);
}

bool PasswordProtected() {
  // A profile that could not be read leaves it in doubt: the saver then counts as protected.
  return GetPrivateProfileInt(ownSection, pwProtectedKey, 0, profileFile) != 0 ||
         *platform::LastProfileError() != 0;
}

BOOL askPasswordToClose(HWND window) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowWord(window, GWW_HINSTANCE));
  if (!PasswordProtected()) return 1;
  if (getPasswordDialogProc == nullptr) {
    // Without a dialog to ask with, the screen stays locked.
    Trace("password-dialog-missing");
    return 0;
  }
  DLGPROC dialog = MakeProcInstance(getPasswordDialogProc, instance);
  if (dialog == nullptr) return 0;
  const auto result = DialogBox(instance, MAKEINTRESOURCE(kGetPasswordDialog), window, dialog);
  FreeProcInstance(dialog);
  // A dialog that could not be shown (-1) does not unlock the screen.
  return result == 1 ? 1 : 0;
}
