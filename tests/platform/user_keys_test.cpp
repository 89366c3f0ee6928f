/*
 * Checks how an SDL key event turns into the Windows virtual key and the keyboard scan code, which
 * come from different parts of the event.
 */
#include <gtest/gtest.h>

#include "platform/backend/key_codes.h"
#include "platform/drivers/sdl/sdl_keymap.h"
#include "platform/user.h"

namespace {

TEST(KeyMapping, SdlKeysBecomeVirtualKeysWithTheirScanCodes) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    UINT vk;
    UINT scan;
    // Tells apart keys that share a scan code: the arrow Left has 0x4B like the keypad's 4, and
    // Delete has 0x53 like the keypad's decimal point.
    bool extended;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, SDLK_a, 'A', 0x1E, false},
      {SDL_SCANCODE_Q, SDLK_a, 'A', 0x10, false},  // the layout names the key, the place gives the scan code
      {SDL_SCANCODE_5, SDLK_5, '5', 0x06, false},
      {SDL_SCANCODE_F1, SDLK_F1, VK_F1, 0x3B, false},
      {SDL_SCANCODE_F12, SDLK_F12, VK_F12, 0x58, false},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE, 0x01, false},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN, 0x1C, false},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT, 0x4B, true},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, VK_DELETE, 0x53, true},
      {SDL_SCANCODE_RALT, SDLK_RALT, VK_MENU, 0x38, false},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, VK_NUMPAD7, 0x47, false},
      {SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0, 0, false},  // no Windows code
  };
  for (const Case& c : cases) {
    // Zeroed so that no modifier is set.
    SDL_Keysym key{};
    key.scancode = c.scancode;
    key.sym = c.sym;
    UINT vk = platform::VirtualKeyOf(key);
    EXPECT_EQ(vk, c.vk) << SDL_GetScancodeName(c.scancode);
    // The physical position alone decides the scan code; the layout's symbol is not passed.
    platform::ScanCode scan = platform::ScanCodeOf(c.scancode);
    EXPECT_EQ(scan.code, c.scan) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(scan.extended, c.extended) << SDL_GetScancodeName(c.scancode);
  }
}

}  // namespace
