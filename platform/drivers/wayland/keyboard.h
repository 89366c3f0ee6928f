// A Wayland keyboard's keys as the platform's key and character events. The compositor sends
// the keymap (again whenever the keyboard device changes: a second keyboard, a virtual one),
// evdev key codes and the modifier state; the keymap decides which letter a key types, the
// key's place its virtual key where no letter or digit is typed. Key repeat is the client's
// job on Wayland: the owner asks when the next repeat is due and calls Repeat then.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/backend/input.h"
#include "platform/wintypes.h"

namespace platform::wayland {

struct KeySink {
  std::function<void(const input::Key&)> key = input::KeyEvent;
  std::function<void(BYTE)> character = input::CharEvent;
};

class Keyboard {
 public:
  explicit Keyboard(KeySink sink = {});
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // A keymap in the XKB text format. One that cannot be read leaves the one before, if any;
  // false then.
  bool SetKeymap(std::string_view text);
  bool HasKeymap() const { return state_ != nullptr; }
  // `key` is an evdev code; `now` the platform's clock, for the repeat.
  void Key(std::uint32_t key, bool down, DWORD now);
  void Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  // Characters a second (0: no repeat) and the delay before the first repeat.
  void SetRepeat(int rate, int delayMs);
  // The keyboard focus left: keys held no longer repeat.
  void Left() { repeating_ = 0; }
  // Milliseconds until the next repeat is due (0: now), or -1 when no key repeats.
  int UntilRepeat(DWORD now) const;
  void Repeat(DWORD now);

 private:
  struct KeymapFree {
    void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
  };
  struct StateFree {
    void operator()(xkb_state* s) const { xkb_state_unref(s); }
  };
  void Send(std::uint32_t key, bool down, bool repeat);

  KeySink sink_;
  xkb_context* context_ = nullptr;
  std::unique_ptr<xkb_keymap, KeymapFree> keymap_;
  std::unique_ptr<xkb_state, StateFree> state_;
  std::uint32_t repeating_ = 0;  // the evdev code of the key that repeats, 0 for none
  DWORD repeatAt_ = 0;
  int rate_ = 25;
  int delayMs_ = 600;
};

// The platform's virtual key and scan code of an evdev key, with `sym` the keysym the key
// types at the first level of its layout: letters, digits and the named keys (Return,
// Escape, the arrows ...) follow the keymap, which a virtual keyboard makes up as it likes;
// other keys are the keys at their place.
input::Key KeyOf(std::uint32_t evdev, xkb_keysym_t sym, bool down);

}  // namespace platform::wayland
