// Showing the composed screen on a Wayland surface: the screen goes into shared-memory buffers
// of the compositor's, and only the changed rectangles are copied and handed over as damage.
#pragma once

#include <wayland-client.h>

#include <memory>
#include <span>

#include "platform/surface.h"
#include "platform/wintypes.h"

namespace platform::wayland {

class WaylandPresenter {
 public:
  // The surface shows the screen's rectangle at (x, y), `width` x `height`; null when the
  // compositor offers no shared memory.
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

}  // namespace platform::wayland
