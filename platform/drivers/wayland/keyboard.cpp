#include "platform/drivers/wayland/keyboard.h"

#include <linux/input-event-codes.h>

#include <string>

#include "platform/backend/cp1252.h"
#include "platform/backend/key_codes.h"
#include "platform/virtual_keys.h"

namespace platform::wayland {

namespace {

// xkb's key codes are evdev's plus 8, as the X server numbered them.
constexpr std::uint32_t kXkbOffset = 8;

// Evdev numbers the keys of the main block, the function keys and the keypad as their set-1
// scan codes; the others, which set 1 reaches through its extended prefix, are here.
ScanCode ScanCodeOfEvdev(std::uint32_t evdev) {
  if (evdev >= KEY_ESC && evdev <= KEY_F12 && evdev != 84 && evdev != 85) return ScanCode{evdev, false};
  struct Entry {
    std::uint32_t evdev;
    UINT code;
  };
  static constexpr Entry kExtended[] = {
      {KEY_KPENTER, 0x1C},   {KEY_RIGHTCTRL, 0x1D}, {KEY_KPSLASH, 0x35}, {KEY_SYSRQ, 0x37},
      {KEY_RIGHTALT, 0x38},  {KEY_HOME, 0x47},      {KEY_UP, 0x48},      {KEY_PAGEUP, 0x49},
      {KEY_LEFT, 0x4B},      {KEY_RIGHT, 0x4D},     {KEY_END, 0x4F},     {KEY_DOWN, 0x50},
      {KEY_PAGEDOWN, 0x51},  {KEY_INSERT, 0x52},    {KEY_DELETE, 0x53},  {KEY_LEFTMETA, 0x5B},
      {KEY_RIGHTMETA, 0x5C}, {KEY_COMPOSE, 0x5D},
  };
  for (const Entry& e : kExtended) {
    if (e.evdev == evdev) return ScanCode{e.code, true};
  }
  return ScanCode{};
}

// The virtual key of a keysym that names one whatever the layout; 0 for the others, whose
// key is the one at their place.
UINT VirtualKeyOfSym(xkb_keysym_t sym) {
  if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return 'A' + (sym - XKB_KEY_a);
  if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return 'A' + (sym - XKB_KEY_A);
  if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return '0' + (sym - XKB_KEY_0);
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F12) return VK_F1 + (sym - XKB_KEY_F1);
  struct Entry {
    xkb_keysym_t sym;
    UINT vk;
  };
  static constexpr Entry kTable[] = {
      {XKB_KEY_Return, VK_RETURN},
      {XKB_KEY_KP_Enter, VK_RETURN},
      {XKB_KEY_Escape, VK_ESCAPE},
      {XKB_KEY_BackSpace, VK_BACK},
      {XKB_KEY_Tab, VK_TAB},
      {XKB_KEY_ISO_Left_Tab, VK_TAB},
      {XKB_KEY_space, VK_SPACE},
      {XKB_KEY_Shift_L, VK_SHIFT},
      {XKB_KEY_Shift_R, VK_SHIFT},
      {XKB_KEY_Control_L, VK_CONTROL},
      {XKB_KEY_Control_R, VK_CONTROL},
      {XKB_KEY_Alt_L, VK_MENU},
      {XKB_KEY_Alt_R, VK_MENU},
      {XKB_KEY_Caps_Lock, VK_CAPITAL},
      {XKB_KEY_Home, VK_HOME},
      {XKB_KEY_End, VK_END},
      {XKB_KEY_Prior, VK_PRIOR},
      {XKB_KEY_Next, VK_NEXT},
      {XKB_KEY_Left, VK_LEFT},
      {XKB_KEY_Right, VK_RIGHT},
      {XKB_KEY_Up, VK_UP},
      {XKB_KEY_Down, VK_DOWN},
      {XKB_KEY_Insert, VK_INSERT},
      {XKB_KEY_Delete, VK_DELETE},
      {XKB_KEY_Print, VK_SNAPSHOT},
      {XKB_KEY_Pause, VK_PAUSE},
      {XKB_KEY_Num_Lock, VK_NUMLOCK},
      {XKB_KEY_Scroll_Lock, VK_SCROLL},
  };
  for (const Entry& e : kTable) {
    if (e.sym == sym) return e.vk;
  }
  return 0;
}

}  // namespace

input::Key KeyOf(std::uint32_t evdev, xkb_keysym_t sym, bool down) {
  const ScanCode scan = ScanCodeOfEvdev(evdev);
  UINT vk = VirtualKeyOfSym(sym);
  if (vk == 0) vk = VirtualKeyAt(scan);
  return input::Key{vk, scan.code, scan.extended, down, false};
}

Keyboard::Keyboard(KeySink sink) : sink_(std::move(sink)), context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

Keyboard::~Keyboard() {
  state_.reset();
  keymap_.reset();
  if (context_ != nullptr) xkb_context_unref(context_);
}

bool Keyboard::SetKeymap(std::string_view text) {
  if (context_ == nullptr) return false;
  // The text the compositor maps ends in a NUL it counts in the size.
  const std::string copy(text.substr(0, text.find('\0')));
  std::unique_ptr<xkb_keymap, KeymapFree> keymap(xkb_keymap_new_from_string(
      context_, copy.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (keymap == nullptr) return false;
  std::unique_ptr<xkb_state, StateFree> state(xkb_state_new(keymap.get()));
  if (state == nullptr) return false;
  // The key that repeated was a key of the old map.
  repeating_ = 0;
  state_ = std::move(state);
  keymap_ = std::move(keymap);
  return true;
}

void Keyboard::Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                         std::uint32_t group) {
  if (state_ != nullptr) xkb_state_update_mask(state_.get(), depressed, latched, locked, 0, 0, group);
}

void Keyboard::SetRepeat(int rate, int delayMs) {
  rate_ = rate > 0 ? rate : 0;
  delayMs_ = delayMs > 0 ? delayMs : 0;
  if (rate_ == 0) repeating_ = 0;
}

void Keyboard::Key(std::uint32_t key, bool down, DWORD now) {
  if (state_ == nullptr) return;  // no keymap yet: nothing says what the key is
  Send(key, down, false);
  if (down && rate_ > 0 && xkb_keymap_key_repeats(keymap_.get(), key + kXkbOffset)) {
    repeating_ = key;
    repeatAt_ = now + static_cast<DWORD>(delayMs_);
  } else if (!down && key == repeating_) {
    repeating_ = 0;
  }
}

int Keyboard::UntilRepeat(DWORD now) const {
  if (repeating_ == 0) return -1;
  const auto left = static_cast<int>(repeatAt_ - now);
  return left > 0 ? left : 0;
}

void Keyboard::Repeat(DWORD now) {
  if (repeating_ == 0 || state_ == nullptr || static_cast<int>(repeatAt_ - now) > 0) return;
  Send(repeating_, true, true);
  repeatAt_ = now + static_cast<DWORD>(1000 / rate_);
}

void Keyboard::Send(std::uint32_t key, bool down, bool repeat) {
  const xkb_keycode_t code = key + kXkbOffset;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_.get(), code);
  const xkb_keysym_t* syms = nullptr;
  const int count = layout == XKB_LAYOUT_INVALID
                        ? 0
                        : xkb_keymap_key_get_syms_by_level(keymap_.get(), code, layout, 0, &syms);
  input::Key event = KeyOf(key, count > 0 ? syms[0] : XKB_KEY_NoSymbol, down);
  event.repeat = repeat;
  if (event.virtualKey != 0) sink_.key(event);
  if (!down) return;
  char text[64];
  const int length = xkb_state_key_get_utf8(state_.get(), code, text, sizeof text);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return;
  // Control characters are the keys' own (Return, Backspace, Ctrl+letter): the window system
  // makes those from the key itself.
  for (char c : Utf8ToCp1252(std::string_view(text, static_cast<std::size_t>(length)))) {
    const auto byte = static_cast<BYTE>(c);
    if (byte >= 0x20 && byte != 0x7F) sink_.character(byte);
  }
}

}  // namespace platform::wayland
