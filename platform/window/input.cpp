// Input from the backend turned into messages: keys to the focus window, the mouse to the
// window under it or to the capture window.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/backend/backend.h"
#include "platform/backend/input.h"
#include "platform/window/internal.h"

namespace platform::window {

namespace {

struct InputState {
  std::array<bool, 256> down{};
  // Flips on each fresh press and not on release or repeat; GetKeyState returns it as the low bit.
  std::array<bool, 256> toggled{};
  POINT cursor{};
  // Cleared by PointerUnknown and set again by the next position; the stored cursor keeps its last
  // value meanwhile.
  bool cursorKnown = true;
  UINT lastScanCode = 0;
  std::uint32_t presses = 0;  // key-down events so far
  std::uint32_t typing = 0;   // the press whose characters come now (0 after a release)
};

InputState& KeyboardAndPointer() {
  static InputState state;
  return state;
}

bool Down(UINT vk) {
  return KeyboardAndPointer().down[vk & 0xFF];
}

WPARAM MouseKeys() {
  WPARAM keys = 0;
  if (Down(VK_LBUTTON)) keys |= MK_LBUTTON;
  if (Down(VK_RBUTTON)) keys |= MK_RBUTTON;
  if (Down(VK_MBUTTON)) keys |= MK_MBUTTON;
  if (Down(VK_SHIFT)) keys |= MK_SHIFT;
  if (Down(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

// The capture window gets the mouse wherever the pointer is and without the enabled test;
// otherwise a disabled window under the pointer swallows the event.
HWND MouseTarget(int x, int y) {
  if (HWND capture = GetCapture()) return capture;
  HWND hwnd = WindowFromPoint(POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  return IsWindowEnabled(hwnd) ? hwnd : nullptr;
}

// Under capture the pointer can lie left of or above the client area, so each half of the result
// is a signed 16-bit value: client point (-5, 10) packs as 0x000AFFFB.
LPARAM ClientPoint(HWND hwnd, int x, int y) {
  POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  ScreenToClient(hwnd, &p);
  return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  PostInput(MSG{hwnd, message, wParam, lParam, 0, {}});
}

// Keeps the pointer on a pixel of the screen: at a width of 1920, x = 2000 becomes 1919. The inner
// max keeps the upper bound from falling below 0, which std::clamp does not allow, when the screen
// has no size.
void SetPosition(int x, int y) {
  Driver& b = CurrentBackend();
  KeyboardAndPointer().cursorKnown = true;
  KeyboardAndPointer().cursor =
      POINT{static_cast<std::int16_t>(std::clamp(x, 0, std::max(0, b.ScreenWidth() - 1))),
            static_cast<std::int16_t>(std::clamp(y, 0, std::max(0, b.ScreenHeight() - 1)))};
}

}  // namespace

// May rewrite the message even where it then returns false, so TakeInput passes a copy of the
// queued one. A character without a focus window is dropped, while a key falls back to the active
// window.
bool AddressKeyboardInput(MSG* msg) {
  HWND target = GetFocus();
  if (target == nullptr && msg->message != WM_CHAR && msg->message != WM_SYSCHAR) {
    target = GetActiveWindow();
    if (msg->message == WM_KEYDOWN) msg->message = WM_SYSKEYDOWN;
    if (msg->message == WM_KEYUP) msg->message = WM_SYSKEYUP;
  }
  if (target == nullptr || !IsWindowEnabled(target)) return false;
  msg->hwnd = target;
  return true;
}

POINT CursorPosition() {
  return KeyboardAndPointer().cursor;
}
bool CursorPositionKnown() {
  return KeyboardAndPointer().cursorKnown;
}

}  // namespace platform::window

namespace platform::input {

using namespace platform::window;

void KeyEvent(const Key& key) {
  InputState& s = KeyboardAndPointer();
  UINT vk = key.virtualKey & 0xFF;
  // Must come before down is updated: a held key that repeats is already down and must not flip
  // the toggle again.
  if (key.down && !s.down[vk]) s.toggled[vk] = !s.toggled[vk];
  s.down[vk] = key.down;
  s.lastScanCode = key.scanCode;
  // The backend reports a key's characters between its press and its release.
  if (key.down && ++s.presses == 0) s.presses = 1;
  s.typing = key.down ? s.presses : 0;
  // Read after the key's own change, so pressing Alt counts as Alt held and releasing it does not;
  // the test for VK_MENU below still makes that release a system key.
  bool alt = Down(VK_MENU);
  // Alt combinations and F10 are system keys; so is every key when no window has the focus
  // (decided when the message is taken).
  bool system = (alt && !Down(VK_CONTROL)) || vk == VK_MENU || vk == VK_F10;
  // The low word is the repeat count, one here, and the scan code fills bits 16 to 23: scan code
  // 0x1E gives 0x001E0001 before the flags are added.
  LPARAM lParam = 1 | static_cast<LPARAM>((key.scanCode & 0xFF) << 16);
  if (key.extended) lParam |= KF_EXTENDED_BIT;
  if (alt) lParam |= KF_ALTDOWN_BIT;
  if (key.repeat || !key.down) lParam |= KF_REPEAT_BIT;
  if (!key.down) lParam |= KF_UP_BIT;
  UINT message = key.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Posted without a window, as the focus may move before the message is taken. A release carries
  // press 0, since no character belongs to it.
  PostKeyboardInput(MSG{nullptr, message, vk, lParam, 0, {}}, key.down ? s.presses : 0);
}

void CharEvent(BYTE character) {
  bool alt = Down(VK_MENU);
  LPARAM lParam =
      1 | static_cast<LPARAM>((KeyboardAndPointer().lastScanCode & 0xFF) << 16) | (alt ? KF_ALTDOWN_BIT : 0);
  PostKeyboardInput(MSG{nullptr, alt ? WM_SYSCHAR : WM_CHAR, character, lParam, 0, {}},
                    KeyboardAndPointer().typing);
}

// Records the position without posting a mouse message; SetCursorPos relies on this.
void SetPointerPosition(int x, int y) {
  SetPosition(x, y);
}

void PointerUnknown() {
  KeyboardAndPointer().cursorKnown = false;
}

void MouseMove(int x, int y) {
  SetPosition(x, y);
  POINT p = CursorPosition();
  HWND target = MouseTarget(p.x, p.y);
  if (target == nullptr) return;
  // The window chooses its cursor before it sees the move. Its handler runs at once and may
  // destroy the window, hence the test before posting.
  if (GetCapture() == nullptr) {
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
  if (IsWindow(target)) Post(target, WM_MOUSEMOVE, MouseKeys(), ClientPoint(target, p.x, p.y));
}

void MouseButton(Button button, bool down, int x, int y, int clicks) {
  SetPosition(x, y);
  POINT p = CursorPosition();
  static constexpr UINT kKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  int b = static_cast<int>(button);
  // Recorded before the target is looked up, so the button state stays right when no window takes
  // the event. MouseKeys below then includes a button going down and leaves out one coming up.
  KeyboardAndPointer().down[kKeys[b]] = down;
  HWND target = MouseTarget(p.x, p.y);
  if (target == nullptr) return;
  // Windows numbers each button's messages in the order down, up, double click: for the left
  // button 0x0201, 0x0202 and 0x0203.
  UINT message = kDown[b] + (down ? 0 : 1);
  if (down) {
    HWND top = target;
    while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
    // Activation runs window procedures that may destroy the target, so it is looked up only after
    // the test that follows.
    if (top != GetActiveWindow()) SetActiveWindow(top);
    if (!IsWindow(target)) return;
    Window* w = Find(target);
    // Only classes that ask for double clicks get them; others see a second plain button-down.
    if (clicks >= 2 && (w->cls->wc.style & CS_DBLCLKS)) message = kDown[b] + 2;
    if (GetCapture() == nullptr) {
      SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, kDown[b]));
    }
    if (!IsWindow(target)) return;
  }
  Post(target, message, MouseKeys(), ClientPoint(target, p.x, p.y));
}

void AppActivation(bool active) {
  AppActivationChanged(active);
}

void CloseRequest() {
  HWND target = GetActiveWindow();
  if (target == nullptr) {
    const auto& order = TopLevelOrder();
    // Compose draws this order from front to back of the list, so the last visible entry is the
    // topmost window.
    for (auto it = order.rbegin(); it != order.rend() && target == nullptr; ++it) {
      if (IsWindowVisible(*it)) target = *it;
    }
  }
  if (target != nullptr) PostMessage(target, WM_CLOSE, 0, 0);
}

void ScreenResized() {
  Driver& b = CurrentBackend();
  // Iterates over a copy, since a window procedure called by MoveWindow may create, destroy or
  // reorder windows; Find then skips those that are gone.
  for (HWND h : std::vector<HWND>(TopLevelOrder())) {
    Window* w = Find(h);
    // A window that covered the whole screen keeps covering it.
    if (w != nullptr && w->rect.left == 0 && w->rect.top == 0 && w->rect.right >= ComposedScreen().width &&
        w->rect.bottom >= ComposedScreen().height) {
      MoveWindow(h, 0, 0, b.ScreenWidth(), b.ScreenHeight(), TRUE);
    }
  }
  // Comes last because the loop needs both sizes: the compositor keeps the old one until this
  // call, while the backend already reports the new one. A window filling an 800x600 screen is
  // thus recognised and moved to 1024x768.
  ScreenChanged();
}

}  // namespace platform::input

short GetKeyState(int virtualKey) {
  auto& s = platform::window::KeyboardAndPointer();
  int vk = virtualKey & 0xFF;
  // The high bit makes the short negative while the key is down. This is the state after the
  // latest reported event, which may be ahead of the message being handled.
  return static_cast<short>((s.down[vk] ? 0x8000 : 0) | (s.toggled[vk] ? 1 : 0));
}
