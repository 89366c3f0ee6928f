// What a backend reports to the window system. Coordinates are screen pixels. The window
// system turns each event into the Windows messages of the window it concerns.
#pragma once

#include "platform/wintypes.h"

namespace platform::input {

struct Key {
  UINT virtualKey = 0;
  UINT scanCode = 0;  // PC set-1 scan code
  bool extended = false;
  bool down = true;
  bool repeat = false;
};

enum class Button { kLeft, kRight, kMiddle };

void KeyEvent(const Key& key);
// A character typed, already in code page 1252.
void CharEvent(BYTE character);
void MouseMove(int x, int y);
// Where the pointer is, without a message: at start-up, or when the program moved it.
void SetPointerPosition(int x, int y);
// The backend cannot know where the pointer is until it reports a move (a Wayland compositor
// tells a program only once the pointer enters its window): until then a window appearing
// gets no move of its own.
void PointerUnknown();
void MouseButton(Button button, bool down, int x, int y, int clicks);
// The program's windows gained or lost the keyboard focus of the desktop.
void AppActivation(bool active);
// The user asked the program's window to close (through the window manager or the desktop).
void CloseRequest();
// The screen changed size (a foreign window was resized).
void ScreenResized();

}  // namespace platform::input
