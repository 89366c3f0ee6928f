#include "platform/backend/sdl/sdl_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/cp1252.h"
#include "platform/backend/input.h"
#include "platform/backend/key_codes.h"
#include "platform/backend/monotonic_clock.h"
#include "platform/backend/readable.h"
#include "platform/backend/sdl/desktop_picture.h"
#include "platform/backend/sdl/library_noise.h"
#include "platform/backend/sdl/x_display_failure.h"
#include "platform/backend/sdl/display_bounds.h"
#include "platform/backend/sdl/foreign_window.h"
#include "platform/backend/sdl/sdl_keymap.h"
#include "platform/backend/sdl/sdl_sound_output.h"
#include "platform/backend/sdl/wayland_outputs.h"
#include "platform/backend/sdl/x11_presenter.h"
#include "platform/identity.h"
#include "platform/window/internal.h"

namespace platform::SdlBackend {

namespace {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct CursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, CursorDeleter>;

// The foreign window that an X error or its destruction reported gone. Xlib's error handler
// has no user data, so this lives outside the backend object.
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

// A window whose size only the program changes. A Wayland compositor learns that from equal
// smallest and largest sizes, and a tiling one (sway) then floats the window at that size
// instead of stretching it over its tile.
void FixSize(SDL_Window* window, int width, int height) {
  SDL_SetWindowMinimumSize(window, 1, 1);
  SDL_SetWindowMaximumSize(window, width, height);
  SDL_SetWindowMinimumSize(window, width, height);
}

class Sdl final : public Backend {
 public:
  Sdl(WindowPtr window, bool foreign, bool resizable, std::unique_ptr<WaylandOutputs> wayland)
      : window_(std::move(window)), foreign_(foreign), resizable_(resizable), wayland_(std::move(wayland)) {
    SDL_GetWindowSize(window_.get(), &width_, &height_);
    if (wayland_) {
      width_ = wayland_->Width();
      height_ = wayland_->Height();
    }
    SDL_GetWindowPosition(window_.get(), &originX_, &originY_);
    arrow_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    wait_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT));
    if (!foreign_) {
      int x = 0, y = 0;
      SDL_GetGlobalMouseState(&x, &y);
      initialPointerX_ = x - originX_;
      initialPointerY_ = y - originY_;
    }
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

  ~Sdl() override {
    wayland_.reset();  // its buffers and windows go before SDL's connection to the compositor
    arrow_.reset();
    wait_.reset();
    if (presenter_ && (watchedWindowGone || ownWindowGone)) presenter_->Abandon();
    presenter_.reset();
    if (foreign_ && watchedWindowGone) {
      // Taking down SDL's window and display would send requests about the vanished window
      // after SDL has put Xlib's fatal default handler back; the process ends soon anyway,
      // so leave both to SDL, which still holds them.
      (void)window_.release();
      return;
    }
    window_.reset();
    watchedWindow = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }

  DWORD Now() override { return MonotonicMilliseconds(); }

  void Started() override {
    if (wayland_) {
      input::PointerUnknown();  // the compositor tells when the pointer enters the window
    } else {
      input::SetPointerPosition(initialPointerX_, initialPointerY_);
    }
  }

  const Picture& Desktop() const override { return desktop_; }
  void SetDesktop(Picture picture) { desktop_ = std::move(picture); }

  bool ResizeScreen(int width, int height) override {
    if (!resizable_) return false;
    if (wayland_) FixSize(window_.get(), width, height);
    SDL_SetWindowSize(window_.get(), width, height);
    SDL_GetWindowSize(window_.get(), &width_, &height_);
    surface_ = nullptr;
    storeStale_ = true;
    return width_ == width && height_ == height;
  }

  // On X11, SDL is pumped only when its connection has data, Xlib holds events already read,
  // a focus change SDL held back is due, or a loop that does not wait has not looked at the
  // connection for kPumpMs; every pump is an XFlush, an XPending and several system calls.
  void Poll() override {
    if (foreign_) InstallErrorHandler();
    const DWORD now = Now();
    const bool focusDue = focusPumpAt_ != 0 && static_cast<int>(now - focusPumpAt_) >= 0;
    if (display_ == nullptr || pumpDue_ || focusDue || XEventsQueued(display_, QueuedAlready) > 0 ||
        now - lastPump_ >= kPumpMs) {
      // One pump reads what the X server sent; SDL_PollEvent would pump again, a system call
      // and more, for every event.
      SDL_PumpEvents();
      pumpDue_ = false;
      lastPump_ = now;
      if (focusDue) focusPumpAt_ = 0;
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(e);
    ReportFocus();
    CheckForeignWindow();
    CheckOwnWindow();
    if (reassertPending_) Reassert();
    sound_.CloseIfIdle();
    // What the message loop does next may draw into the presented memory.
    if (presenter_ && presenter_->Busy()) {
      if (watchedWindowGone || ownWindowGone) {
        presenter_->Abandon();
      } else {
        presenter_->WaitUntilCopied(kCopyLimitMs);
      }
    }
  }

  bool Wait(DWORD timeoutMs) override {
    int timeout = timeoutMs == kForever ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, 1 << 30));
    // A saver that was covered takes the screen back soon, whether or not more events come.
    if (reassertPending_) timeout = Shorter(timeout, kReassertMs);
    if (display_ == nullptr) {
      WaitInSdl(timeout);
    } else {
      WaitOnDescriptors(timeout);
    }
    Poll();
    return true;
  }

  bool WaitsOnDescriptors() const override { return display_ != nullptr; }

  bool ShowsFrames() const override { return true; }

  sound::SdlSoundOutput& SoundOutput() override { return sound_; }

  // The window surface, when it has the screen's format and size, is where the screen is
  // composed: presenting then only sends the changed rectangles. SDL frees a surface only
  // when the next one is fetched, and while one is lent only this call fetches, so the lent
  // memory stays valid until the window system asks again after a screen change.
  // On X11 the store is the presenter's shared image instead, where the server offers one.
  std::uint32_t* ScreenStore(int* pitch) override {
    if (wayland_) return nullptr;  // the compositor's buffers take turns
    if (display_ != nullptr && !watchedWindowGone && !ownWindowGone) {
      if (presenter_) presenter_->WaitUntilCopied(kCopyLimitMs);
      presenter_.reset();
      presenter_ = X11Presenter::Create(display_, xwindow_, width_, height_);
      storeStale_ = false;
      if (presenter_) {
        lent_ = true;
        *pitch = presenter_->Pitch();
        return presenter_->Pixels();
      }
    }
    surface_ = SDL_GetWindowSurface(window_.get());
    lent_ = surface_ != nullptr && surface_->format->format == SDL_PIXELFORMAT_RGB888 &&
            !SDL_MUSTLOCK(surface_) && surface_->w == width_ && surface_->h == height_;
    if (!lent_) return nullptr;
    *pitch = surface_->pitch / 4;
    return static_cast<std::uint32_t*>(surface_->pixels);
  }

  void Present(const Surface& screen, std::span<const RECT> rects) override {
    if (watchedWindowGone) return;
    if (wayland_) {
      if (!wayland_->Present(screen, rects)) window::MarkScreenDirty(window::MakeRect(0, 0, width_, height_));
      return;
    }
    if (presenter_ && screen.pixels == presenter_->Pixels()) {
      // A size change: the window system composes everything again in a new image, shown
      // now rather than at the next input, which an idle dialog may never get.
      if (storeStale_) {
        window::ScreenChanged();
        if (presenter_ || surface_ != nullptr) window::PresentFrame();
        return;
      }
      presenter_->Put(rects);
      presentedAt_ = Now();
      return;
    }
    if (surface_ == nullptr) {
      // A size change invalidated the surface. A lent one held the composed screen: the
      // window system fetches the new one and composes everything again, shown now rather
      // than at the next input, which an idle dialog may never get.
      if (lent_) {
        window::ScreenChanged();
        if (surface_ != nullptr) window::PresentFrame();
        return;
      }
      surface_ = SDL_GetWindowSurface(window_.get());
      if (surface_ == nullptr) return;
    }
    bool copy = screen.pixels != surface_->pixels;
    std::vector<SDL_Rect> changed;
    int w = std::min(screen.width, surface_->w), h = std::min(screen.height, surface_->h);
    if (copy && SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    for (const RECT& r : rects) {
      int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
      int right = std::min<int>(r.right, w), bottom = std::min<int>(r.bottom, h);
      if (right <= left || bottom <= top) continue;
      if (copy) {
        const std::uint32_t* from = screen.pixels + static_cast<size_t>(top) * screen.pitch + left;
        auto* to = static_cast<std::uint8_t*>(surface_->pixels) + static_cast<size_t>(top) * surface_->pitch +
                   static_cast<size_t>(left) * surface_->format->BytesPerPixel;
        SDL_ConvertPixels(right - left, bottom - top, SDL_PIXELFORMAT_RGB888, from, screen.pitch * 4,
                          surface_->format->format, to, surface_->pitch);
      }
      changed.push_back(SDL_Rect{left, top, right - left, bottom - top});
    }
    if (copy && SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    // Only the changed rectangles travel to the X server (through MIT-SHM with the
    // framebuffer acceleration hint off); presenting the whole frame costs thirty times more.
    if (!changed.empty() &&
        SDL_UpdateWindowSurfaceRects(window_.get(), changed.data(), static_cast<int>(changed.size())) != 0) {
      // The next frame fetches a surface again (through the window system when it is lent).
      surface_ = nullptr;
      window::MarkScreenDirty(window::MakeRect(0, 0, width_, height_));
    }
  }

  void SetPointerShape(PointerShape shape) override {
    if (foreign_) return;  // the owner of the window sets its pointer
    if (shape == PointerShape::kNone) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_SetCursor(shape == PointerShape::kWait ? wait_.get() : arrow_.get());
    SDL_ShowCursor(SDL_ENABLE);
  }

  void WarpCursor(int x, int y) override {
    if (foreign_) return;  // the owner of the window owns the pointer
    // SDL reports the warp back as an ordinary motion event.
    SDL_WarpMouseGlobal(originX_ + x, originY_ + y);
  }

  // The full-screen saver keeps the screen: it watches for being covered (another client's
  // window mapped or raised over it) and its own window being destroyed by another client.
  void GuardScreen() {
    if (display_ == nullptr) return;
    guarding_ = true;
    ownWindow = xwindow_;
    ownWindowGone = false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, ownWindow, &attributes)) {
      XSelectInput(display_, ownWindow,
                   attributes.your_event_mask | VisibilityChangeMask | StructureNotifyMask);
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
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

 private:
  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        input::CloseRequest();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (!wayland_ || !wayland_->Several()) input::AppActivation(focused_);
            if (!focused_ && guarding_) reassertPending_ = true;
            break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
            if (guarding_) reassertPending_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            surface_ = nullptr;
            storeStale_ = true;
            if (wayland_) wayland_->Resized(e.window.windowID, e.window.data1, e.window.data2);
            // One output's window changing size leaves the bounding box as it is.
            if (!wayland_ || !wayland_->Several()) Resized(e.window.data1, e.window.data2);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            window::MarkScreenDirty(window::MakeRect(0, 0, width_, height_));
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        UINT vk = VirtualKeyOf(e.key.keysym);
        if (vk == 0) break;
        ScanCode scan = ScanCodeOf(e.key.keysym.scancode);
        input::KeyEvent(input::Key{vk, scan.code, scan.extended, e.type == SDL_KEYDOWN, e.key.repeat != 0});
        break;
      }
      case SDL_TEXTINPUT:
        for (char c : Utf8ToCp1252(e.text.text)) input::CharEvent(static_cast<BYTE>(c));
        break;
      case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        if (wayland_) wayland_->ToScreen(e.motion.windowID, &x, &y);
        input::MouseMove(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        input::Button button = e.button.button == SDL_BUTTON_RIGHT    ? input::Button::kRight
                               : e.button.button == SDL_BUTTON_MIDDLE ? input::Button::kMiddle
                                                                      : input::Button::kLeft;
        if (e.button.button > SDL_BUTTON_RIGHT) break;  // wheel and extra buttons
        int x = e.button.x, y = e.button.y;
        if (wayland_) wayland_->ToScreen(e.button.windowID, &x, &y);
        input::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, x, y, e.button.clicks);
        break;
      }
      case SDL_SYSWMEVENT:
        HandleX(e.syswm.msg->msg.x11.event);
        break;
      default:
        break;
    }
  }

  void HandleX(const XEvent& x) {
    if (presenter_ && presenter_->Completed(x)) return;
    // SDL reports a focus change only at a pump some time after the X event, which the wait
    // must not sleep through.
    if (x.type == FocusIn || x.type == FocusOut) focusPumpAt_ = Now() + kFocusDelayMs;
    if (guarding_) {
      if (x.type == VisibilityNotify && x.xvisibility.window == ownWindow &&
          x.xvisibility.state != VisibilityUnobscured) {
        reassertPending_ = true;
      } else if (x.type == DestroyNotify && x.xdestroywindow.window == ownWindow) {
        ownWindowGone = true;
      }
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

  // The program's windows as one: the focus moving between two of them (the outputs' windows
  // on Wayland, as each is shown) arrives as a loss and a gain in the same batch of events,
  // and is no change at all.
  void ReportFocus() {
    if (!wayland_ || !wayland_->Several() || focused_ == reportedFocus_) return;
    reportedFocus_ = focused_;
    input::AppActivation(focused_);
  }

  // Raises the saver over whatever covered it and takes the focus back, after which SDL takes
  // its grabs again; at most every kReassertMs, so that two programs that both want the top do
  // not flood the X server.
  void Reassert() {
    const DWORD now = Now();
    if (now - lastReassert_ < kReassertMs) return;
    lastReassert_ = now;
    reassertPending_ = false;
    SDL_RestoreWindow(window_.get());
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
    XRaiseWindow(display_, ownWindow);
    SDL_SetWindowInputFocus(window_.get());
    SDL_SetWindowGrab(window_.get(), SDL_TRUE);
    XFlush(display_);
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

  static int Shorter(int timeout, DWORD limitMs) {
    return timeout < 0 || timeout > static_cast<int>(limitMs) ? static_cast<int>(limitMs) : timeout;
  }

  // Drivers other than X11: SDL's own wait.
  void WaitInSdl(int timeout) {
    // A foreign window's death shows up as an X error, which no SDL event announces: wake
    // up now and then to notice it.
    if (foreign_) timeout = Shorter(timeout, 500);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout)) Handle(e);
  }

  // X11: one poll() on the X connection, the sound device's wake-up and the watched
  // descriptors. A foreign window's death arrives on the connection too, as an event or an
  // error.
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

  void Resized(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    input::ScreenResized();
  }

  void CheckForeignWindow() {
    if (watchedWindowGone && !closeSent_) {
      closeSent_ = true;
      input::CloseRequest();
    }
  }

  WindowPtr window_;
  bool foreign_;
  bool resizable_;
  CursorPtr arrow_;
  CursorPtr wait_;
  SDL_Surface* surface_ = nullptr;  // belongs to the window
  bool lent_ = false;               // the window system composes in surface_ or presenter_
  std::unique_ptr<X11Presenter> presenter_;
  bool storeStale_ = false;  // the lent presenter's image no longer has the window's size
  int width_ = 0;
  int height_ = 0;
  int originX_ = 0;
  int originY_ = 0;
  int initialPointerX_ = 0;
  int initialPointerY_ = 0;
  Display* display_ = nullptr;  // SDL's connection, on the X11 driver
  ::Window xwindow_ = 0;        // the window SDL draws on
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
  static constexpr DWORD kReassertMs = 100;
  bool guarding_ = false;
  bool reassertPending_ = false;
  DWORD lastReassert_ = 0;
  sound::SdlSoundOutput sound_;
  Picture desktop_;
  std::unique_ptr<WaylandOutputs> wayland_;  // on a Wayland compositor
  bool focused_ = false;                     // after the events read so far
  bool reportedFocus_ = false;
};

// The foreign window to draw into: the one asked for, the one in $XSCREENSAVER_WINDOW, or the
// root window. One that does not exist is refused here, before SDL asks the X server about it
// and Xlib's default handler ends the process over the error.
bool ForeignWindowId(const BackendOptions& options, unsigned long* xid, std::string* error,
                     BackendFailure* failure) {
  *failure = BackendFailure::kForeignWindow;
  std::string given, source;  // the id as given, and where
  if (!options.windowId.empty()) {
    if (!ParseWindowId(options.windowId, xid)) {
      *error = "not a window id: " + options.windowId;
      return false;
    }
    given = options.windowId;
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

// The ordinary window's size when none is asked for: 1024 x 768, or smaller in the same
// proportion where the desktop's usable area (less room for the window's frame) is smaller.
void WindowSizeToFit(int* w, int* h) {
  *w = 1024;
  *h = 768;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  int roomW = usable.w - 16, roomH = usable.h - 48;
  if (roomW <= 0 || roomH <= 0) return;
  double fit = std::min({1.0, static_cast<double>(roomW) / *w, static_cast<double>(roomH) / *h});
  *w = static_cast<int>(*w * fit);
  *h = static_cast<int>(*h * fit);
}

// Wayland when the session offers it and SDL_VIDEODRIVER does not choose: SDL would take
// X11 first, which on a Wayland session is at best the compatibility server. A window of
// another program is always an X window.
bool ChooseVideoDriver(bool foreign) {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool offered = !foreign && wayland != nullptr && *wayland != '\0';
  // SDL_VIDEODRIVER in the environment wins over the hint.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, foreign ? "x11" : offered ? "wayland,x11" : nullptr);
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  return offered && (wanted == nullptr || *wanted == '\0');
}

}  // namespace

std::unique_ptr<Backend> Create(const BackendOptions& options, std::string* error, BackendFailure* failure) {
  KeepLibdbusFromStartingABus();
  // Presenting through the window surface sends only the changed rectangles when SDL does
  // not route the surface through a hidden OpenGL texture, which would send the whole window
  // every frame; this must be set before the first SDL_GetWindowSurface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would otherwise keep the X server's own screen saver and display power saving off.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
  // A grabbed full-screen saver keeps the screen: Alt+Tab is a key like any other, and losing
  // the focus neither iconifies it nor releases it for good.
  SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SDL's own handlers would turn SIGINT and SIGTERM into a close request for the active
  // window only, which a nested dialog answers by closing itself: the program decides.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  bool foreign = options.root || !options.windowId.empty();
  unsigned long xid = 0;
  if (foreign && !ForeignWindowId(options, &xid, error, failure)) return nullptr;
  *failure = BackendFailure::kNoDisplay;
  const bool wantWayland = ChooseVideoDriver(foreign);
  if (!wantWayland) InstallErrorHandler();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open the display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; only take those when
  // SDL_VIDEODRIVER asks for them.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (wanted == nullptr || driver != wanted)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = WhyNoXDisplay();
    return nullptr;
  }
  const bool wayland = driver == "wayland";
  if (!wayland) {
    if (wantWayland) InstallErrorHandler();  // fell back to X11
    XSetIOErrorHandler(OnXIoError);
  }
  WindowPtr window;
  Picture desktop;
  if (foreign) {
    // A window that goes away after the look-up makes SDL's requests fail: those errors are
    // the watched window's, not fatal ones.
    watchedWindow = xid;
    watchedWindowGone = false;
    window.reset(SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<std::uintptr_t>(xid))));
  } else if (options.window) {
    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) WindowSizeToFit(&w, &h);
    window.reset(SDL_CreateWindow(CurrentProgramIdentity().windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, 0));
    // A Wayland compositor places the window when its first picture arrives, which the
    // window system sends later: the fixed size is known by then.
    if (window && wayland) FixSize(window.get(), w, h);
  } else {
    // One window across every monitor: desktop full screen on one display, a borderless
    // window over the displays' bounding box with several. Without a window manager nobody
    // answers SDL's request for full screen and SDL waits out its timeout (about 100 ms of
    // the start-up), while a borderless window over the display covers it all the same.
    // On Wayland this window covers the first output, and others are made for the rest.
    SDL_Rect box = BoundingBox(DisplayBounds());
    // What the desktop shows, read before the window covers it; X11 only, as a Wayland
    // compositor shows no client what other clients draw.
    if (driver == "x11" && options.desktop) desktop = ReadRootPicture(box.x, box.y, box.w, box.h);
    if (wayland) SDL_GetDisplayBounds(0, &box);
    // Grabbed from the moment it is mapped, so that no key reaches the window manager first.
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_INPUT_GRABBED;
    // A Wayland compositor places every window itself: full screen is the only way to cover
    // a display there.
    if (wayland || (SDL_GetNumVideoDisplays() == 1 && WindowManagerRunning()))
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window.reset(
        SDL_CreateWindow(CurrentProgramIdentity().windowTitle.c_str(), box.x, box.y, box.w, box.h, flags));
    if (window) {
      SDL_RaiseWindow(window.get());
      SDL_SetWindowGrab(window.get(), SDL_TRUE);
    }
  }
  if (!window) {
    *error = std::string("cannot create the window: ") + SDL_GetError();
    if (foreign && watchedWindowGone) {
      *error = "the window to draw on went away at the start";
      *failure = BackendFailure::kForeignWindow;
    }
    watchedWindow = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<WaylandOutputs> outputs;
  if (wayland)
    outputs = WaylandOutputs::Create(window.get(), !options.window, CurrentProgramIdentity().windowTitle);
  auto backend = std::make_unique<Sdl>(std::move(window), foreign, options.window, std::move(outputs));
  if (foreign) {
    if (options.desktop) desktop = ReadOfferedScreenshot(xid);
    backend->WatchForeign(xid);
  } else if (!options.window) {
    backend->GuardScreen();
  }
  backend->SetDesktop(std::move(desktop));
  SDL_StartTextInput();
  return backend;
}

}  // namespace platform::SdlBackend
