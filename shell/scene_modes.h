// The ways the program shows the scene, each with the saver window's default procedure that
// start-up hands the scene.
#pragma once

#include "platform/windows.h"

enum class SceneMode {
  kSaver,   // full screen: input ends it, after the password when protection is on
  kWindow,  // an ordinary window: Escape, Q or its close button end it; no password
  kDaemon,  // a window of a screen-saver daemon, which keeps the input to itself
};

WNDPROC SceneDefaultProc(SceneMode mode);
