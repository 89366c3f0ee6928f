// The screen on a Wayland compositor. A program cannot place its windows there, so where X11
// spans every monitor with one window, full screen on Wayland is one window per output, each
// showing its part of the screen: the outputs' bounding box, as on X11.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/drivers/sdl_wayland/wayland_presenter.h"

namespace platform::sdl_wayland {

class WaylandOutputs {
 public:
  // Null when `main` is not on Wayland or cannot be shown through shared memory. With
  // `everyOutput`, `main` covers its output and a window of the same title is made for each
  // other output; the screen is then their bounding box.
  static std::unique_ptr<WaylandOutputs> Create(SDL_Window* main, bool everyOutput, const std::string& title);
  ~WaylandOutputs();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Several() const { return outputs_.size() > 1; }
  bool Present(const Surface& screen, std::span<const RECT> rects);
  // The point (x, y) of the window `id` on the screen.
  void ToScreen(Uint32 id, int* x, int* y) const;
  void Resized(Uint32 id, int width, int height);

 private:
  struct Output {
    SDL_Window* window = nullptr;  // the backend's main window, or one in `own`
    Uint32 id = 0;
    int x = 0, y = 0;
    std::unique_ptr<WaylandPresenter> presenter;
  };
  const Output* Find(Uint32 id) const;

  std::vector<Output> outputs_;
  std::vector<SDL_Window*> own_;  // destroyed after their presenters
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::sdl_wayland
