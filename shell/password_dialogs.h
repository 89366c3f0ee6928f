// The password dialogs: change password (from the configuration dialog), get password (before
// a protected saver closes) and the incorrect-password box shown after a wrong one.
#pragma once

#include "platform/windows.h"
#include "shell/password_store.h"

inline constexpr int kChangePasswordDialog = 2000;
inline constexpr int kInvalidPasswordDialog = 2002;

// Controls of the password dialogs.
inline constexpr int kOldPasswordLabel = 100;
inline constexpr int kNewPasswordLabel = 101;
inline constexpr int kRetypeLabel = 102;
inline constexpr int kOldPasswordEdit = 104;
inline constexpr int kNewPasswordEdit = 105;
inline constexpr int kRetypeEdit = 106;
inline constexpr int kPasswordEdit = 107;
inline constexpr int kDialogIcon = 108;
inline constexpr int kHelpButton = 109;
inline constexpr int kPasswordMessage = 110;  // the get-password dialog's message
// The get-password dialog's message while it waits after wrong passwords ("%u" the seconds).
inline constexpr int kWrongPasswordsWaitText = 1010;
inline constexpr DWORD kHelpContext = 9000;

extern char storedPassword[kStoredPasswordCapacity];  // read when the change dialog opens
extern WORD helpOpened;                               // the last help request of the change dialog succeeded
extern WORD invalidBoxUp;      // the incorrect-password box is up over the get-password dialog
extern WORD invalidBoxEnding;  // the incorrect-password box is being closed

// After the third wrong password in a row the get-password dialog takes none for a while,
// doubling from 2 s with each further wrong one up to 30 s: the delay in milliseconds after
// `wrongInARow` wrong passwords. The count holds for as long as the program runs, over every
// opening of the dialog; the right password ends the saver.
DWORD WrongPasswordDelay(unsigned wrongInARow);
// Forgets the wrong passwords typed so far, as for a saver that starts.
void ForgetWrongPasswords();

// Ends with 1 when the new password was stored, 0 when cancelled.
BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Ends with 1 when the typed password is the stored one, 0 otherwise.
BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Ends with 1.
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
