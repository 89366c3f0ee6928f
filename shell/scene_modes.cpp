/*
 * Picks the procedure that gets the scene window's default messages: plain window handling, the
 * daemon's, or the saver's own for the remaining mode.
 */
#include "shell/scene_modes.h"

#include "shell/daemon_mode.h"
#include "shell/input_watch.h"

namespace {

// The scene in an ordinary window: no input watch and no password; the cursor stays visible.
LRESULT WindowedSceneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_SETCURSOR:
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
      // TRUE ends the handling here; DefWindowProc could otherwise set another cursor.
      return TRUE;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == 'Q') {
        // Posted, so the window closes the usual way: DefWindowProc destroys it and WM_DESTROY
        // ends the message loop.
        PostMessage(window, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

WNDPROC SceneDefaultProc(SceneMode mode) {
  switch (mode) {
    case SceneMode::kWindow:
      return WindowedSceneProc;
    case SceneMode::kDaemon:
      return DaemonSceneProc;
    case SceneMode::kSaver:
      break;
  }
  return SaverDefaultProc;
}
