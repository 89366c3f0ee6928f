// Links between the window system's modules.
#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "platform/window/window_system.h"

namespace platform::window {

// compositor.cpp: the screen composed from the top-level windows' stores.
void MarkScreenDirty(const RECT& screenRect);
Surface& ComposedScreen();  // brought up to date first
// A top-level window created over the whole screen, to be shown while no other window is,
// starts with the screen's memory as its store: that holds what the screen shows, as a new
// store must, and is the store it shares once shown, so the screen-sized store of its own and
// the copies into it and out of it are saved. Before it is shown its first drawing, or any
// composing of the screen, gives it a store of its own. False, and nothing done, otherwise.
bool StartSharing(Window* w);
// A window drew into the store of `top`, a hidden top-level window.
void HiddenWindowDrew(const Window* top);
void PresentFrame();   // composes what changed and hands it to the backend
void ScreenChanged();  // the backend's screen has a new size or a new store
void ReleaseScreen();  // before the backend goes: the screen may live in its memory

// painting.cpp
void InvalidateWindowArea(Window* w, const RECT& clientArea, bool erase);
void ForgetSurfaces(HWND hwnd);   // the window is going away
void RefreshSurfaces(HWND hwnd);  // the window's geometry or store changed
Window* NextWindowToPaint(HWND filter);
void PaintFrame(Window* w);  // sends WM_NCPAINT when the window has a frame

// nonclient.cpp
void DrawDefaultFrame(Window* w);

// focus.cpp
void ActivationOnShow(Window* w);
void FocusOnDestroy(Window* w);  // before the window is freed
void InputOnDestroy(Window* w);
void AppActivationChanged(bool active);

// timers.cpp
void KillWindowTimers(HWND hwnd);
bool NextTimerMessage(HWND filter, UINT min, UINT max, bool remove, MSG* msg);
void TimerDispatched(HWND hwnd, UINT_PTR id);
DWORD MillisecondsToNextTimer();  // Driver::kForever when there is none

// message_queue.cpp
void RemoveWindowMessages(HWND hwnd);
void PostInput(const MSG& msg);
// Keyboard input (msg.hwnd null) goes to the window that has the focus when the message is
// taken, as keys typed ahead after a Tab reach the next control; a character goes where the
// key press it belongs to (PRESS, counted from 1; 0 for none) went.
void PostKeyboardInput(const MSG& msg, std::uint32_t press);

// input.cpp
POINT CursorPosition();
// Addresses keyboard input to the focus window (keys to the active window, as system keys,
// when nothing has the focus); false when no enabled window takes it.
bool AddressKeyboardInput(MSG* msg);
bool CursorPositionKnown();  // false until the backend reports the pointer (platform::input::PointerUnknown)

// cursor.cpp
void ApplyCursor();

}  // namespace platform::window
