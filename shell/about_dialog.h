// The About box: the saver's name, its version, the copyright line and the contact lines.
#pragma once

#include "platform/windows.h"

inline constexpr int kAboutDialog = 200;
inline constexpr int kVersionLabel = 900;

// Ends with 1 on any command: OK, Enter or Escape.
BOOL CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
