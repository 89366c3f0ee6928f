// Where the displays lie on the desktop, as SDL reports them.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace platform::sdl {

// One rectangle per display, by SDL's display index; empty (0 x 0) where SDL cannot tell.
std::vector<SDL_Rect> DisplayBounds();
// The bounding box of the rectangles that are not empty; empty when none is.
SDL_Rect BoundingBox(const std::vector<SDL_Rect>& rects);

}  // namespace platform::sdl
