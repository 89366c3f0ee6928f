#include "platform/drivers/x11/x11_driver.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/host.h"
#include "platform/backend/readable.h"
#include "platform/drivers/sdl/display_bounds.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/drivers/x11/desktop_picture.h"
#include "platform/drivers/x11/desktop_settings.h"
#include "platform/drivers/x11/foreign_window.h"
#include "platform/drivers/x11/x11_monitors.h"
#include "platform/drivers/x11/x11_presenter.h"
#include "platform/drivers/x11/x11_screen_guard.h"
#include "platform/drivers/x11/x_display_failure.h"
#include "platform/identity.h"

namespace platform::x11 {

namespace {

using sdl::WindowPtr;

// The foreign window that an X error or its destruction reported gone. Xlib's error handler
// has no user data, so this lives outside the driver object.
unsigned long watchedWindow = 0;
bool watchedWindowGone = false;
// The saver's own window, which another client may destroy under it.
unsigned long ownWindow = 0;
bool ownWindowGone = false;
XErrorHandler otherErrorHandler = nullptr;

// Without a handler of our own, Xlib's default one ends the process on the first error that
// a window destroyed by its owner causes; the saver should close instead. Once the window is
// gone, SDL's requests about it fail with other resource ids too (the coordinates of the dead
// window's children): those are moot as well. Other errors go to the handler that was there
// before.
//
// SDL wakes its own event wait by sending an event to its window over a second connection.
// The X server may read that request only after the main connection has destroyed the window;
// the error then surfaces when SDL closes the second connection at shutdown, and Xlib's
// default handler would turn a clean exit into exit(1). An event sent to a window that no
// longer exists has nowhere to go, so that error is moot too.
int OnXError(Display* display, XErrorEvent* error) {
  constexpr unsigned char kSendEvent = 25;  // X_SendEvent; <X11/Xproto.h> clashes with BOOL
  if (error->request_code == kSendEvent && error->error_code == BadWindow) return 0;
  if (watchedWindow != 0 && (error->resourceid == watchedWindow || watchedWindowGone)) {
    watchedWindowGone = true;
    return 0;
  }
  if (ownWindow != 0 && (error->resourceid == ownWindow || ownWindowGone)) {
    ownWindowGone = true;
    return 0;
  }
  return otherErrorHandler != nullptr ? otherErrorHandler(display, error) : 0;
}

// The connection to the X server broke. Xlib's own handler would end the process through
// exit(), whose static destructors then tear down a scene that is still running: SDL waits
// forever for replies from the dead server, and the program-wide stage releases contexts of a
// window system already destroyed. End at once instead, with the reason.
[[noreturn]] int OnXIoError(Display* display) {
  const std::string& program = CurrentProgramIdentity().name;
  std::fprintf(stderr, "%s%sthe connection to the X display %s was lost\n", program.c_str(),
               program.empty() ? "" : ": ", DisplayString(display));
  std::fflush(stderr);
  std::_Exit(1);
}

// Installed before SDL opens the display, so that SDL's own handler passes errors on to ours
// and SDL puts ours back when it closes its connections. SDL puts its own handlers in place
// and back again around some calls, and may leave its own behind: a watched foreign window
// installs ours again. Only the first handler replaced is the one passed on to, since SDL's
// own passes on to ours.
void InstallErrorHandler() {
  XErrorHandler previous = XSetErrorHandler(OnXError);
  if (otherErrorHandler == nullptr && previous != OnXError) otherErrorHandler = previous;
}

class X11Driver final : public sdl::SdlDriver {
 public:
  X11Driver(WindowPtr window, bool foreign, bool resizable)
      : SdlDriver(std::move(window), foreign, resizable, false) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_.get(), &info) && info.subsystem == SDL_SYSWM_X11) {
      // The loop sleeps on the X connection itself and reads the raw events it needs (the
      // presenter's completions among them).
      display_ = info.info.x11.display;
      xwindow_ = info.info.x11.window;
      SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    } else if (Uint32 wake = SDL_RegisterEvents(1); wake != static_cast<Uint32>(-1)) {
      sound_.SetWakeEvent(wake);
    }
  }

  ~X11Driver() override {
    guard_.reset();
    // What the message loop does next may draw into the screen's memory.
    if (presenter_ && presenter_->ScreenBusy()) {
      if (watchedWindowGone || ownWindowGone) {
        presenter_->Abandon();
      } else {
        presenter_->WaitUntilScreenCopied(kCopyLimitMs);
      }
    }
    presenter_.reset();
    if (foreign_ && watchedWindowGone) {
      // Taking down SDL's window and display would send requests about the vanished window
      // after SDL has put Xlib's fatal default handler back; the process ends soon anyway,
      // so leave both to SDL, which still holds them.
      ReleaseWindow(true);
      return;
    }
    ReleaseWindow(false);
    watchedWindow = 0;
  }

  bool WaitsOnDescriptors() const override { return display_ != nullptr; }
  int DotsPerInch() const override { return DesktopDotsPerInch(); }
  bool WindowsManaged() const override { return WindowManagerRunning(); }
  bool TargetGone() const override { return foreign_ && LookUpWindow(xid_) != WindowLookup::kExists; }

  // With the presenter the screen is composed in its screen-sized shared segment, where one
  // could be had, else in the window system's own memory; without it (no MIT-SHM, a remote
  // display) SDL's surface is the store.
  std::uint32_t* ScreenStore(int* pitch) override {
    if (display_ != nullptr && !watchedWindowGone && !ownWindowGone && !presenter_ && !presenterFailed_) {
      presenter_ = X11Presenter::Create(display_, xwindow_);
      presenterFailed_ = !presenter_;
    }
    if (presenter_) {
      lent_ = false;
      storeStale_ = false;
      return presenter_->Screen(width_, height_, pitch);
    }
    return SdlDriver::ScreenStore(pitch);
  }

  void Present(const Surface& screen, std::span<const RECT> rects) override {
    if (watchedWindowGone) return;
    if (presenter_) {
      // A size change while the screen is the presenter's: the window system composes
      // everything again in a new one, shown now rather than at the next input, which an idle
      // dialog may never get.
      if (storeStale_) {
        host::ScreenChanged();
        host::PresentFrame();
        return;
      }
      if (presenter_->Put(screen.pixels, screen.pitch, screen.width, screen.height, rects)) {
        presentedAt_ = Now();
        return;
      }
      // No segment could be had: SDL's surface is the store from now on, composed anew and
      // shown whole.
      presenter_->WaitUntilCopied(kCopyLimitMs);
      presenter_.reset();
      presenterFailed_ = true;
      host::ScreenChanged();
      host::PresentFrame();
      return;
    }
    SdlDriver::Present(screen, rects);
  }

  // The full-screen saver keeps the screen and the input (X11ScreenGuard); its own window
  // destroyed by another client ends it.
  std::vector<RECT> Monitors() const override { return monitors_; }
  // The full-screen window at (x, y) over the monitors' bounding box: a scene per monitor.
  void FindMonitors(int x, int y) { monitors_ = ScreenMonitors(display_, x, y, width_, height_); }

  void GuardScreen() {
    if (display_ == nullptr) return;
    ownWindow = xwindow_;
    ownWindowGone = false;
    X11ScreenGuard::Bounds bounds{0, 0, width_, height_};
    SDL_GetWindowPosition(window_.get(), &bounds.x, &bounds.y);
    guard_ = std::make_unique<X11ScreenGuard>(display_, xwindow_, bounds);
  }

  void WatchForeign(unsigned long xid) {
    if (display_ == nullptr) return;
    xid_ = xid;
    watchedWindow = xid;
    watchedWindowGone = false;
    InstallErrorHandler();
    // SDL delivers no events for a window it did not create: ask the X server for the
    // window's structure changes on SDL's own connection and read them as raw events.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, xid, &attributes)) {
      XSelectInput(display_, xid, attributes.your_event_mask | StructureNotifyMask);
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }

 protected:
  // SDL is pumped only when its connection has data, Xlib holds events already read, a focus
  // change SDL held back is due, or a loop that does not wait has not looked at the
  // connection for kPumpMs; every pump is an XFlush, an XPending and several system calls.
  bool PumpDue() override {
    if (foreign_) InstallErrorHandler();
    const DWORD now = Now();
    const bool focusDue = focusPumpAt_ != 0 && static_cast<int>(now - focusPumpAt_) >= 0;
    if (display_ != nullptr && !pumpDue_ && !focusDue && XEventsQueued(display_, QueuedAlready) <= 0 &&
        now - lastPump_ < kPumpMs)
      return false;
    pumpDue_ = false;
    lastPump_ = now;
    if (focusDue) focusPumpAt_ = 0;
    return true;
  }

  void AfterEvents() override {
    CheckForeignWindow();
    CheckOwnWindow();
    if (guard_) guardDue_ = guard_->Act(Now());
    // What the message loop does next may draw into the screen's memory.
    if (presenter_ && presenter_->ScreenBusy()) {
      if (watchedWindowGone || ownWindowGone) {
        presenter_->Abandon();
      } else {
        presenter_->WaitUntilScreenCopied(kCopyLimitMs);
      }
    }
  }

  void WaitForEvents(int timeout) override {
    // A saver that was covered takes the screen back soon, whether or not more events come.
    if (guard_ && guardDue_ >= 0) timeout = Shorter(timeout, static_cast<DWORD>(guardDue_));
    if (display_ == nullptr) {
      SdlDriver::WaitForEvents(timeout);
    } else {
      WaitOnDescriptors(timeout);
    }
  }

  void WindowResized(Uint32 id, int width, int height) override {
    // Another client resized the guarded window: the guard puts it back at once.
    if (guard_ && (width != guard_->Screen().width || height != guard_->Screen().height)) return;
    SdlDriver::WindowResized(id, width, height);
  }

  void SystemEvent(const SDL_SysWMmsg& message) override {
    if (message.subsystem == SDL_SYSWM_X11) HandleX(message.msg.x11.event);
  }

 private:
  void HandleX(const XEvent& x) {
    if (presenter_ && presenter_->Completed(x)) return;
    // SDL reports a focus change only at a pump some time after the X event, which the wait
    // must not sleep through.
    if (x.type == FocusIn || x.type == FocusOut) focusPumpAt_ = Now() + kFocusDelayMs;
    if (guard_) {
      guard_->Notice(x);
      if (x.type == DestroyNotify && x.xdestroywindow.window == ownWindow) ownWindowGone = true;
      return;
    }
    if (x.type == ConfigureNotify && x.xconfigure.window == xid_) {
      if (x.xconfigure.width != width_ || x.xconfigure.height != height_) {
        // SDL keeps the old size of a foreign window; tell it, so that the next surface fits.
        SDL_SetWindowSize(window_.get(), x.xconfigure.width, x.xconfigure.height);
        surface_ = nullptr;
        storeStale_ = true;
        Resized(x.xconfigure.width, x.xconfigure.height);
      }
    } else if (x.type == DestroyNotify && x.xdestroywindow.window == xid_) {
      watchedWindowGone = true;
    }
  }

  // Another client destroyed the saver's window: nothing can be shown or asked any more, and
  // the window system's own teardown would only meet errors about it.
  void CheckOwnWindow() {
    if (!ownWindowGone) return;
    std::fprintf(stderr, "%s: its window was destroyed by another X client\n",
                 CurrentProgramIdentity().name.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }

  // One poll() on the X connection, the sound device's wake-up and the watched descriptors.
  // A foreign window's death arrives on the connection too, as an event or an error.
  void WaitOnDescriptors(int timeout) {
    XFlush(display_);
    if (XEventsQueued(display_, QueuedAlready) > 0) {
      pumpDue_ = true;
      return;
    }
    // Right after a put the next thing the server sends is mostly its completion, which is
    // no reason to wake: the connection is left out until the next timer, or kCompletionMs
    // after the put, when the completion is read with whatever else came.
    if (focusPumpAt_ != 0) timeout = Shorter(timeout, std::max(0, static_cast<int>(focusPumpAt_ - Now())));
    bool watchX = true;
    if (presenter_ && presenter_->Busy()) {
      const DWORD since = Now() - presentedAt_;
      if (since < kCompletionMs) {
        watchX = false;
        timeout = Shorter(timeout, kCompletionMs - since);
      }
    }
    fds_.clear();
    fds_.push_back(pollfd{watchX ? ConnectionNumber(display_) : -1, POLLIN, 0});
    fds_.push_back(pollfd{sound_.WakeDescriptor(), POLLIN, 0});
    readable::Append(&fds_);
    const int n = poll(fds_.data(), fds_.size(), timeout);
    if (n < 0 || fds_[0].revents != 0 || (!watchX && n == 0)) {
      // Data, a signal (which SDL may turn into a quit event at its pump), or the end of the
      // completion's grace.
      pumpDue_ = true;
    } else if (watchX) {
      lastPump_ = Now();  // the connection had nothing: as good as a pump
    }
    if (n <= 0) return;
    if (fds_[1].revents != 0) sound_.DrainWake();
    readable::MarkReady(fds_, 2);
  }

  void CheckForeignWindow() {
    if (watchedWindowGone && !closeSent_) {
      closeSent_ = true;
      input::CloseRequest();
    }
  }

  std::unique_ptr<X11Presenter> presenter_;
  bool presenterFailed_ = false;  // the server took no segment: SDL presents
  Display* display_ = nullptr;    // SDL's connection
  ::Window xwindow_ = 0;          // the window SDL draws on
  std::vector<pollfd> fds_;
  bool pumpDue_ = true;
  DWORD lastPump_ = 0;
  DWORD presentedAt_ = 0;
  // A loop that never waits (PeekMessage) still pumps this often.
  static constexpr DWORD kPumpMs = 10;
  static constexpr DWORD kCompletionMs = 50;
  // SDL holds a focus change back for 200 ms.
  static constexpr DWORD kFocusDelayMs = 210;
  DWORD focusPumpAt_ = 0;  // 0: no focus change held back
  // Longest wait for the server to copy a frame; a server that takes longer gets torn frames.
  static constexpr int kCopyLimitMs = 1000;
  unsigned long xid_ = 0;
  bool closeSent_ = false;
  std::unique_ptr<X11ScreenGuard> guard_;  // the full-screen saver's
  std::vector<RECT> monitors_;
  int guardDue_ = -1;  // when the guard wants to act next, in ms; -1: no need
};

// The foreign window to draw into: the one asked for, the one in $XSCREENSAVER_WINDOW, or the
// root window. One that does not exist is refused here, before SDL asks the X server about it
// and Xlib's default handler ends the process over the error.
bool ForeignWindowId(const DriverTarget& target, unsigned long* xid, std::string* error,
                     BackendFailure* failure) {
  *failure = BackendFailure::kForeignWindow;
  std::string given, source;  // the id as given, and where
  if (!target.windowId.empty()) {
    if (!ParseWindowId(target.windowId, xid)) {
      *error = "not a window id: " + target.windowId;
      return false;
    }
    given = target.windowId;
    source = "given by --window-id";
  } else if (const char* env = std::getenv("XSCREENSAVER_WINDOW"); env != nullptr && *env != '\0') {
    if (!ParseWindowId(env, xid)) {
      *error = std::string("XSCREENSAVER_WINDOW is not a window id: ") + env;
      return false;
    }
    given = env;
    source = "in XSCREENSAVER_WINDOW";
  }
  if (!source.empty()) {
    switch (LookUpWindow(*xid)) {
      case WindowLookup::kExists:
        return true;
      case WindowLookup::kMissing:
        *error = "the window " + given + " " + source + " does not exist";
        return false;
      case WindowLookup::kNoDisplay:
        break;
    }
  } else if (Display* display = XOpenDisplay(nullptr); display != nullptr) {
    *xid = DefaultRootWindow(display);
    XCloseDisplay(display);
    return true;
  }
  *error = "cannot open the X display";
  *failure = BackendFailure::kNoDisplay;
  return false;
}

}  // namespace

bool Available(const DriverTarget&) {
  const std::string asked = sdl::AskedVideoDriver();
  return asked.empty() || asked == "x11";
}

std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure) {
  const bool foreign = target.Foreign();
  unsigned long xid = 0;
  if (foreign && !ForeignWindowId(target, &xid, error, failure)) return nullptr;
  *failure = BackendFailure::kNoDisplay;
  sdl::SetHints("x11");
  InstallErrorHandler();
  if (!sdl::OpenVideo(error)) {
    *error = WhyNoXDisplay();
    return nullptr;
  }
  XSetIOErrorHandler(OnXIoError);
  WindowPtr window;
  Picture desktop;
  int width = 0, height = 0;
  SDL_Rect box{};
  if (foreign) {
    // A window that goes away after the look-up makes SDL's requests fail: those errors are
    // the watched window's, not fatal ones.
    watchedWindow = xid;
    watchedWindowGone = false;
    window.reset(SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<std::uintptr_t>(xid))));
  } else if (target.window) {
    window = sdl::OrdinaryWindow(target, &width, &height);
  } else {
    // One window across every monitor, over the displays' bounding box, that no window
    // manager handles: X11ScreenGuard keeps it there and holds the input, which SDL's own
    // grab would let go of whenever the focus or the pointer moves.
    box = sdl::BoundingBox(sdl::DisplayBounds());
    // What the desktop shows, read before the window covers it.
    if (target.desktop) desktop = ReadRootPicture(box.x, box.y, box.w, box.h);
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
    window = sdl::FullScreenWindow(box, false, false);
  }
  if (!window) {
    *error = std::string("cannot create the window: ") + SDL_GetError();
    if (foreign && watchedWindowGone) {
      *error = "the window to draw on went away at the start";
      *failure = BackendFailure::kForeignWindow;
    }
    watchedWindow = 0;
    sdl::CloseVideo();
    return nullptr;
  }
  auto driver = std::make_unique<X11Driver>(std::move(window), foreign, target.window);
  if (foreign) {
    if (target.desktop) desktop = ReadOfferedScreenshot(xid);
    driver->WatchForeign(xid);
  } else if (!target.window) {
    driver->FindMonitors(box.x, box.y);
    driver->GuardScreen();
  }
  sdl::FinishStart(*driver, std::move(desktop));
  return driver;
}

}  // namespace platform::x11
