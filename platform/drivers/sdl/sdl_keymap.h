#pragma once

#include <SDL2/SDL.h>

#include "platform/backend/key_codes.h"
#include "platform/wintypes.h"

namespace platform {

// The Windows virtual-key code of an SDL key; 0 for keys Windows has no code for. Letters and
// digits follow the keyboard layout.
UINT VirtualKeyOf(const SDL_Keysym& key);
// The set-1 scan code of the physical key, whatever the layout makes it type.
ScanCode ScanCodeOf(SDL_Scancode scancode);

}  // namespace platform
