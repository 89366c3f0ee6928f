// The saver window's default procedure: user input ends the saver (after the password, when
// protection is on), the cursor stays hidden, the window keeps the activation, and the system
// commands that would close it or start another saver are swallowed.
#pragma once

#include "platform/windows.h"

extern WORD mouseAnchorSet;   // a reference position for the mouse has been taken
extern POINT mouseAnchor;     // screen position at the first mouse message since it was cleared
extern WORD closeInProgress;  // a close attempt runs or the close is decided: input is ignored

// Moves of more than this many pixels (horizontal plus vertical) from the anchor close.
inline constexpr int kMouseThreshold = 3;
inline constexpr int kGetPasswordDialog = 2001;

LRESULT CALLBACK SaverDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ends the saver for the program's own reasons (a signal, the end of a timed or recorded run)
// without asking; nothing while there is no saver window.
void EndSaver();
// Whether closing the saver asks for the password.
bool PasswordProtected();
// 1 when the saver may close, 0 when it must stay.
BOOL askPasswordToClose(HWND window);

// The get-password dialog's procedure (tests put their own in). While it is null a protected
// saver cannot be closed, and the trace records each attempt.
extern DLGPROC getPasswordDialogProc;
