/*
 * Finds out whether a window manager is running and what text resolution the desktop wants. For
 * the resolution the first usable answer wins, and a malformed or out-of-range setting counts as
 * absent, so the search falls through to the next source and ends at 96.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/drivers/x11/desktop_settings.h"

namespace platform::x11 {

namespace {

constexpr int kBaseDotsPerInch = 96;
constexpr int kMaxDotsPerInch = 96 * 8;  // beyond any screen: a setting past it is a typing error

// A resolution given as text ("192", "144.5"); 0 when it is none.
int ParseDotsPerInch(const char* text) {
  if (text == nullptr) return 0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Text after the number is ignored; "144.5" rounds to 145, and 768 is the highest value
  // accepted.
  if (end == text || !std::isfinite(value) || value < 1 || value > kMaxDotsPerInch) return 0;
  return static_cast<int>(std::lround(value));
}

// Xft.dpi from the resources the desktop loaded into the X server (xrdb).
int XftDotsPerInch() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  int dpi = 0;
  if (const char* resources = XResourceManagerString(display); resources != nullptr) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources); database != nullptr) {
      char* type = nullptr;
      XrmValue value{};
      // The value points into the database's memory, so it is parsed before the database is
      // destroyed.
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        dpi = ParseDotsPerInch(value.addr);
      XrmDestroyDatabase(database);
    }
  }
  XCloseDisplay(display);
  return dpi;
}

}  // namespace

bool WindowManagerRunning() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return true;
  std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
  bool running = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
  // With True the atom is looked up but not created; None means that no client has named it, so
  // there is no property to read.
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (!running && check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success) {
      // A missing property also returns Success, with type None, so the type decides.
      running = type == XA_WINDOW && count == 1;
    }
    if (data != nullptr) XFree(data);
  }
  XCloseDisplay(display);
  return running;
}

int DesktopDotsPerInch() {
  if (const int xft = XftDotsPerInch(); xft > 0) return xft;
  if (const char* scale = std::getenv("GDK_SCALE"); scale != nullptr) {
    char* end = nullptr;
    const long factor = std::strtol(scale, &end, 10);
    // Whole factors from 1 to 8 only: "2" gives 192, while "1.5" leaves ".5" unread and is passed
    // over.
    if (end != scale && *end == '\0' && factor >= 1 && factor <= kMaxDotsPerInch / kBaseDotsPerInch)
      return static_cast<int>(factor) * kBaseDotsPerInch;
  }
  return kBaseDotsPerInch;
}

}  // namespace platform::x11
