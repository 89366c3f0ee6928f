// The full-screen saver window's procedure and the life of the scene on it: the scene starts
// when the window is created and is torn down when it is destroyed.
#pragma once

#include "platform/windows.h"

class Stage;

// The one stage of the module.
extern Stage saverStage;

// What the mode the program runs in hands the scene at start-up: the saver window's default
// procedure, which watches the input (DefWindowProc until one is set), and what runs when the
// window is asked to close, while the scene still shows (null: nothing).
void SetSceneHooks(WNDPROC defaultProc, void (*sceneEnd)());

LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
