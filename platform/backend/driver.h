// The driver interface: what a device behind the window system provides. A driver owns the
// clock, the wait for input, the source of input, the pointer, the screen and the place where
// the composed screen is shown. It reports to the window system only through the host
// interface (platform/backend/host.h); the window system above never asks which driver runs.
// Drivers are rows of one table (platform/backend/driver_table.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/wintypes.h"

namespace platform {

namespace sound {
class OutputDevice;
}

enum class PointerShape { kNone, kArrow, kWait };

// Rows of 0x00RRGGBB, `width` pixels apart.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool Empty() const { return pixels.empty(); }
};

// What a driver is asked to show on.
struct DriverTarget {
  bool window = false;  // an ordinary window instead of full screen
  int width = 0;        // 0: the display's size (full screen), the driver's default (window)
  int height = 0;
  std::string windowId;  // draw into this X window, decimal or 0x-hex
  bool root = false;     // draw into $XSCREENSAVER_WINDOW, else the root window
  // Full screen or in a daemon's window: read what the screen shows before covering it (a
  // scene drawn over the desktop needs it; the picture is as large as the screen).
  bool desktop = true;
  // Full screen: a password guards the close, so the screen should be a lock where the
  // display server allows one.
  bool protect = false;
  DWORD clockStart = 0;  // a virtual clock's first value

  // Drawing into a window that another program owns.
  bool Foreign() const { return root || !windowId.empty(); }
};

// Parses an X window id, decimal or 0x-hex (DriverTarget::windowId); false for anything else.
bool ParseWindowId(const std::string& text, unsigned long* id);

// Why a driver could not start.
enum class BackendFailure {
  kNoDisplay,      // nothing to show on: no display, or it refused the window
  kForeignWindow,  // the window to draw into is no window id or does not exist
};

class Driver {
 public:
  virtual ~Driver() = default;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // Milliseconds, wrapping at 32 bits.
  virtual DWORD Now() = 0;
  // Hands pending input to the window system (platform/backend/input.h) without waiting.
  virtual void Poll() = 0;
  // Waits until input arrives or `timeoutMs` has passed (kForever: no limit), then polls.
  // Returns false when nothing can ever arrive (the headless driver with no timer).
  static constexpr DWORD kForever = 0xFFFFFFFF;
  virtual bool Wait(DWORD timeoutMs) = 0;
  // Whether Wait also wakes for the descriptors of platform/backend/readable.h and marks the
  // readable ones; the message loop otherwise asks about them itself after every wait.
  virtual bool WaitsOnDescriptors() const { return false; }
  // False when nobody looks at the screen: the window system then composes it only on demand.
  virtual bool ShowsFrames() const = 0;
  // Shows the given rectangles of the composed screen.
  virtual void Present(const Surface& screen, std::span<const RECT> rects) = 0;
  // Memory of the driver's own that the screen may be composed in directly (rows of
  // 0x00RRGGBB, `*pitch` pixels apart, the screen's size), which saves a copy of every
  // presented pixel; null where there is none. It stays valid until the driver reports a
  // screen change (host::ScreenChanged) or is replaced.
  virtual std::uint32_t* ScreenStore(int* /*pitch*/) { return nullptr; }
  virtual void SetPointerShape(PointerShape shape) = 0;
  // Moves the pointer; the driver reports the move back as input, as a real pointer would.
  virtual void WarpCursor(int x, int y) = 0;
  // Gives the screen a new size where the driver can (the headless screen, an ordinary
  // window); false for full screen and foreign windows.
  virtual bool ResizeScreen(int width, int height) = 0;
  // Where sounds go while this driver runs.
  virtual sound::OutputDevice& SoundOutput() = 0;
  // Called once the driver is the current one: it may report where the pointer is.
  virtual void Started() {}
  // What the screen showed before the program covered it, from the screen's top left corner:
  // the window system shows it where no window lies, so a new window starts over it. Empty
  // where no picture of it could be had: the desktop is then black.
  virtual const Picture& Desktop() const {
    static const Picture kNone;
    return kNone;
  }
  // The desktop's resolution for text, in dots per inch; 0 keeps the classic one, so that
  // pictures of text are the same everywhere.
  virtual int DotsPerInch() const { return 0; }
  // Whether something on the desktop frames and places top-level windows (a window manager,
  // a compositor): a window then stays where the desktop put it.
  virtual bool WindowsManaged() const { return true; }
  // The monitors' rectangles on the full screen where it spans several, each to show a scene of
  // its own; empty where the screen is one (a window, a daemon's window, one monitor).
  virtual std::vector<RECT> Monitors() const { return {}; }
  // Drawing into a window another program owns: whether that window has gone away.
  virtual bool TargetGone() const { return false; }
  // The saver may close: a lock the driver holds on the session is let go of as it shuts
  // down. Without this call a lock outlives the program, as a lock should when the program
  // dies or is ended from outside.
  virtual void ReleaseLock() {}
};

}  // namespace platform
