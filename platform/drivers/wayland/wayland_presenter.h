// Showing the composed screen on a Wayland surface. SDL's Wayland driver has no window
// surface of its own and would send the whole window through OpenGL every frame; here the
// screen goes into shared-memory buffers of the compositor's, and only the changed
// rectangles are copied and handed over as damage.
#pragma once

#include <SDL2/SDL.h>
#include <wayland-client.h>

#include <memory>
#include <span>

#include "platform/surface.h"
#include "platform/wintypes.h"

namespace platform::sdl_wayland {

class WaylandPresenter {
 public:
  // Null when the window is not on Wayland or the compositor offers no shared memory. The
  // window shows the screen's rectangle at (x, y) of the window's size.
  static std::unique_ptr<WaylandPresenter> Create(SDL_Window* window, int x, int y);
  // The same for a surface of the program's own connection, `width` x `height`.
  static std::unique_ptr<WaylandPresenter> Create(wl_display* display, wl_surface* surface, int x, int y,
                                                  int width, int height);
  ~WaylandPresenter();
  WaylandPresenter(const WaylandPresenter&) = delete;
  WaylandPresenter& operator=(const WaylandPresenter&) = delete;

  // Copies the rectangles of `screen` into a buffer the compositor is not reading, together
  // with what that buffer missed while others were shown, and commits it with the rectangles
  // as damage. False when no buffer could be had: the caller presents everything again.
  bool Present(const Surface& screen, std::span<const RECT> rects);
  // The window has a new size; its part of the screen keeps its corner.
  void Resized(int width, int height);

 private:
  struct State;
  explicit WaylandPresenter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform::sdl_wayland
