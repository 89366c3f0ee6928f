#include "shell/dialog_window.h"

#include "platform/backend/backend.h"
#include "platform/windows.h"

namespace shell {

namespace {

// Under a window manager the window's own frame carries the caption, so the dialog's client
// area alone fills it (its caption and border lie off the screen); without one the dialog
// keeps its own caption and frame. Timers come before paint in the queue, so the fit happens
// before the first frame is shown.
void CALLBACK FitScreenToDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = GetActiveWindow();
  if (dialog == nullptr) return;  // not open yet
  KillTimer(nullptr, id);
  RECT frame;
  GetWindowRect(dialog, &frame);
  RECT client;
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  if (platform::CurrentBackend().WindowsManaged()) {
    MoveWindow(dialog, frame.left - origin.x, frame.top - origin.y, frame.right - frame.left,
               frame.bottom - frame.top, TRUE);
    platform::ResizeScreen(client.right, client.bottom);
  } else {
    MoveWindow(dialog, 0, 0, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    platform::ResizeScreen(frame.right - frame.left, frame.bottom - frame.top);
  }
}

}  // namespace

void FitWindowToDialogOnceOpen() {
  SetTimer(nullptr, 0, 1, FitScreenToDialog);
}

}  // namespace shell
