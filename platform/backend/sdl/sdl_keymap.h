#pragma once

#include <SDL2/SDL.h>

#include "platform/wintypes.h"

namespace platform {

// The Windows virtual-key code of an SDL key; 0 for keys Windows has no code for.
UINT VirtualKeyOf(const SDL_Keysym& key);

}  // namespace platform
