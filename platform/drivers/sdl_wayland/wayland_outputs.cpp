/*
 * Shows one screen picture through one SDL window per output, each drawn by a presenter that knows
 * its window's offset in the outputs' bounding box. Create makes the windows and presenters,
 * Present hands the same picture to all of them, and window ids from SDL events lead back to the
 * offsets. The main window stays the caller's; the extra ones are destroyed here.
 */
#include "platform/drivers/sdl_wayland/wayland_outputs.h"

#include <algorithm>

#include "platform/drivers/sdl/display_bounds.h"

namespace platform::sdl_wayland {

std::unique_ptr<WaylandOutputs> WaylandOutputs::Create(SDL_Window* main, bool everyOutput,
                                                       const std::string& title) {
  auto outputs = std::unique_ptr<WaylandOutputs>(new WaylandOutputs());
  const std::vector<SDL_Rect> bounds = everyOutput ? sdl::DisplayBounds() : std::vector<SDL_Rect>{};
  const int mainDisplay = std::max(SDL_GetWindowDisplayIndex(main), 0);
  const SDL_Rect box = sdl::BoundingBox(bounds);
  const auto add = [&](SDL_Window* window, int x, int y) {
    auto presenter = WaylandPresenter::Create(window, x, y);
    if (presenter == nullptr) return false;
    outputs->outputs_.push_back(Output{window, SDL_GetWindowID(window), x, y, std::move(presenter)});
    return true;
  };
  SDL_Rect own{0, 0, 0, 0};
  if (bounds.size() > 1) SDL_GetDisplayBounds(mainDisplay, &own);
  // With outputs at x -1920 and 0 the box starts at -1920, so a main window on the second gets
  // offset 0 - (-1920) = 1920.
  if (!add(main, own.x - box.x, own.y - box.y)) return nullptr;
  for (int i = 0; bounds.size() > 1 && i < static_cast<int>(bounds.size()); ++i) {
    if (i == mainDisplay || bounds[i].w <= 0) continue;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED_DISPLAY(i),
                                          SDL_WINDOWPOS_UNDEFINED_DISPLAY(i), bounds[i].w, bounds[i].h,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (window == nullptr) continue;  // that output stays as it is
    outputs->own_.push_back(window);
    add(window, bounds[i].x - box.x, bounds[i].y - box.y);
  }
  // Counts presenters made, not outputs found: if the others failed, the screen is the main
  // window's size.
  if (outputs->Several()) {
    outputs->width_ = box.w;
    outputs->height_ = box.h;
  } else {
    SDL_GetWindowSize(main, &outputs->width_, &outputs->height_);
  }
  return outputs;
}

WaylandOutputs::~WaylandOutputs() {
  // The presenters draw on the windows, so they go first.
  outputs_.clear();
  for (SDL_Window* window : own_) SDL_DestroyWindow(window);
}

bool WaylandOutputs::Present(const Surface& screen, std::span<const RECT> rects) {
  bool all = true;
  // The call stands before `&& all`, so a failure on one output does not skip the rest.
  for (Output& o : outputs_) all = o.presenter->Present(screen, rects) && all;
  return all;
}

const WaylandOutputs::Output* WaylandOutputs::Find(Uint32 id) const {
  for (const Output& o : outputs_) {
    if (o.id == id) return &o;
  }
  return nullptr;
}

void WaylandOutputs::ToScreen(Uint32 id, int* x, int* y) const {
  if (const Output* o = Find(id)) {
    *x += o->x;
    *y += o->y;
  }
}

void WaylandOutputs::Resized(Uint32 id, int width, int height) {
  if (const Output* o = Find(id)) o->presenter->Resized(width, height);
  if (!Several()) {
    width_ = width;
    height_ = height;
  }
}

}  // namespace platform::sdl_wayland
