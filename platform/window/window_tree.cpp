// The window tree: creation, destruction, z-order and geometry.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/input.h"
#include "platform/out_of_memory.h"
#include "platform/window/internal.h"

namespace platform::window {

namespace {

// Holds every window the program creates and keeps ownership, stacking order, geometry and
// visibility consistent among them. A handle maps to a Window that the tree owns; children hang on
// their parent's list, topmost first, while top-level windows sit in one list, bottom first.
// Creation links a window before sending it messages, and destruction tells the whole subtree
// before freeing it from the leaves up. Window procedures run synchronously and may destroy
// windows, so a Window pointer kept across a Send must be looked up again by handle. Positions are
// computed by walking up the parents to the top-level window's store, then adding its place on the
// screen.
struct Tree {
  std::map<HWND, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevel;  // bottom first
  // Grows by 0x10 per window and never steps back, giving 0x100, 0x110, 0x120, so a stale handle
  // finds nothing instead of a newer window.
  std::uintptr_t nextHandle = 0x100;
};

Tree& WindowTree() {
  static Tree tree;
  return tree;
}

// The flag is inherited through the chain of owners: a plain dialog owned by a topmost window
// counts as topmost too.
bool EffectivelyTopmost(const Window* w) {
  for (; w != nullptr; w = Find(w->owner)) {
    if (w->exStyle & WS_EX_TOPMOST) return true;
  }
  return false;
}

// Copies what the screen shows under the window into its new store: a window that has not
// painted yet keeps showing what was there.
void FillStoreFromScreen(Window* w) {
  Surface& screen = ComposedScreen();
  BackingStore& s = *w->store;
  // The store starts black; only the part of it over the screen is copied.
  const int left = std::max(0, -w->rect.left), top = std::max(0, -w->rect.top);
  // Bounds are store columns: a window 100 wide at left = -10 on a 640 wide screen has left = 10
  // and right = min(100, 650) = 100, so columns 10 to 99 receive screen x 0 to 89.
  const int right = std::min(s.width, screen.width - w->rect.left);
  const int bottom = std::min(s.height, screen.height - w->rect.top);
  // The left < right test matters for a window wholly beside the screen: right - left would be
  // negative and become a huge size_t in the copy.
  for (int y = top; y < bottom && left < right; ++y) {
    std::memcpy(s.Row(y) + left,
                &screen.pixels[static_cast<size_t>(w->rect.top + y) * screen.pitch + w->rect.left + left],
                sizeof(std::uint32_t) * static_cast<size_t>(right - left));
  }
}

// Builds the new store completely before replacing the old one, so a failed allocation leaves the
// window with its old pixels. The result has memory of its own even if the old store was the
// screen's.
void ResizeStore(Window* w) {
  int width = std::max(0, w->rect.right - w->rect.left), height = std::max(0, w->rect.bottom - w->rect.top);
  auto store = std::make_unique<BackingStore>();
  store->width = width;
  store->height = height;
  store->pitch = width;
  try {
    store->own.assign(static_cast<size_t>(width) * height, 0);
  } catch (const std::bad_alloc&) {
    // The size is rounded up to whole MiB: 1920 x 1080 x 4 is 8294400 bytes, about 7.9 MiB, and is
    // reported as 8.
    throw OutOfMemory("the " + std::to_string(width) + " x " + std::to_string(height) + " window's store (" +
                      std::to_string((static_cast<size_t>(width) * height * 4 + (1 << 20) - 1) >> 20) +
                      " MiB)");
  }
  store->pixels = store->own.data();
  if (w->store) {
    const BackingStore& old = *w->store;
    // Rows are copied one by one because the two pitches may differ. The picture stays anchored at
    // the top left; newly gained area remains 0.
    for (int y = 0; y < std::min(height, old.height); ++y) {
      std::memcpy(store->Row(y), old.Row(y), sizeof(std::uint32_t) * std::min(width, old.width));
    }
  }
  w->store = std::move(store);
}

// Only computes the rectangles; callers must resize the store and send WM_MOVE and WM_SIZE
// themselves. With insets of 4 left and right, a width of 200 gives a client area from 4 to 196. A
// window smaller than its frame gets an empty client area, not a negative one.
void SetGeometry(Window* w, int x, int y, int width, int height) {
  w->rect = MakeRect(x, y, x + std::max(0, width), y + std::max(0, height));
  RECT in = FrameInsets(w->style, w->exStyle);
  int cw = std::max(0, width - in.left - in.right), ch = std::max(0, height - in.top - in.bottom);
  w->clientRect = MakeRect(in.left, in.top, in.left + cw, in.top + ch);
}

// A parent that cannot be found means top-level, so a child must be unlinked while its parent is
// still in the map. Free keeps to this by freeing children first.
void Unlink(Window* w) {
  if (Window* parent = Find(w->parent)) {
    std::erase(parent->children, w->handle);
  } else {
    std::erase(WindowTree().topLevel, w->handle);
  }
}

// Parent first, then children, while every handle in the subtree can still be used. The child list
// is copied because handlers may change it.
void SendDestroy(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  Send(hwnd, WM_DESTROY, 0, 0);
  if ((w = Find(hwnd)) == nullptr) return;
  for (HWND child : std::vector<HWND>(w->children)) SendDestroy(child);
}

// Children go first, so WM_NCDESTROY travels from the leaves up. Timers, queued messages, surfaces
// and input state are dropped while the Window still exists; the final erase deletes it, and
// pointers to it dangle from then on.
void Free(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  for (HWND child : std::vector<HWND>(w->children)) Free(child);
  Send(hwnd, WM_NCDESTROY, 0, 0);
  if ((w = Find(hwnd)) == nullptr) return;
  KillWindowTimers(hwnd);
  RemoveWindowMessages(hwnd);
  ForgetSurfaces(hwnd);
  InputOnDestroy(w);
  Unlink(w);
  WindowTree().windows.erase(hwnd);
}

// Takes the window off the screen; activation and focus move elsewhere.
void Hide(Window* w) {
  if (w->style & WS_VISIBLE) {
    RECT screen = ScreenRect(w);
    // Must be read before WS_VISIBLE is cleared, or it would always be false and the screen would
    // not be marked dirty.
    bool wasShown = ReallyVisible(w);
    w->style &= ~WS_VISIBLE;
    if (wasShown) MarkScreenDirty(screen);
    if (Window* parent = Find(w->parent)) InvalidateWindowArea(parent, w->rect, true);
  }
  // Runs for a window that was already hidden as well, since DestroyWindow comes through here too.
  FocusOnDestroy(w);
}

}  // namespace

Window* Find(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  auto it = WindowTree().windows.find(hwnd);
  return it == WindowTree().windows.end() ? nullptr : it->second.get();
}

bool ClassInUse(const WindowClass* cls) {
  return std::any_of(WindowTree().windows.begin(), WindowTree().windows.end(),
                     [cls](const auto& e) { return e.second->cls == cls; });
}

// This is the live list, which raising, creating or destroying a window changes. Copy it before a
// loop that may do any of these, as DestroyWindow does.
const std::vector<HWND>& TopLevelOrder() {
  return WindowTree().topLevel;
}

// Climbs parents, not owners, so an owned dialog is its own top-level window.
Window* TopLevelOf(Window* w) {
  while (w != nullptr && Find(w->parent) != nullptr) w = Find(w->parent);
  return w;
}

// Recurses with ClientInStore up to the top-level window, whose rectangle starts at 0,0. If that
// window's client area begins at 4,24, a child at 10,10 lands at 14,34 in the store.
RECT WindowInStore(const Window* w) {
  Window* parent = Find(w->parent);
  if (parent == nullptr) return MakeRect(0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
  RECT pc = ClientInStore(parent);
  return Offset(w->rect, pc.left, pc.top);
}

RECT ClientInStore(const Window* w) {
  RECT wr = WindowInStore(w);
  return Offset(w->clientRect, wr.left, wr.top);
}

// Clips against every ancestor's client area in turn; siblings lying on top are not subtracted.
RECT VisibleClientInStore(const Window* w) {
  Window* parent = Find(w->parent);
  RECT mine = Intersect(ClientInStore(w), WindowInStore(w));
  if (parent == nullptr) return mine;
  return Intersect(mine, VisibleClientInStore(parent));
}

RECT ScreenRect(const Window* w) {
  const Window* top = TopLevelOf(const_cast<Window*>(w));
  return Offset(WindowInStore(w), top->rect.left, top->rect.top);
}

bool ReallyVisible(const Window* w) {
  for (; w != nullptr; w = Find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

// Also serves to link a new top-level window, since erasing an absent handle does nothing.
void RaiseInZOrder(Window* w) {
  if (Window* parent = Find(w->parent)) {
    std::erase(parent->children, w->handle);
    parent->children.insert(parent->children.begin(), w->handle);
    return;
  }
  auto& order = WindowTree().topLevel;
  std::erase(order, w->handle);
  auto at = order.end();
  if (!EffectivelyTopmost(w)) {
    // An ordinary window goes just below the lowest topmost one: with A, B, T from the bottom and
    // T topmost, raising A gives B, A, T.
    at = std::find_if(order.begin(), order.end(), [](HWND h) { return EffectivelyTopmost(Find(h)); });
  }
  order.insert(at, w->handle);
  if (w->style & WS_VISIBLE) MarkScreenDirty(w->rect);
  // Owned windows stay above their owner.
  for (HWND h : std::vector<HWND>(order)) {
    // The loop walks a copy because each recursive raise reorders the list. Going from the bottom
    // up keeps the owned windows in their order relative to each other.
    Window* o = Find(h);
    if (o != nullptr && o->owner == w->handle) RaiseInZOrder(o);
  }
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

}  // namespace platform::window

using namespace platform::window;

// Sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE in that order, then notifies the parent and
// shows the window. Any of these handlers may destroy the window, in which case the result is
// null.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  const WindowClass* cls = FindClass(className);
  if (cls == nullptr) return nullptr;
  Window* parentWindow = Find(parent);
  if ((style & WS_CHILD) && parentWindow == nullptr) return nullptr;
  if (parent != nullptr && parentWindow == nullptr) return nullptr;
  platform::Driver& backend = platform::CurrentBackend();
  // A default x discards y as well, and a default width discards the height.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = backend.ScreenWidth() / 2;
    height = backend.ScreenHeight() / 2;
  }

  auto owned = std::make_unique<Window>();
  Window* w = owned.get();
  w->handle = reinterpret_cast<HWND>(WindowTree().nextHandle);
  WindowTree().nextHandle += 0x10;
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  // Visibility is held back until the end. If the bit were set here, ShowWindow would take the
  // window for already shown and skip the painting and WM_SHOWWINDOW.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  w->text = windowName ? windowName : "";
  w->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
  SetGeometry(w, x, y, width, height);
  HWND hwnd = w->handle;
  // Must come before linking and sending, which find the window by handle. The move passes on
  // ownership only, so w stays valid.
  WindowTree().windows[hwnd] = std::move(owned);
  if (style & WS_CHILD) {
    w->parent = parent;
    // A child has no menu; the parameter carries its control id, which GetDlgItem searches for.
    w->id = static_cast<int>(reinterpret_cast<std::uintptr_t>(menuOrId));
    parentWindow->children.push_back(hwnd);  // new children go to the bottom
  } else {
    // Owners are always top-level: given a child control as parent, its top-level window becomes
    // the owner.
    w->owner = parentWindow ? TopLevelOf(parentWindow)->handle : nullptr;
    if (!(style & WS_VISIBLE) || !StartSharing(w)) {
      ResizeStore(w);
      FillStoreFromScreen(w);
    }
    RaiseInZOrder(w);
  }

  // The fields run height before width and y before x. The style is the one requested, including
  // WS_VISIBLE, which the window itself does not have yet.
  CREATESTRUCT cs{param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                  windowName, className, exStyle};
  // A refusal here skips WM_DESTROY and frees at once, so the procedure sees only WM_NCDESTROY; a
  // -1 from WM_CREATE goes through the full DestroyWindow.
  if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    Free(hwnd);
    return nullptr;
  }
  if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if ((w = Find(hwnd)) == nullptr) return nullptr;
  Send(hwnd, WM_SIZE, SIZE_RESTORED,
       MAKELPARAM(static_cast<WORD>(w->clientRect.right - w->clientRect.left),
                  static_cast<WORD>(w->clientRect.bottom - w->clientRect.top)));
  if ((w = Find(hwnd)) == nullptr) return nullptr;
  Send(hwnd, WM_MOVE, 0,
       MAKELPARAM(static_cast<WORD>(w->rect.left + w->clientRect.left),
                  static_cast<WORD>(w->rect.top + w->clientRect.top)));
  if ((w = Find(hwnd)) == nullptr) return nullptr;
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
    Send(parent, WM_PARENTNOTIFY, WM_CREATE, reinterpret_cast<LPARAM>(hwnd));
  }
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return Find(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance,
                        param);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr || w->destroying) return FALSE;
  // Makes a nested DestroyWindow from one of the handlers below return FALSE instead of starting a
  // second teardown.
  w->destroying = true;
  // Owned windows go before their owner, each with its own full teardown.
  for (HWND h : std::vector<HWND>(WindowTree().topLevel)) {
    Window* o = Find(h);
    if (o != nullptr && o->owner == hwnd) DestroyWindow(h);
  }
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  Hide(w);
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    Send(w->parent, WM_PARENTNOTIFY, WM_DESTROY, reinterpret_cast<LPARAM>(hwnd));
  }
  // Two passes: the whole subtree hears WM_DESTROY before any part of it is freed.
  SendDestroy(hwnd);
  Free(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  return Find(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = Find(hwnd);
  return w != nullptr && ReallyVisible(w);
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w != nullptr && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Focus is taken away from descendants too, but capture only from the window itself.
    if (IsChild(hwnd, GetFocus()) || GetFocus() == hwnd) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

// Matches at any depth, but stops at the first window without WS_CHILD, so ownership does not
// count. A window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = Find(hwnd);
  while (w != nullptr && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return nullptr;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = Find(hwnd);
  if (w == nullptr) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  // Siblings, topmost first.
  std::vector<HWND> siblings;
  if (Window* parent = Find(w->parent)) {
    siblings = parent->children;
  } else {
    // Reversed so that both kinds of siblings run topmost first: with A, B, C from the bottom,
    // GW_HWNDNEXT of B is A, the one below.
    siblings.assign(WindowTree().topLevel.rbegin(), WindowTree().topLevel.rend());
  }
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return it + 1 < siblings.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
      return it != siblings.begin() ? *(it - 1) : nullptr;
    default:
      return nullptr;
  }
}

HWND GetDlgItem(HWND parent, int id) {
  Window* w = Find(parent);
  if (w == nullptr) return nullptr;
  // Looks at direct children only; among duplicate ids the topmost wins.
  for (HWND child : w->children) {
    if (Find(child)->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  return w != nullptr ? w->id : 0;
}

namespace {

// The topmost visible child under the point, passing over children that answer WM_NCHITTEST
// with HTTRANSPARENT (a group box over the controls it surrounds).
HWND ChildUnder(HWND parent, POINT local, POINT screen) {
  for (HWND child : Find(parent)->children) {
    Window* c = Find(child);
    // The child's rect is in the parent's client coordinates, hence local, while the message
    // carries screen coordinates. Right and bottom are exclusive, so at x = 10 a child spanning 10
    // to 20 is hit and one spanning 0 to 10 is not.
    if ((c->style & WS_VISIBLE) && local.x >= c->rect.left && local.x < c->rect.right &&
        local.y >= c->rect.top && local.y < c->rect.bottom &&
        SendMessage(child, WM_NCHITTEST, 0,
                    MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))) != HTTRANSPARENT) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

HWND WindowFromPoint(POINT p) {
  const auto& order = WindowTree().topLevel;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Window* w = Find(*it);
    if (!(w->style & WS_VISIBLE) || p.x < w->rect.left || p.x >= w->rect.right || p.y < w->rect.top ||
        p.y >= w->rect.bottom) {
      continue;
    }
    HWND found = *it;
    for (;;) {
      POINT local = p;
      ScreenToClient(found, &local);
      HWND child = ChildUnder(found, local, p);
      // A disabled child ends the descent, so its parent receives the point.
      if (child == nullptr || (Find(child)->style & WS_DISABLED)) break;
      found = child;
    }
    return found;
  }
  return nullptr;
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool show = command != SW_HIDE;
  if (show == static_cast<bool>(wasVisible)) {
    // Showing a top-level window that is already visible still activates it, unless the command
    // asks for no activation.
    if (show && !(w->style & WS_CHILD) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
      ActivationOnShow(w);
    }
    return wasVisible;
  }
  Send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  if ((w = Find(hwnd)) == nullptr) return wasVisible;
  if (show) {
    w->style |= WS_VISIBLE;
    PaintFrame(w);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (ReallyVisible(w)) MarkScreenDirty(ScreenRect(w));
    if (!(w->style & WS_CHILD) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
        command != SW_SHOWMINNOACTIVE) {
      ActivationOnShow(w);
    }
    // A window appearing under the pointer learns of it as from a move, which sets its cursor.
    POINT p = CursorPosition();
    // Activation may have run handlers that destroyed the window, so it is looked up again.
    if ((w = Find(hwnd)) != nullptr && !(w->style & WS_CHILD) && CursorPositionKnown() &&
        p.x >= w->rect.left && p.x < w->rect.right && p.y >= w->rect.top && p.y < w->rect.bottom) {
      platform::input::MouseMove(p.x, p.y);
    }
  } else {
    Hide(w);
  }
  return wasVisible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  bool shown = ReallyVisible(w);
  // Marks the old area while the old geometry still holds; the new area is marked at the end.
  if (shown) MarkScreenDirty(ScreenRect(w));
  Window* parent = Find(w->parent);
  if (parent != nullptr && shown) InvalidateWindowArea(parent, w->rect, true);
  RECT oldClient = w->clientRect;
  SetGeometry(w, x, y, width, height);
  if (parent == nullptr) ResizeStore(w);
  // Has to follow ResizeStore, which replaces the pixel memory.
  RefreshSurfaces(hwnd);
  bool resized = (oldClient.right - oldClient.left != w->clientRect.right - w->clientRect.left) ||
                 (oldClient.bottom - oldClient.top != w->clientRect.bottom - w->clientRect.top);
  // The client origin is packed as two 16-bit halves; an x of -5 travels as 0xFFFB and must be
  // read back as signed.
  Send(hwnd, WM_MOVE, 0,
       MAKELPARAM(static_cast<WORD>(w->rect.left + w->clientRect.left),
                  static_cast<WORD>(w->rect.top + w->clientRect.top)));
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  if (resized) {
    Send(hwnd, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(w->clientRect.right - w->clientRect.left),
                    static_cast<WORD>(w->clientRect.bottom - w->clientRect.top)));
    if ((w = Find(hwnd)) == nullptr) return TRUE;
  }
  // Top-level windows are repainted whatever the flag says.
  if (repaint || parent == nullptr) {
    PaintFrame(w);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  if (ReallyVisible(w)) MarkScreenDirty(ScreenRect(w));
  return TRUE;
}

// A null handle yields the whole screen, an unknown one an empty rectangle. GetWindowRect falls
// back on this too.
void GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (rect == nullptr) return;
  if (w == nullptr) {
    platform::Driver& b = platform::CurrentBackend();
    *rect = hwnd == nullptr ? MakeRect(0, 0, b.ScreenWidth(), b.ScreenHeight()) : RECT{};
    return;
  }
  *rect = MakeRect(0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top);
}

void GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (rect == nullptr) return;
  if (w == nullptr) {
    GetClientRect(hwnd, rect);
    return;
  }
  *rect = ScreenRect(w);
}

// For a window at 100,50 whose client area starts at 4,24, client point 10,10 becomes 114,84.
// ScreenToClient subtracts the same offsets. An unknown handle leaves the point unchanged.
void ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = Find(hwnd);
  if (w == nullptr || point == nullptr) return;
  const Window* top = TopLevelOf(w);
  RECT c = ClientInStore(w);
  *point = POINT{static_cast<std::int16_t>(point->x + c.left + top->rect.left),
                 static_cast<std::int16_t>(point->y + c.top + top->rect.top)};
}

void ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = Find(hwnd);
  if (w == nullptr || point == nullptr) return;
  const Window* top = TopLevelOf(w);
  RECT c = ClientInStore(w);
  *point = POINT{static_cast<std::int16_t>(point->x - c.left - top->rect.left),
                 static_cast<std::int16_t>(point->y - c.top - top->rect.top)};
}

// The reverse of SetGeometry: grows a wanted client rectangle by the frame insets to give the
// window rectangle.
void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL /*menu*/, DWORD exStyle) {
  if (rect == nullptr) return;
  RECT in = FrameInsets(style, exStyle);
  *rect =
      MakeRect(rect->left - in.left, rect->top - in.top, rect->right + in.right, rect->bottom + in.bottom);
}

// Counts child windows as well as top-level ones.
int platform::WindowCount() {
  return static_cast<int>(WindowTree().windows.size());
}
