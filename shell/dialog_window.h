// Configuration mode shows its dialogs in an ordinary window that is exactly the first one.
#pragma once

namespace shell {

// About the configuration dialog's size, so that the fit hardly changes the window.
inline constexpr int kDialogWindowWidth = 404;
inline constexpr int kDialogWindowHeight = 449;

// Fits the window to the dialog once it is open, before its first frame is shown.
void FitWindowToDialogOnceOpen();

}  // namespace shell
