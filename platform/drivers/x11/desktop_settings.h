// What the desktop around the program is like: its window manager and its text resolution.
// Each is asked on a connection of its own.
#pragma once

namespace platform::x11 {

// Whether a window manager runs on the X display: one that follows the ICCCM owns the WM_S<n>
// selection of its screen, one that follows the EWMH names its check window on the root.
// True when the display cannot be reached (windows then behave as one expects them to).
bool WindowManagerRunning();

// The desktop's resolution for text, in dots per inch: `Xft.dpi` in the X resources, else
// 96 times $GDK_SCALE, else 96.
int DesktopDotsPerInch();

}  // namespace platform::x11
