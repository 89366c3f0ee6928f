#include "platform/drivers/x11/foreign_window.h"

#include <X11/Xlib.h>

namespace platform::x11 {
namespace {

// Set by the error handler while LookUpWindow asks; Xlib's handler has no user data.
bool windowMissing = false;

int OnLookupError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow) windowMissing = true;
  return 0;
}

}  // namespace

WindowLookup LookUpWindow(unsigned long xid) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return WindowLookup::kNoDisplay;
  windowMissing = false;
  XErrorHandler previous = XSetErrorHandler(OnLookupError);
  XWindowAttributes attributes;
  const bool found = XGetWindowAttributes(display, xid, &attributes) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return found && !windowMissing ? WindowLookup::kExists : WindowLookup::kMissing;
}

}  // namespace platform::x11
