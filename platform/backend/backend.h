// The boundary between the window system and the outside world. A backend owns the clock,
// the place where the composed screen is shown and the source of input; the window system
// above it never asks which backend runs.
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

class Backend {
 public:
  virtual ~Backend() = default;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // Milliseconds, wrapping at 32 bits.
  virtual DWORD Now() = 0;
  // Hands pending input to the window system (platform/backend/input.h) without waiting.
  virtual void Poll() = 0;
  // Waits until input arrives or `timeoutMs` has passed (kForever: no limit), then polls.
  // Returns false when nothing can ever arrive (the headless backend with no timer).
  static constexpr DWORD kForever = 0xFFFFFFFF;
  virtual bool Wait(DWORD timeoutMs) = 0;
  // Whether Wait also wakes for the descriptors of platform/backend/readable.h and marks the
  // readable ones; the message loop otherwise asks about them itself after every wait.
  virtual bool WaitsOnDescriptors() const { return false; }
  // False when nobody looks at the screen: the window system then composes it only on demand.
  virtual bool ShowsFrames() const = 0;
  // Shows the given rectangles of the composed screen.
  virtual void Present(const Surface& screen, std::span<const RECT> rects) = 0;
  // Memory of the backend's own that the screen may be composed in directly (rows of
  // 0x00RRGGBB, `*pitch` pixels apart, the screen's size), which saves a copy of every
  // presented pixel; null where there is none. It stays valid until the backend reports a
  // screen change or is replaced.
  virtual std::uint32_t* ScreenStore(int* /*pitch*/) { return nullptr; }
  virtual void SetPointerShape(PointerShape shape) = 0;
  // Moves the pointer; the backend reports the move back as input, as a real pointer would.
  virtual void WarpCursor(int x, int y) = 0;
  // Gives the screen a new size where the backend can (the headless screen, an ordinary
  // window); false for full screen and foreign windows.
  virtual bool ResizeScreen(int width, int height) = 0;
  // Where sounds go while this backend runs.
  virtual sound::OutputDevice& SoundOutput() = 0;
  // Called once the backend is the current one: it may report where the pointer is.
  virtual void Started() {}
  // What the screen showed before the program covered it, from the screen's top left corner:
  // the window system shows it where no window lies, so a new window starts over it. Empty
  // where no picture of it could be had: the desktop is then black.
  virtual const Picture& Desktop() const {
    static const Picture kNone;
    return kNone;
  }
  // The saver may close: a lock the backend holds on the session is let go of as it shuts
  // down. Without this call a lock outlives the program, as a lock should when the program
  // dies or is ended from outside.
  virtual void ReleaseLock() {}
};

struct BackendOptions {
  bool headless = false;
  bool window = false;   // an ordinary window instead of full screen
  int width = 0;         // 0: the display's size (full screen), 800 x 600 (window),
  int height = 0;        // 640 x 480 (headless)
  std::string windowId;  // draw into this X window, decimal or 0x-hex
  bool root = false;     // draw into $XSCREENSAVER_WINDOW, else the root window
  // Full screen or in a daemon's window: read what the screen shows before covering it (a
  // scene drawn over the desktop needs it; the picture is as large as the screen).
  bool desktop = true;
  // Full screen: a password guards the close, so the screen should be a lock where the
  // display server allows one.
  bool protect = false;
  DWORD clockStart = 0;  // headless: the virtual clock's first value
};

// Why a backend could not start.
enum class BackendFailure {
  kNoDisplay,      // nothing to show on: no display, or it refused the window
  kForeignWindow,  // the window to draw into is no window id or does not exist
};

// Replaces the running backend. False, with the reason in `error` and its kind in `failure`
// (when given), when it cannot start; the previous backend then stays.
bool InitBackend(const BackendOptions& options, std::string* error, BackendFailure* failure = nullptr);
// The running backend; a headless one of 640 x 480 when none was started.
Backend& CurrentBackend();
void ShutdownBackend();
// The password was given (or none guards the close): see Backend::ReleaseLock.
void ReleaseScreenLock();

// Sizes the screen to `width` x `height` (a configuration dialog's own window); false when
// the backend's screen cannot change size.
bool ResizeScreen(int width, int height);

// Reads one backend option at args[*index] and its value: --headless, --window, --size WxH,
// --window-id ID, --root. Returns false and leaves *index alone when args[*index] is not one
// of them; sets *error (and returns true) when it is one with a missing or malformed value.
// On success *index is moved past what was read.
bool ParseBackendOption(int count, char** args, int* index, BackendOptions* options, std::string* error);

// Parses an X window id, decimal or 0x-hex; false for anything else.
bool ParseWindowId(const std::string& text, unsigned long* id);

// Whether a window manager runs on the X display: one that follows the ICCCM owns the WM_S<n>
// selection of its screen, one that follows the EWMH names its check window on the root.
// True when the display cannot be reached (windows then behave as one expects them to).
bool WindowManagerRunning();

// The desktop's resolution for text, in dots per inch: `Xft.dpi` in the X resources, else
// 96 times $GDK_SCALE, else 96. Asked on a connection of its own.
int DesktopDotsPerInch();

// Whether the X window with this id (decimal or 0x-hex) exists on the display; false for a
// malformed id or when the display cannot be reached. Asked on a connection of its own, so it
// works whichever backend runs.
bool ForeignWindowExists(const std::string& id);

}  // namespace platform
