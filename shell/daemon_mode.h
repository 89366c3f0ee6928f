// Running under a screen-saver daemon. The daemon hands the saver a window to draw on and
// keeps the keyboard, the pointer, the locking and the passwords to itself; it ends the saver
// with a signal. These are the pieces of the saver that differ there.
#pragma once

#include "platform/windows.h"

// The saver window's default procedure under a daemon: input never closes the scene, no
// password is asked, and the pointer keeps the shape the daemon gave it.
LRESULT DaemonSceneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// While one exists, SIGTERM, SIGINT and SIGHUP close the saver window through the message
// loop: the handler only writes the signal's number into a pipe, which wakes the message
// loop, and the loop reads it and posts the close message, so the scene's teardown (sound stopped
// included) runs as after any other close. When the loop has not ended the scene two seconds
// after the signal (it is busy assembling or stepping a huge cast), the signal ends the
// process itself. Create it once the backend runs; the handlers that were in place come back
// when it is destroyed.
class SignalWatch {
 public:
  SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  ~SignalWatch();

  // The signal that asked the saver to end, 0 while none came.
  static int Received();
};
