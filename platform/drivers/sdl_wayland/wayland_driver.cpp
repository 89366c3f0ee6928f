#include "platform/drivers/sdl_wayland/wayland_driver.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "platform/drivers/sdl/display_bounds.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/drivers/sdl_wayland/wayland_outputs.h"
#include "platform/drivers/x11/desktop_settings.h"
#include "platform/environment.h"
#include "platform/identity.h"

namespace platform::sdl_wayland {

namespace {

// A window whose size only the program changes. A Wayland compositor learns that from equal
// smallest and largest sizes, and a tiling one (sway) then floats the window at that size
// instead of stretching it over its tile.
void FixSize(SDL_Window* window, int width, int height) {
  SDL_SetWindowMinimumSize(window, 1, 1);
  SDL_SetWindowMaximumSize(window, width, height);
  SDL_SetWindowMinimumSize(window, width, height);
}

class WaylandDriver final : public sdl::SdlDriver {
 public:
  WaylandDriver(sdl::WindowPtr window, bool resizable, std::unique_ptr<WaylandOutputs> outputs)
      : SdlDriver(std::move(window), false, resizable, true), outputs_(std::move(outputs)) {
    width_ = outputs_->Width();
    height_ = outputs_->Height();
  }

  // The compositor tells when the pointer enters the window.
  void Started() override { input::PointerUnknown(); }
  // The desktop's X resources hold its text resolution on Wayland too (for the programs of
  // its compatibility X server).
  int DotsPerInch() const override { return x11::DesktopDotsPerInch(); }

  bool ResizeScreen(int width, int height) override {
    if (resizable_) FixSize(window_.get(), width, height);
    return SdlDriver::ResizeScreen(width, height);
  }

  // The compositor's buffers take turns.
  std::uint32_t* ScreenStore(int*) override { return nullptr; }

  void Present(const Surface& screen, std::span<const RECT> rects) override {
    if (!outputs_->Present(screen, rects)) DamageScreen();
  }

 protected:
  // The program's windows as one: the focus moving between two of them (the outputs' windows,
  // as each is shown) arrives as a loss and a gain in the same batch of events, and is no
  // change at all.
  void AfterEvents() override {
    if (!outputs_->Several() || focused_ == reportedFocus_) return;
    reportedFocus_ = focused_;
    input::AppActivation(focused_);
  }

  void FocusChanged(bool focused) override {
    if (!outputs_->Several()) input::AppActivation(focused);
  }

  void WindowResized(Uint32 id, int width, int height) override {
    outputs_->Resized(id, width, height);
    // One output's window changing size leaves the bounding box as it is.
    if (!outputs_->Several()) Resized(width, height);
  }

  void ToScreen(Uint32 id, int* x, int* y) const override { outputs_->ToScreen(id, x, y); }

 private:
  // Its buffers and windows go before SDL's connection to the compositor.
  std::unique_ptr<WaylandOutputs> outputs_;
  bool reportedFocus_ = false;
};

}  // namespace

bool Available(const DriverTarget& target) {
  // A window of another program is always an X window.
  const std::string asked = sdl::AskedVideoDriver();
  return !target.Foreign() && !EnvironmentValue("WAYLAND_DISPLAY").empty() &&
         (asked.empty() || asked == "wayland");
}

std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure) {
  *failure = BackendFailure::kNoDisplay;
  if (target.Foreign()) {
    *error = "a window of another program is an X window";
    *failure = BackendFailure::kForeignWindow;
    return nullptr;
  }
  sdl::SetHints("wayland");
  if (!sdl::OpenVideo(error)) return nullptr;
  sdl::WindowPtr window;
  if (target.window) {
    int width = 0, height = 0;
    window = sdl::OrdinaryWindow(target, &width, &height);
    // A Wayland compositor places the window when its first picture arrives, which the
    // window system sends later: the fixed size is known by then.
    if (window) FixSize(window.get(), width, height);
  } else {
    // This window covers the first output, and others are made for the rest. A Wayland
    // compositor places every window itself: full screen is the only way to cover an output.
    SDL_Rect box = sdl::BoundingBox(sdl::DisplayBounds());
    SDL_GetDisplayBounds(0, &box);
    window = sdl::FullScreenWindow(box, true);
  }
  if (!window) {
    *error = std::string("cannot create the window: ") + SDL_GetError();
    sdl::CloseVideo();
    return nullptr;
  }
  std::unique_ptr<WaylandOutputs> outputs =
      WaylandOutputs::Create(window.get(), !target.window, CurrentProgramIdentity().windowTitle);
  // Without buffers of its own the window shows frames through SDL's window surface.
  std::unique_ptr<sdl::SdlDriver> driver =
      outputs ? std::make_unique<WaylandDriver>(std::move(window), target.window, std::move(outputs))
              : std::make_unique<sdl::SdlDriver>(std::move(window), false, target.window, true);
  sdl::FinishStart(*driver, Picture{});
  return driver;
}

}  // namespace platform::sdl_wayland
