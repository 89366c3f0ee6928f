#include "platform/drivers/sdl/sdl_driver.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/cp1252.h"
#include "platform/backend/input.h"
#include "platform/backend/key_codes.h"
#include "platform/backend/monotonic_clock.h"
#include "platform/drivers/sdl/display_bounds.h"
#include "platform/drivers/sdl/library_noise.h"
#include "platform/drivers/sdl/sdl_keymap.h"
#include "platform/environment.h"
#include "platform/identity.h"

namespace platform::sdl {

SdlDriver::SdlDriver(WindowPtr window, bool foreign, bool resizable, bool wakesSdl)
    : window_(std::move(window)), foreign_(foreign), resizable_(resizable) {
  SDL_GetWindowSize(window_.get(), &width_, &height_);
  SDL_GetWindowPosition(window_.get(), &originX_, &originY_);
  arrow_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  wait_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT));
  if (!foreign_) {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    initialPointerX_ = x - originX_;
    initialPointerY_ = y - originY_;
  }
  if (!wakesSdl) return;
  if (Uint32 wake = SDL_RegisterEvents(1); wake != static_cast<Uint32>(-1)) sound_.SetWakeEvent(wake);
}

SdlDriver::~SdlDriver() {
  if (!windowReleased_) ReleaseWindow(false);
  if (!leftToSdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDriver::ReleaseWindow(bool leaveToSdl) {
  arrow_.reset();
  wait_.reset();
  if (leaveToSdl) {
    (void)window_.release();
  } else {
    window_.reset();
  }
  windowReleased_ = true;
  leftToSdl_ = leaveToSdl;
}

DWORD SdlDriver::Now() {
  return MonotonicMilliseconds();
}

void SdlDriver::Started() {
  input::SetPointerPosition(initialPointerX_, initialPointerY_);
}

bool SdlDriver::ResizeScreen(int width, int height) {
  if (!resizable_) return false;
  SDL_SetWindowSize(window_.get(), width, height);
  SDL_GetWindowSize(window_.get(), &width_, &height_);
  surface_ = nullptr;
  storeStale_ = true;
  return width_ == width && height_ == height;
}

void SdlDriver::Poll() {
  // One pump reads what the display sent; SDL_PollEvent would pump again, a system call and
  // more, for every event.
  if (PumpDue()) SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(e);
  AfterEvents();
  sound_.CloseIfIdle();
}

bool SdlDriver::Wait(DWORD timeoutMs) {
  WaitForEvents(timeoutMs == kForever ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, 1 << 30)));
  Poll();
  return true;
}

void SdlDriver::WaitForEvents(int timeout) {
  // A foreign window's death shows up as an X error, which no SDL event announces: wake up
  // now and then to notice it.
  if (foreign_) timeout = Shorter(timeout, 500);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeout)) Handle(e);
}

// The window surface, when it has the screen's format and size, is where the screen is
// composed: presenting then only sends the changed rectangles. SDL frees a surface only when
// the next one is fetched, and while one is lent only this call fetches, so the lent memory
// stays valid until the window system asks again after a screen change.
std::uint32_t* SdlDriver::ScreenStore(int* pitch) {
  surface_ = SDL_GetWindowSurface(window_.get());
  lent_ = surface_ != nullptr && surface_->format->format == SDL_PIXELFORMAT_RGB888 &&
          !SDL_MUSTLOCK(surface_) && surface_->w == width_ && surface_->h == height_;
  if (!lent_) return nullptr;
  *pitch = surface_->pitch / 4;
  return static_cast<std::uint32_t*>(surface_->pixels);
}

void SdlDriver::Present(const Surface& screen, std::span<const RECT> rects) {
  if (surface_ == nullptr) {
    // A size change invalidated the surface. A lent one held the composed screen: the window
    // system fetches the new one and composes everything again, shown now rather than at the
    // next input, which an idle dialog may never get.
    if (lent_) {
      host::ScreenChanged();
      if (surface_ != nullptr) host::PresentFrame();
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
  // Only the changed rectangles travel to the X server (through MIT-SHM with the framebuffer
  // acceleration hint off); presenting the whole frame costs far more (docs/PERFORMANCE.md).
  if (!changed.empty() &&
      SDL_UpdateWindowSurfaceRects(window_.get(), changed.data(), static_cast<int>(changed.size())) != 0) {
    // The next frame fetches a surface again (through the window system when it is lent).
    surface_ = nullptr;
    DamageScreen();
  }
}

void SdlDriver::SetPointerShape(PointerShape shape) {
  if (foreign_) return;  // the owner of the window sets its pointer
  if (shape == PointerShape::kNone) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_SetCursor(shape == PointerShape::kWait ? wait_.get() : arrow_.get());
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlDriver::WarpCursor(int x, int y) {
  if (foreign_) return;  // the owner of the window owns the pointer
  // SDL reports the warp back as an ordinary motion event.
  SDL_WarpMouseGlobal(originX_ + x, originY_ + y);
}

void SdlDriver::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      input::CloseRequest();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          FocusChanged(focused_);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          Covered();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          surface_ = nullptr;
          storeStale_ = true;
          WindowResized(e.window.windowID, e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          DamageScreen();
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
      input::MouseMove(e.motion.x, e.motion.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      input::Button button = e.button.button == SDL_BUTTON_RIGHT    ? input::Button::kRight
                             : e.button.button == SDL_BUTTON_MIDDLE ? input::Button::kMiddle
                                                                    : input::Button::kLeft;
      if (e.button.button > SDL_BUTTON_RIGHT) break;  // wheel and extra buttons
      input::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y, e.button.clicks);
      break;
    }
    case SDL_SYSWMEVENT:
      SystemEvent(*e.syswm.msg);
      break;
    default:
      break;
  }
}

void SdlDriver::Resized(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  input::ScreenResized();
}

int SdlDriver::Shorter(int timeout, DWORD limitMs) {
  return timeout < 0 || timeout > static_cast<int>(limitMs) ? static_cast<int>(limitMs) : timeout;
}

void SetHints(const char* videoDriver) {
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
  // SDL_VIDEODRIVER in the environment wins over the hint.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver);
}

std::string AskedVideoDriver() {
  return EnvironmentValue("SDL_VIDEODRIVER");
}

bool OpenVideo(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open the display: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; only take those when
  // SDL_VIDEODRIVER asks for them.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && driver != AskedVideoDriver()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = "SDL took its " + driver + " video driver, which shows nothing";
    return false;
  }
  return true;
}

void CloseVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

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

}  // namespace

WindowPtr OrdinaryWindow(const DriverTarget& target, int* width, int* height) {
  *width = target.width;
  *height = target.height;
  if (*width <= 0 || *height <= 0) WindowSizeToFit(width, height);
  return WindowPtr(SDL_CreateWindow(CurrentProgramIdentity().windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, *width, *height, 0));
}

WindowPtr FullScreenWindow(const SDL_Rect& box, bool fullScreen, bool grabbed) {
  // Grabbed from the moment it is mapped, so that no key reaches the window manager first.
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | (grabbed ? SDL_WINDOW_INPUT_GRABBED : 0);
  if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPtr window(
      SDL_CreateWindow(CurrentProgramIdentity().windowTitle.c_str(), box.x, box.y, box.w, box.h, flags));
  if (window && grabbed) {
    SDL_RaiseWindow(window.get());
    SDL_SetWindowGrab(window.get(), SDL_TRUE);
  }
  return window;
}

void FinishStart(SdlDriver& driver, Picture desktop) {
  driver.SetDesktop(std::move(desktop));
  SDL_StartTextInput();
}

bool Available(const DriverTarget&) {
  // The display drivers before it in the table take SDL's usual choices.
  return !AskedVideoDriver().empty();
}

std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure) {
  *failure = BackendFailure::kNoDisplay;
  if (target.Foreign()) {
    *error = "only the X11 driver draws into a window of another program";
    *failure = BackendFailure::kForeignWindow;
    return nullptr;
  }
  SetHints(nullptr);
  if (!OpenVideo(error)) return nullptr;
  int width = 0, height = 0;
  // Full screen: one window over the displays' bounding box.
  WindowPtr window = target.window
                         ? OrdinaryWindow(target, &width, &height)
                         : FullScreenWindow(BoundingBox(DisplayBounds()), SDL_GetNumVideoDisplays() == 1);
  if (!window) {
    *error = std::string("cannot create the window: ") + SDL_GetError();
    CloseVideo();
    return nullptr;
  }
  auto driver = std::make_unique<SdlDriver>(std::move(window), false, target.window, true);
  FinishStart(*driver, Picture{});
  return driver;
}

}  // namespace platform::sdl
