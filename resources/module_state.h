// Module-wide values that start-up sets and the saver window, the dialogs and the input
// watch read.
#pragma once

#include "platform/windows.h"

inline constexpr int kOwnSectionCapacity = 40;

extern HINSTANCE moduleInstance;              // the running module: every resource is loaded from it
extern char ownSection[kOwnSectionCapacity];  // the saver's own profile section (string 1007)
extern UINT helpMessage;                      // the registered help message; 0 when none
extern HWND saverWindow;                      // the saver window; null when none
