/*
 * Turns the two things SDL reports about a key, the symbol its layout gives it and its physical
 * position, into Windows key codes. VirtualKeyOf tries the symbol first and falls back on the
 * position, while ScanCodeOf goes by the position alone. Both rely on PlaceOf, a lookup without
 * state.
 */
#include "platform/drivers/sdl/sdl_keymap.h"

#include "platform/virtual_keys.h"

namespace platform {

namespace {

// The code of the key's place on a US keyboard.
UINT PlaceOf(SDL_Scancode s);

}  // namespace

// On a French layout the key at SDL_SCANCODE_Q has the symbol 'a', so it gives 'A' (97 - 97 + 65 =
// 65) and not 'Q'.
UINT VirtualKeyOf(const SDL_Keysym& key) {
  // Letters and digits follow the keyboard layout, as Windows' codes for them do.
  if (key.sym >= 'a' && key.sym <= 'z') return static_cast<UINT>(key.sym - 'a' + 'A');
  if (key.sym >= '0' && key.sym <= '9') return static_cast<UINT>(key.sym);
  // Symbols outside a-z and 0-9 end here: the French top-row key that types '&' still gives '1',
  // and a Cyrillic letter key gives the US letter of its position.
  return PlaceOf(key.scancode);
}

ScanCode ScanCodeOf(SDL_Scancode scancode) {
  // The UINT from PlaceOf selects the overload for virtual-key codes; handing on the SDL_Scancode
  // itself would call this function again without end.
  return ScanCodeOf(PlaceOf(scancode));
}

namespace {

UINT PlaceOf(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + (s - SDL_SCANCODE_A);
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
  // SDL numbers 0 after 9, but Windows puts '0' before '1', so zero cannot join the range above;
  // the keypad's zero is in the table for the same reason.
  if (s == SDL_SCANCODE_0) return '0';
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return VK_F1 + (s - SDL_SCANCODE_F1);
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return VK_NUMPAD1 + (s - SDL_SCANCODE_KP_1);
  struct Entry {
    SDL_Scancode scancode;
    UINT vk;
  };
  // Left and right Ctrl, Shift and Alt share one code, as do both Enter keys, so the side is lost
  // for ScanCodeOf too.
  static constexpr Entry kTable[] = {
      {SDL_SCANCODE_RETURN, VK_RETURN},
      {SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDL_SCANCODE_BACKSPACE, VK_BACK},
      {SDL_SCANCODE_TAB, VK_TAB},
      {SDL_SCANCODE_SPACE, VK_SPACE},
      {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
      {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
      {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
      {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
      {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
      {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
      {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
      {SDL_SCANCODE_GRAVE, VK_OEM_3},
      {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
      {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
      {SDL_SCANCODE_SLASH, VK_OEM_2},
      {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
      {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
      {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
      {SDL_SCANCODE_PAUSE, VK_PAUSE},
      {SDL_SCANCODE_INSERT, VK_INSERT},
      {SDL_SCANCODE_HOME, VK_HOME},
      {SDL_SCANCODE_PAGEUP, VK_PRIOR},
      {SDL_SCANCODE_DELETE, VK_DELETE},
      {SDL_SCANCODE_END, VK_END},
      {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
      {SDL_SCANCODE_RIGHT, VK_RIGHT},
      {SDL_SCANCODE_LEFT, VK_LEFT},
      {SDL_SCANCODE_DOWN, VK_DOWN},
      {SDL_SCANCODE_UP, VK_UP},
      {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
      {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
      {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
      {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
      {SDL_SCANCODE_KP_PLUS, VK_ADD},
      {SDL_SCANCODE_KP_0, VK_NUMPAD0},
      {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
      {SDL_SCANCODE_LCTRL, VK_CONTROL},
      {SDL_SCANCODE_RCTRL, VK_CONTROL},
      {SDL_SCANCODE_LSHIFT, VK_SHIFT},
      {SDL_SCANCODE_RSHIFT, VK_SHIFT},
      {SDL_SCANCODE_LALT, VK_MENU},
      {SDL_SCANCODE_RALT, VK_MENU},
      {SDL_SCANCODE_F10, VK_F10},
  };
  for (const Entry& e : kTable) {
    if (e.scancode == s) return e.vk;
  }
  return 0;
}

}  // namespace

}  // namespace platform
