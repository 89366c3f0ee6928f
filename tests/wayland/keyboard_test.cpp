/*
 * Drives a Keyboard with evdev key codes and times given by hand, and checks what comes out of its
 * two sinks, one for keys and one for characters. The fixture compiles real XKB layouts to text,
 * as SetKeymap takes them, and gathers the output in typed_. No compositor or clock is involved,
 * so repeats fall due exactly when a test says. The last test calls KeyOf directly, with no keymap
 * at all.
 */
#include "platform/drivers/wayland/keyboard.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/user.h"

namespace platform::wayland {
namespace {

// A layout's keymap in the text form a compositor sends, NUL included.
std::string KeymapText(const char* layout) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  std::string text;
  // A layout that does not compile leaves the text empty, which SetUp takes as a reason to skip.
  if (keymap != nullptr) {
    char* s = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    text.assign(s, std::strlen(s) + 1);
    // The string is the caller's to free, and comes from malloc.
    std::free(s);
    xkb_keymap_unref(keymap);
  }
  xkb_context_unref(context);
  return text;
}

struct Typed {
  std::vector<input::Key> keys;
  std::string text;
};

class WaylandKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    us_ = KeymapText("us");
    de_ = KeymapText("de");
    if (us_.empty() || de_.empty()) GTEST_SKIP() << "no XKB layouts installed";
  }
  Keyboard keyboard_{KeySink{[this](const input::Key& k) { typed_.keys.push_back(k); },
                             [this](BYTE c) { typed_.text += static_cast<char>(c); }}};
  Typed typed_;
  std::string us_, de_;
};

TEST_F(WaylandKeyboard, KeysFollowTheKeymapAndAReplacedKeymapTakesOver) {
  keyboard_.Key(KEY_Y, true, 0);  // no keymap yet: nothing says what the key is
  EXPECT_TRUE(typed_.keys.empty());
  ASSERT_TRUE(keyboard_.SetKeymap(us_));
  keyboard_.Key(KEY_Y, true, 0);
  keyboard_.Key(KEY_Y, false, 10);
  // The German layout swaps Y and Z; the key's place (its scan code) stays.
  ASSERT_TRUE(keyboard_.SetKeymap(de_));
  keyboard_.Key(KEY_Y, true, 20);
  // Two presses and one release under the two keymaps; the press before any keymap left nothing.
  // Only presses add text, hence "yz" from three keys.
  ASSERT_EQ(typed_.keys.size(), 3u);
  EXPECT_EQ(typed_.keys[0].virtualKey, static_cast<UINT>('Y'));
  EXPECT_FALSE(typed_.keys[1].down);
  EXPECT_EQ(typed_.keys[2].virtualKey, static_cast<UINT>('Z'));
  EXPECT_EQ(typed_.keys[2].scanCode, typed_.keys[0].scanCode);
  EXPECT_EQ(typed_.text, "yz");
  // A keymap that cannot be read keeps the one before.
  EXPECT_FALSE(keyboard_.SetKeymap("xkb_keymap { nonsense"));
  keyboard_.Key(KEY_Y, true, 30);
  EXPECT_EQ(typed_.text, "yzz");
}

TEST_F(WaylandKeyboard, ShiftAndControlShapeTheText) {
  ASSERT_TRUE(keyboard_.SetKeymap(us_));
  // Indices, not masks: Shift becomes 1 << 0 = 1 and Control 1 << 2 = 4 in the calls below.
  const xkb_mod_index_t shift = 0, control = 2;  // the evdev rules' first modifiers
  keyboard_.Modifiers(1u << shift, 0, 0, 0);
  keyboard_.Key(KEY_A, true, 0);
  keyboard_.Modifiers(1u << control, 0, 0, 0);
  keyboard_.Key(KEY_A, true, 0);  // Ctrl+A: the window system makes its character
  keyboard_.Modifiers(0, 0, 0, 0);
  keyboard_.Key(KEY_ENTER, true, 0);
  // Neither Ctrl+A nor Enter reaches the character sink, though both arrive as keys.
  EXPECT_EQ(typed_.text, "A");
  ASSERT_EQ(typed_.keys.size(), 3u);
  EXPECT_EQ(typed_.keys[2].virtualKey, static_cast<UINT>(VK_RETURN));
}

TEST_F(WaylandKeyboard, AHeldKeyRepeatsUntilReleasedOrTheKeymapChanges) {
  ASSERT_TRUE(keyboard_.SetKeymap(us_));
  // 25 repeats a second, so 1000 / 25 = 40 ms apart, after a first delay of 600 ms.
  keyboard_.SetRepeat(25, 600);
  // With no key held, -1 says that no repeat is due.
  EXPECT_EQ(keyboard_.UntilRepeat(0), -1);
  keyboard_.Key(KEY_BACKSPACE, true, 1000);
  EXPECT_EQ(keyboard_.UntilRepeat(1000), 600);
  keyboard_.Repeat(1599);  // not yet
  keyboard_.Repeat(1600);
  EXPECT_EQ(keyboard_.UntilRepeat(1600), 40);
  keyboard_.Repeat(1640);
  // The press at 1000 and the repeats at 1600 and 1640; the call at 1599 came 1 ms early and added
  // nothing.
  ASSERT_EQ(typed_.keys.size(), 3u);
  EXPECT_TRUE(typed_.keys[1].repeat);
  EXPECT_EQ(typed_.keys[2].virtualKey, static_cast<UINT>(VK_BACK));
  keyboard_.Key(KEY_BACKSPACE, false, 1650);
  EXPECT_EQ(keyboard_.UntilRepeat(1650), -1);
  keyboard_.Key(KEY_A, true, 2000);
  ASSERT_TRUE(keyboard_.SetKeymap(de_));  // the key that repeated belonged to the old map
  EXPECT_EQ(keyboard_.UntilRepeat(2000), -1);
}

// The virtual key follows the keysym for letters and named keys, but the place for others: the
// minus key stays VK_OEM_MINUS though it types ssharp, and keypad 1 stays VK_NUMPAD1 though its
// keysym is KP_End. The scan code follows the place in each case. The extended flag parts keys
// that share one, such as the right Control from the left at 0x1D.
TEST(WaylandKeys, NamedKeysFollowTheKeymapOthersTheirPlace) {
  struct Case {
    std::uint32_t evdev;
    xkb_keysym_t sym;
    UINT vk;
    UINT scan;
    bool extended;
  };
  const Case cases[] = {
      {KEY_A, XKB_KEY_q, 'Q', 0x1E, false},             // a French keyboard's A place types Q
      {KEY_ESC, XKB_KEY_space, VK_SPACE, 0x01, false},  // a virtual keyboard's own keymap
      {KEY_RIGHTCTRL, XKB_KEY_Control_R, VK_CONTROL, 0x1D, true},
      {KEY_UP, XKB_KEY_Up, VK_UP, 0x48, true},
      {KEY_KP1, XKB_KEY_KP_End, VK_NUMPAD1, 0x4F, false},
      {KEY_KPENTER, XKB_KEY_KP_Enter, VK_RETURN, 0x1C, true},
      {KEY_MINUS, XKB_KEY_ssharp, VK_OEM_MINUS, 0x0C, false},
      {KEY_F11, XKB_KEY_F11, VK_F11, 0x57, false},
      {KEY_LEFTMETA, XKB_KEY_Super_L, 0, 0x5B, true},
  };
  for (const Case& c : cases) {
    const input::Key key = KeyOf(c.evdev, c.sym, true);
    EXPECT_EQ(key.virtualKey, c.vk) << c.evdev;
    EXPECT_EQ(key.scanCode, c.scan) << c.evdev;
    EXPECT_EQ(key.extended, c.extended) << c.evdev;
  }
}

}  // namespace
}  // namespace platform::wayland
