/*
 * Maps the two strings of a browser key event to one virtual-key code. The character the layout
 * produces is tried first, then the numbered families of key places, then a table of the remaining
 * places. The first match wins, and 0 means that none matched.
 */
#include "platform/drivers/browser/browser_keymap.h"

#include <cstring>
#include <string_view>

#include "platform/virtual_keys.h"

namespace platform {

UINT VirtualKeyOfDomKey(const char* code, const char* key) {
  // Letters and digits follow the keyboard layout, as Windows' codes for them do.
  if (key[0] != 0 && key[1] == 0) {
    // On a French layout the key at place KeyQ gives "a", so the result is 'A'. Other single
    // characters, such as "&", fall through to the key's place.
    char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<UINT>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<UINT>(c);
  }
  std::string_view place = code;
  // Adds the number after the prefix to the base: "F12" gives VK_F1 + 11. A 0 means no match, so
  // "NumpadAdd", whose rest is no number, goes on to the table.
  auto numbered = [&](std::string_view prefix, int first, int last, UINT base) -> UINT {
    if (!place.starts_with(prefix)) return 0;
    std::string_view rest = place.substr(prefix.size());
    int n = 0;
    for (char c : rest) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    return !rest.empty() && n >= first && n <= last ? base + static_cast<UINT>(n - first) : 0;
  };
  // Reached when the layout gives no Latin letter, as on a Cyrillic one, where the key's text is
  // two UTF-8 bytes: "KeyQ" then gives 'Q'.
  if (place.size() == 4 && place.starts_with("Key")) return static_cast<UINT>(place[3]);
  if (UINT vk = numbered("Digit", 0, 9, '0')) return vk;
  if (UINT vk = numbered("F", 1, 12, VK_F1)) return vk;
  if (UINT vk = numbered("Numpad", 0, 9, VK_NUMPAD0)) return vk;
  struct Entry {
    const char* code;
    UINT vk;
  };
  // Left and right modifiers share one code, as do both Enter keys.
  static constexpr Entry kTable[] = {
      {"Enter", VK_RETURN},
      {"NumpadEnter", VK_RETURN},
      {"Escape", VK_ESCAPE},
      {"Backspace", VK_BACK},
      {"Tab", VK_TAB},
      {"Space", VK_SPACE},
      {"Minus", VK_OEM_MINUS},
      {"Equal", VK_OEM_PLUS},
      {"BracketLeft", VK_OEM_4},
      {"BracketRight", VK_OEM_6},
      {"Backslash", VK_OEM_5},
      {"Semicolon", VK_OEM_1},
      {"Quote", VK_OEM_7},
      {"Backquote", VK_OEM_3},
      {"Comma", VK_OEM_COMMA},
      {"Period", VK_OEM_PERIOD},
      {"Slash", VK_OEM_2},
      {"CapsLock", VK_CAPITAL},
      {"PrintScreen", VK_SNAPSHOT},
      {"ScrollLock", VK_SCROLL},
      {"Pause", VK_PAUSE},
      {"Insert", VK_INSERT},
      {"Home", VK_HOME},
      {"PageUp", VK_PRIOR},
      {"Delete", VK_DELETE},
      {"End", VK_END},
      {"PageDown", VK_NEXT},
      {"ArrowRight", VK_RIGHT},
      {"ArrowLeft", VK_LEFT},
      {"ArrowDown", VK_DOWN},
      {"ArrowUp", VK_UP},
      {"NumLock", VK_NUMLOCK},
      {"NumpadDivide", VK_DIVIDE},
      {"NumpadMultiply", VK_MULTIPLY},
      {"NumpadSubtract", VK_SUBTRACT},
      {"NumpadAdd", VK_ADD},
      {"NumpadDecimal", VK_DECIMAL},
      {"ControlLeft", VK_CONTROL},
      {"ControlRight", VK_CONTROL},
      {"ShiftLeft", VK_SHIFT},
      {"ShiftRight", VK_SHIFT},
      {"AltLeft", VK_MENU},
      {"AltRight", VK_MENU},
  };
  for (const Entry& e : kTable) {
    if (place == e.code) return e.vk;
  }
  return 0;
}

}  // namespace platform
