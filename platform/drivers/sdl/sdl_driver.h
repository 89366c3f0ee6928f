// SDL2's window as a driver: full screen across every monitor, or an ordinary window, shown
// through the window surface. This is the driver of SDL's other video drivers (the
// "sdl" row: SDL_VIDEODRIVER names one), and the part the X11 driver shares:
// it adds what its window system offers through hooks.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/backend/driver.h"
#include "platform/backend/host.h"
#include "platform/drivers/sdl/sdl_sound_output.h"

namespace platform::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct CursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, CursorDeleter>;

class SdlDriver : public Driver {
 public:
  // `foreign`: the window belongs to another program; `resizable`: an ordinary window;
  // `wakesSdl`: the loop sleeps in SDL's event wait, which the sound device must wake.
  SdlDriver(WindowPtr window, bool foreign, bool resizable, bool wakesSdl);
  ~SdlDriver() override;

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  DWORD Now() override;
  void Started() override;
  const Picture& Desktop() const override { return desktop_; }
  void SetDesktop(Picture picture) { desktop_ = std::move(picture); }
  bool ResizeScreen(int width, int height) override;
  void Poll() override;
  bool Wait(DWORD timeoutMs) override;
  bool ShowsFrames() const override { return true; }
  sound::SdlSoundOutput& SoundOutput() override { return sound_; }
  std::uint32_t* ScreenStore(int* pitch) override;
  void Present(const Surface& screen, std::span<const RECT> rects) override;
  void SetPointerShape(PointerShape shape) override;
  void WarpCursor(int x, int y) override;

 protected:
  // Hooks for a window system's driver.
  // Whether Poll pumps SDL's events now (each pump costs system calls).
  virtual bool PumpDue() { return true; }
  // After the events of a poll were handled.
  virtual void AfterEvents() {}
  // Sleeps until an event or `timeout` ms (-1: none); Wait polls afterwards.
  virtual void WaitForEvents(int timeout);
  // The program's windows gained or lost the desktop's focus.
  virtual void FocusChanged(bool focused) { input::AppActivation(focused); }
  // The window was hidden or minimised.
  virtual void Covered() {}
  // The SDL window `id` has a new size.
  virtual void WindowResized(Uint32 /*id*/, int width, int height) { Resized(width, height); }
  // An event of the window system that SDL does not translate.
  virtual void SystemEvent(const SDL_SysWMmsg& /*message*/) {}

  // Lets go of the cursors and the window before the driver goes, where the window system's
  // driver must do more after the window is gone; `leaveToSdl`: the window, and SDL's video
  // with it, are left to SDL.
  void ReleaseWindow(bool leaveToSdl);
  void Resized(int width, int height);
  // The whole screen is to be shown again.
  void DamageScreen() { host::ScreenDamaged(0, 0, width_, height_); }
  static int Shorter(int timeout, DWORD limitMs);

  WindowPtr window_;
  bool foreign_;
  bool resizable_;
  SDL_Surface* surface_ = nullptr;  // belongs to the window
  bool lent_ = false;               // the window system composes in the screen store
  bool storeStale_ = false;         // the lent store no longer has the window's size
  int width_ = 0;
  int height_ = 0;
  bool focused_ = false;  // after the events read so far
  sound::SdlSoundOutput sound_;

 private:
  void Handle(const SDL_Event& e);

  CursorPtr arrow_;
  CursorPtr wait_;
  int originX_ = 0;
  int originY_ = 0;
  int initialPointerX_ = 0;
  int initialPointerY_ = 0;
  Picture desktop_;
  bool windowReleased_ = false;
  bool leftToSdl_ = false;
};

// Starting SDL's video, the same for every window system.
// Sets the hints every driver on SDL starts with, and the video driver SDL is to take (null:
// its own choice, or SDL_VIDEODRIVER's, which always wins). Call before SDL's video starts.
void SetHints(const char* videoDriver);
// False, with the reason, when SDL's video does not start or takes a driver that shows
// nothing that nobody asked for.
bool OpenVideo(std::string* error);
void CloseVideo();
// SDL's video driver, as SDL_VIDEODRIVER asks for it ("" when it does not).
std::string AskedVideoDriver();
// An ordinary window of the target's size, or one that fits the desktop.
WindowPtr OrdinaryWindow(const DriverTarget& target, int* width, int* height);
// A borderless window over `box`, grabbed from the moment it is mapped unless the driver
// grabs the input itself; `fullScreen` asks for desktop full screen too.
WindowPtr FullScreenWindow(const SDL_Rect& box, bool fullScreen, bool grabbed = true);
// The last steps once the driver stands.
void FinishStart(SdlDriver& driver, Picture desktop);

// The "sdl" row.
bool Available(const DriverTarget& target);
std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure);

}  // namespace platform::sdl
