// Keyboard focus, activation of top-level windows and mouse capture.
#include <vector>

#include "platform/window/internal.h"

namespace platform::window {

namespace {

// Tracks which window has the keyboard focus, which top-level window is active and which one holds
// the mouse, and sends the messages that go with focus and activation changes. SetFocus first
// activates the top-level window around its target, and Activate in turn clears a focus left
// behind in the old window, so the two call each other. Handlers run by Send may destroy windows
// or move the focus, which is why handles are looked up again and the state is reread after sends.
// When the whole application loses activation, the active window and the focus are remembered and
// restored on its return.
struct FocusState {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  bool appActive = true;
  HWND activeBeforeLoss = nullptr;
  HWND focusBeforeLoss = nullptr;
};

FocusState& FocusAndCapture() {
  static FocusState state;
  return state;
}

bool Inside(HWND hwnd, HWND ancestor) {
  return hwnd != nullptr && (hwnd == ancestor || IsChild(ancestor, hwnd));
}

bool Activatable(const Window* w) {
  return w != nullptr && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// Activates a top-level window. The window losing activation may refuse with a 0 answer to
// WM_NCACTIVATE, unless it is going away.
bool Activate(Window* top, bool previousMayRefuse) {
  FocusState& f = FocusAndCapture();
  HWND hwnd = top != nullptr ? top->handle : nullptr;
  if (hwnd == f.active) return true;
  HWND old = f.active;
  if (Find(old) != nullptr) {
    // A refusal leaves f.active as it was. When refusing is not allowed the message is still sent,
    // but its answer is ignored.
    if (!Send(old, WM_NCACTIVATE, FALSE, 0) && previousMayRefuse) return false;
    Send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  } else if (hwnd != nullptr) {
    Send(hwnd, WM_ACTIVATEAPP, TRUE, 0);
  }
  // Set before the sends below: the default handling of WM_ACTIVATE calls SetFocus, which would
  // enter Activate again if this window were not yet the active one.
  f.active = hwnd;
  // The handlers of the old window may have destroyed the new one, so top is not used any more. A
  // null top also ends here, with nothing active.
  if (Find(hwnd) == nullptr) {
    f.active = nullptr;
    return false;
  }
  RaiseInZOrder(Find(hwnd));
  Send(hwnd, WM_NCACTIVATE, TRUE, 0);
  Send(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  // If the new window took the focus during WM_ACTIVATE, the focus is no longer inside the old one
  // and this does nothing.
  if (Inside(f.focus, old) && old != nullptr) SetFocus(nullptr);
  return true;
}

// Prefers the owner, as when a dialog closes, then searches the top-level order from its end for a
// visible, enabled window.
Window* NextToActivate(const Window* leaving) {
  Window* owner = Find(leaving->owner);
  if (Activatable(owner)) return owner;
  const auto& order = TopLevelOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Window* w = Find(*it);
    if (w != leaving && Activatable(w)) return w;
  }
  return nullptr;
}

}  // namespace

void ActivationOnShow(Window* w) {
  if (!(w->style & WS_CHILD) && !(w->style & WS_DISABLED)) Activate(w, true);
}

void FocusOnDestroy(Window* w) {
  FocusState& f = FocusAndCapture();
  // Done while the window still exists, so WM_KILLFOCUS can reach it.
  if (Inside(f.focus, w->handle)) SetFocus(nullptr);
  if (Inside(f.capture, w->handle)) f.capture = nullptr;
  if (f.active == w->handle) {
    Window* next = NextToActivate(w);
    if (next != nullptr) {
      // A window that is going away cannot hold on to activation, hence false.
      Activate(next, false);
    } else {
      Send(w->handle, WM_NCACTIVATE, FALSE, 0);
      Send(w->handle, WM_ACTIVATE, WA_INACTIVE, 0);
      f.active = nullptr;
    }
  }
}

void InputOnDestroy(Window* w) {
  FocusState& f = FocusAndCapture();
  for (HWND* h : {&f.focus, &f.active, &f.capture, &f.activeBeforeLoss, &f.focusBeforeLoss}) {
    if (*h == w->handle) *h = nullptr;
  }
}

void AppActivationChanged(bool active) {
  FocusState& f = FocusAndCapture();
  if (active == f.appActive) return;
  if (!active) {
    HWND a = f.active;
    if (Find(a) != nullptr) {
      // Returning before appActive changes means that a repeated loss report asks the window
      // again.
      if (!Send(a, WM_NCACTIVATE, FALSE, 0)) return;  // refused: stays active
      Send(a, WM_ACTIVATE, WA_INACTIVE, 0);
      Send(a, WM_ACTIVATEAPP, FALSE, 0);
    }
    f.appActive = false;
    f.activeBeforeLoss = a;
    // Saved before SetFocus(nullptr) clears it.
    f.focusBeforeLoss = f.focus;
    SetFocus(nullptr);
    f.active = nullptr;
    return;
  }
  f.appActive = true;
  Window* w = Find(f.activeBeforeLoss);
  if (!Activatable(w)) {
    const auto& order = TopLevelOrder();
    w = nullptr;
    for (auto it = order.rbegin(); it != order.rend() && w == nullptr; ++it) {
      if (Activatable(Find(*it))) w = Find(*it);
    }
  }
  if (w == nullptr) return;
  HWND restoreFocus = f.focusBeforeLoss;
  Activate(w, true);
  // Activation by default puts the focus on the top-level window itself, so the control that had
  // it is restored afterwards, if it still exists in that window.
  if (Find(restoreFocus) != nullptr && Inside(restoreFocus, w->handle)) SetFocus(restoreFocus);
}

}  // namespace platform::window

using namespace platform::window;

HWND SetFocus(HWND hwnd) {
  FocusState& f = FocusAndCapture();
  HWND old = f.focus;
  if (hwnd == old) return old;
  if (hwnd != nullptr) {
    Window* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    Window* top = TopLevelOf(w);
    if (top->handle != f.active && !Activate(top, true)) return nullptr;
    if (f.focus == hwnd) return old;  // activation gave it the focus already
    // Activation may have moved the focus, so WM_KILLFOCUS must go to the window that has it now.
    old = f.focus;
  }
  f.focus = hwnd;
  if (Find(old) != nullptr) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have set the focus elsewhere. That nested call has done its own
  // notifying, so this window is not told of a focus it lacks.
  if (hwnd != nullptr && f.focus == hwnd) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  return FocusAndCapture().focus;
}

HWND SetActiveWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr || (w->style & WS_CHILD)) return nullptr;
  HWND old = FocusAndCapture().active;
  // Null can also mean success when no window was active before.
  return Activate(w, true) ? old : nullptr;
}

HWND GetActiveWindow() {
  return FocusAndCapture().active;
}

HWND SetCapture(HWND hwnd) {
  HWND old = FocusAndCapture().capture;
  // An unknown or null handle ends the current capture.
  FocusAndCapture().capture = Find(hwnd) ? hwnd : nullptr;
  return old;
}

void ReleaseCapture() {
  FocusAndCapture().capture = nullptr;
}

HWND GetCapture() {
  return FocusAndCapture().capture;
}
