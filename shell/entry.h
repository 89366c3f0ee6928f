// The module's entry: the help-key hook, the run mode chosen by the command line, the
// full-screen saver window with its message loop, and the configuration dialog.
#pragma once

#include "platform/windows.h"

enum class RunMode {
  kSaver,           // "/s", "-s" or "s"
  kConfigureOwned,  // "/c", "-c" or "c": the dialog owned by the active window
  kConfigure,       // anything else: the dialog without an owner
};
// The whole command line against the six switches, without regard to case.
RunMode RunModeOf(LPCSTR commandLine);

// The program's entry as the system calls it; returns the exit code.
int SaverMain(HINSTANCE instance, HINSTANCE previous, LPCSTR commandLine, int show);

// 1 when the saver window exists, 0 when another instance runs or it could not be made.
BOOL startSaverWindow(HINSTANCE instance, HINSTANCE previous);
// 1 when the dialog was run (OK or Cancel), 0 when it could not be started.
BOOL runConfigurationDialog(HINSTANCE instance, BOOL ownedByActiveWindow);

// F1 in a dialog of the module goes to the dialog window as the help message, and no further.
LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);

inline constexpr const char* kSaverClassName = "WindowsScreenSaverClass";
inline constexpr int kConfigurationDialog = 2003;
inline constexpr int kSaverIcon = 100;

// The configuration dialog's procedure; tests put their own in.
extern DLGPROC configureDialogProc;
