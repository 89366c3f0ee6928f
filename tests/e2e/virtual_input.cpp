// A pointer and a keyboard for a headless Wayland compositor, whose seat has no devices. Both
// stay for as long as this runs, so a client keeps one keyboard with one keymap (clients given
// a new keyboard and keymap for every key, as by one-shot typing tools, do not all cope) and
// receives the motion of `swaymsg seat - cursor move`. Lines on the standard input drive them:
//   move DX DY     a relative pointer motion
//   click          the left button pressed and released
//   key NAME...    each key (an XKB keysym name: a, Return, Tab) pressed and released
//   down NAME / up NAME    one key held or let go (Alt_L)
//   type TEXT      the text, shifted where a character needs it
// It prints "ready" once both devices exist, "ok" after each line, and ends at the end of the input.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/e2e/protocols/virtual-input-client.h"

namespace {

wl_seat* seat = nullptr;
zwlr_virtual_pointer_manager_v1* pointers = nullptr;
zwp_virtual_keyboard_manager_v1* keyboards = nullptr;

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (seat == nullptr && std::strcmp(interface, wl_seat_interface.name) == 0) {
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

class Keyboard {
 public:
  explicit Keyboard(zwp_virtual_keyboard_v1* keyboard) : keyboard_(keyboard) {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    state_ = xkb_state_new(keymap_);
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
      zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                     static_cast<uint32_t>(size));
    }
    if (fd >= 0) close(fd);
    std::free(text);
  }
  ~Keyboard() {
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }

  // The key giving `sym`, and whether it needs Shift; false when the keymap has none.
  bool Find(xkb_keysym_t sym, xkb_keycode_t* code, bool* shifted) const {
    for (xkb_keycode_t c = xkb_keymap_min_keycode(keymap_); c <= xkb_keymap_max_keycode(keymap_); ++c) {
      for (xkb_level_index_t level = 0; level < 2; ++level) {
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap_, c, 0, level, &syms) > 0 && syms[0] == sym) {
          *code = c;
          *shifted = level == 1;
          return true;
        }
      }
    }
    return false;
  }

  void Send(xkb_keycode_t code, bool down) {
    zwp_virtual_keyboard_v1_key(keyboard_, time_ += 10, code - 8,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(state_, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                                      xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                                      xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                                      xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
  }

  bool Press(xkb_keysym_t sym, bool down, bool up) {
    xkb_keycode_t code = 0, shift = 0;
    bool shifted = false, unused = false;
    if (!Find(sym, &code, &shifted) || !Find(XKB_KEY_Shift_L, &shift, &unused)) return false;
    if (shifted && down) Send(shift, true);
    if (down) Send(code, true);
    if (up) Send(code, false);
    if (shifted && up) Send(shift, false);
    return true;
  }

 private:
  zwp_virtual_keyboard_v1* keyboard_;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  uint32_t time_ = 0;
};

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "virtual_input: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  wl_registry_add_listener(registry, &listener, nullptr);
  wl_display_roundtrip(display);
  if (seat == nullptr || pointers == nullptr || keyboards == nullptr) {
    std::fprintf(stderr, "virtual_input: the compositor offers no virtual pointer or keyboard\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers, seat);
  Keyboard keyboard(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat));
  wl_display_roundtrip(display);
  std::printf("ready\n");
  std::fflush(stdout);
  constexpr uint32_t kLeftButton = 0x110;  // BTN_LEFT
  uint32_t time = 0;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    bool done = true;
    if (command == "move") {
      double dx = 0, dy = 0;
      words >> dx >> dy;
      zwlr_virtual_pointer_v1_motion(pointer, time += 10, wl_fixed_from_double(dx), wl_fixed_from_double(dy));
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (command == "click") {
      zwlr_virtual_pointer_v1_button(pointer, time += 10, kLeftButton, WL_POINTER_BUTTON_STATE_PRESSED);
      zwlr_virtual_pointer_v1_frame(pointer);
      zwlr_virtual_pointer_v1_button(pointer, time += 10, kLeftButton, WL_POINTER_BUTTON_STATE_RELEASED);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (command == "key" || command == "down" || command == "up") {
      for (std::string name; words >> name;) {
        const xkb_keysym_t sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        done = done && keyboard.Press(sym, command != "up", command != "down");
      }
    } else if (command == "type") {
      std::string text;
      std::getline(words >> std::ws, text);
      for (unsigned char c : text) done = done && keyboard.Press(xkb_utf32_to_keysym(c), true, true);
    } else {
      done = false;
    }
    wl_display_roundtrip(display);
    if (done) {
      std::printf("ok\n");
    } else {
      std::printf("unknown: %s\n", line.c_str());
    }
    std::fflush(stdout);
  }
  wl_display_disconnect(display);
  return 0;
}
