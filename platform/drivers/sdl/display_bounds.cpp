/*
 * Asks SDL for each display's rectangle and joins them into one box.
 */
#include "platform/drivers/sdl/display_bounds.h"

#include <algorithm>

namespace platform::sdl {

std::vector<SDL_Rect> DisplayBounds() {
  // A negative count, SDL's error result, becomes an empty list.
  std::vector<SDL_Rect> bounds(static_cast<size_t>(std::max(SDL_GetNumVideoDisplays(), 0)),
                               SDL_Rect{0, 0, 0, 0});
  for (size_t i = 0; i < bounds.size(); ++i) {
    if (SDL_GetDisplayBounds(static_cast<int>(i), &bounds[i]) != 0) bounds[i] = SDL_Rect{0, 0, 0, 0};
  }
  return bounds;
}

SDL_Rect BoundingBox(const std::vector<SDL_Rect>& rects) {
  SDL_Rect box{0, 0, 0, 0};
  for (const SDL_Rect& r : rects) {
    if (r.w <= 0 || r.h <= 0) continue;
    // Zero width marks a box not yet begun, since empty rectangles are skipped.
    if (box.w == 0) {
      box = r;
    } else {
      SDL_UnionRect(&box, &r, &box);
    }
  }
  return box;
}

}  // namespace platform::sdl
