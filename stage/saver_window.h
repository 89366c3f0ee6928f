// The full-screen saver window's procedure and the life of the scene on it: the scene starts
// when the window is created and is torn down when it is destroyed.
#pragma once

#include "platform/windows.h"

class Stage;

// The one stage of the module.
extern Stage saverStage;

// Runs when the window is asked to close, while the scene still shows (the --screenshot option).
extern void (*onSceneEnd)();

LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
