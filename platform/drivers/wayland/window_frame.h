#pragma once

#include <functional>
#include <memory>

struct wl_display;
struct wl_surface;

namespace platform::wayland {

// The ordinary window's title bar, drawn by the program itself (libdecor and its decoration
// plugin) on compositors that draw none. The frame makes the window's toplevel; the window's
// content keeps the size the program gives it.
class WindowFrame {
 public:
  struct Events {
    std::function<void(bool active)> configured;  // the content may be shown
    std::function<void()> closed;                 // the title bar's close button
  };

  // Null where the build has no libdecor or it cannot start on this compositor.
  static std::unique_ptr<WindowFrame> Create(wl_display* display, wl_surface* surface, int width, int height,
                                             Events events);
  virtual ~WindowFrame() = default;

  virtual void Resize(int width, int height) = 0;
  // A descriptor of the frame's own to wait on beside the display's, or -1 where it has none.
  virtual int Descriptor() const = 0;
  // What arrived on Descriptor().
  virtual void Dispatch() = 0;
};

}  // namespace platform::wayland
