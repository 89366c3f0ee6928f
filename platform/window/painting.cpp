// Update regions, paint messages and the device contexts of windows.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/window/internal.h"

namespace platform::window {

namespace {

// Pixel memory of one window seen through its top-level window's store: the view starts at
// the window's (client) origin and ends where its ancestors clip it.
class WindowView final : public Surface {
 public:
  // Holds the handle rather than a Window pointer, so a view can outlive a change to its window
  // and look it up afresh.
  WindowView(HWND hwnd, bool client) : hwnd_(hwnd), client_(client) { Refresh(); }

  void Refresh() {
    Window* w = Find(hwnd_);
    // Cleared first, so each early return below leaves an empty surface instead of pointers into
    // an earlier store.
    pixels = nullptr;
    width = height = pitch = 0;
    if (w == nullptr) return;
    Window* top = TopLevelOf(w);
    RECT area = client_ ? ClientInStore(w) : WindowInStore(w);
    RECT visible = client_ ? VisibleClientInStore(w) : WindowInStore(w);
    // The client case is already cut by all ancestors in VisibleClientInStore; a whole-window view
    // of a child needs its parent's clipping added here.
    if (Window* parent = Find(w->parent); parent != nullptr && !client_) {
      visible = Intersect(visible, VisibleClientInStore(parent));
    }
    visible = Intersect(visible, MakeRect(0, 0, top->store->width, top->store->height));
    // A window whose origin lies outside its ancestors draws nothing.
    if (IsEmpty(visible) || area.left < 0 || area.top < 0 || visible.left != area.left ||
        visible.top != area.top) {
      return;
    }
    originX_ = area.left;
    originY_ = area.top;
    // Pixel (0, 0) of the view is the window's origin, but rows stay a full store row apart, hence
    // the store's pitch. This pointer goes stale when the store is replaced, until Refresh runs
    // again.
    pixels = top->store->Row(area.top) + area.left;
    width = visible.right - area.left;
    height = visible.bottom - area.top;
    pitch = top->store->pitch;
  }

  void Damaged(const RECT& area) override {
    Window* w = Find(hwnd_);
    if (w == nullptr) return;
    Window* top = TopLevelOf(w);
    if (!ReallyVisible(w)) {
      // Reported only when the top-level window itself is hidden; drawing into a hidden child of a
      // shown window is passed over.
      if (!(top->style & WS_VISIBLE)) HiddenWindowDrew(top);
      return;
    }
    // The area arrives relative to the view: the origin takes it into the store, and the top-level
    // position takes it to the screen.
    MarkScreenDirty(Offset(area, originX_ + top->rect.left, originY_ + top->rect.top));
  }

  HWND Hwnd() const { return hwnd_; }
  // Set by MakeContext once the view exists, because the DC is created from the view; ReleaseDC
  // finds the view by it.
  HDC dc = nullptr;

 private:
  HWND hwnd_;
  bool client_;
  int originX_ = 0;
  int originY_ = 0;
};

// Held by pointer so that a view's address, which its DC was created from, stays the same while
// the vector grows.
std::vector<std::unique_ptr<WindowView>>& Views() {
  static std::vector<std::unique_ptr<WindowView>> views;
  return views;
}

std::vector<HDC>& ScreenContexts() {
  static std::vector<HDC> contexts;
  return contexts;
}

HDC MakeContext(HWND hwnd, bool client) {
  Window* w = Find(hwnd);
  if (w == nullptr) return nullptr;
  auto view = std::make_unique<WindowView>(hwnd, client);
  view->dc = CreateSurfaceDC(view.get());
  if (view->dc == nullptr) return nullptr;
  HDC dc = view->dc;
  Views().push_back(std::move(view));
  return dc;
}

// Adds clientArea to the window's pending paint and passes the covered part down to its children,
// each in its own client coordinates. Hidden windows are marked too; FirstToPaint skips them until
// they are shown.
void InvalidateTree(Window* w, const RECT& clientArea, bool erase, bool siblingsToo) {
  RECT client =
      MakeRect(0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top);
  RECT area = Intersect(clientArea, client);
  // Also ends the recursion: a child outside the area receives an empty rectangle.
  if (IsEmpty(area)) return;
  // Only a bounding box is kept, so two distant corners make everything between them repaint.
  w->update = w->hasUpdate ? Union(w->update, area) : area;
  w->hasUpdate = true;
  w->erase = w->erase || erase;
  for (HWND h : w->children) {
    Window* c = Find(h);
    // A child's rect is in this window's client coordinates. With area 0,0,100,100 and a child at
    // 10,20,60,70 with a 1-pixel border, the result is -1,-1,49,49, which the recursive call trims
    // to the child's client area 0,0,48,48.
    RECT inChild = Offset(Intersect(area, c->rect), -c->rect.left - c->clientRect.left,
                          -c->rect.top - c->clientRect.top);
    InvalidateTree(c, inChild, erase, false);
  }
  // Painting a child may draw over the siblings above it, which then paint again.
  Window* parent = Find(w->parent);
  // Recursive calls pass false, so siblings are looked at only for the window the invalidation
  // began with.
  if (!siblingsToo || parent == nullptr) return;
  RECT inParent = Offset(area, w->rect.left + w->clientRect.left, w->rect.top + w->clientRect.top);
  for (HWND h : parent->children) {
    // Children are listed topmost first, so those before this window are the ones above it.
    if (h == w->handle) break;
    Window* s = Find(h);
    RECT inSibling = Offset(Intersect(inParent, s->rect), -s->rect.left - s->clientRect.left,
                            -s->rect.top - s->clientRect.top);
    InvalidateTree(s, inSibling, erase, false);
  }
}

// A window comes before its children and lower children before higher ones, so what lies on top is
// painted last. A hidden window hides its whole subtree from the search.
Window* FirstToPaint(Window* w) {
  if (!(w->style & WS_VISIBLE)) return nullptr;
  if (w->hasUpdate) return w;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    if (Window* found = FirstToPaint(Find(*it))) return found;
  }
  return nullptr;
}

}  // namespace

void InvalidateWindowArea(Window* w, const RECT& clientArea, bool erase) {
  InvalidateTree(w, clientArea, erase, true);
}

void ForgetSurfaces(HWND hwnd) {
  auto& views = Views();
  for (auto& view : views) {
    // The DCs go while their views still exist; the views are erased afterwards.
    if (view->Hwnd() == hwnd) DeleteSurfaceDC(view->dc);
  }
  std::erase_if(views, [hwnd](const auto& view) { return view->Hwnd() == hwnd; });
}

void RefreshSurfaces(HWND /*hwnd*/) {
  // Refreshes the views of every window, since descendants share the store and shift with the
  // window that moved.
  for (auto& view : Views()) view->Refresh();
}

Window* NextWindowToPaint(HWND filter) {
  if (Window* w = Find(filter)) {
    // FirstToPaint checks visibility only from its argument downwards, so the ancestors are
    // checked here.
    if (!ReallyVisible(w)) return nullptr;
    return FirstToPaint(w);
  }
  for (HWND h : TopLevelOrder()) {
    if (Window* found = FirstToPaint(Find(h))) return found;
  }
  return nullptr;
}

}  // namespace platform::window

using namespace platform::window;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd == nullptr) {
    for (HWND h : TopLevelOrder()) InvalidateRect(h, nullptr, erase);
    return TRUE;
  }
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  // The largest rectangle 16-bit coordinates allow; InvalidateTree cuts it to the client area.
  InvalidateWindowArea(w, rect ? *rect : MakeRect(0, 0, 32767, 32767), erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  if (!w->hasUpdate) return TRUE;
  if (rect == nullptr) {
    w->hasUpdate = false;
    w->erase = false;
    return TRUE;
  }
  // The update area is kept as one rectangle: take off what the validated one covers across a
  // whole side; anything else stays to be painted.
  RECT& u = w->update;
  const RECT& v = *rect;
  // With an update area of 0,0,100,100, validating 0,0,100,40 leaves 0,40,100,100, while
  // validating 0,30,100,60 changes nothing because the rest would be two pieces.
  bool spansX = v.left <= u.left && v.right >= u.right, spansY = v.top <= u.top && v.bottom >= u.bottom;
  if (spansX && spansY) {
    w->hasUpdate = false;
    w->erase = false;
  } else if (spansX && v.top <= u.top && v.bottom > u.top) {
    u.top = v.bottom;
  } else if (spansX && v.bottom >= u.bottom && v.top < u.bottom) {
    u.bottom = v.top;
  } else if (spansY && v.left <= u.left && v.right > u.left) {
    u.left = v.right;
  } else if (spansY && v.right >= u.right && v.left < u.right) {
    u.right = v.left;
  }
  if (w->hasUpdate && IsEmpty(u)) w->hasUpdate = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  if (rect != nullptr) *rect = w->hasUpdate ? w->update : RECT{};
  // Sends nothing itself; it makes the next BeginPaint send WM_ERASEBKGND.
  if (w->hasUpdate && erase) w->erase = true;
  return w->hasUpdate ? TRUE : FALSE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* w = Find(hwnd);
  if (w == nullptr || paint == nullptr) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->rcPaint = w->hasUpdate ? w->update : RECT{};
  bool erase = w->hasUpdate && w->erase;
  // Cleared before the erase message and the program's drawing, so that an invalidation made
  // during either one stays pending for another paint. The erase flag is saved above for the same
  // reason.
  w->hasUpdate = false;
  w->erase = false;
  paint->hdc = GetDC(hwnd);
  // fErase tells the program that the background is still to be erased, so it is TRUE when the
  // handler returned 0.
  if (erase)
    paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  // The update area was already cleared by BeginPaint; only the DC is left to give back.
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

void UpdateWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  // Calls the procedure at once, for this window alone; children with pending paint wait for their
  // own turn.
  if (w != nullptr && w->hasUpdate && ReallyVisible(w)) SendMessage(hwnd, WM_PAINT, 0, 0);
}

// Each successful call creates a new DC, which lives until ReleaseDC or, for a window's DC, until
// the window is destroyed.
HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr) {
    HDC dc = platform::CreateSurfaceDC(&ComposedScreen());
    if (dc != nullptr) ScreenContexts().push_back(dc);
    return dc;
  }
  return MakeContext(hwnd, true);
}

HDC GetWindowDC(HWND hwnd) {
  return hwnd == nullptr ? GetDC(nullptr) : MakeContext(hwnd, false);
}

// The DC alone identifies what to free. One that ForgetSurfaces already dropped is no longer
// listed and gives 0.
int ReleaseDC(HWND /*hwnd*/, HDC dc) {
  auto& screens = ScreenContexts();
  if (auto it = std::find(screens.begin(), screens.end(), dc); it != screens.end()) {
    screens.erase(it);
    platform::DeleteSurfaceDC(dc);
    return 1;
  }
  auto& views = Views();
  auto it = std::find_if(views.begin(), views.end(), [dc](const auto& v) { return v->dc == dc; });
  if (it == views.end()) return 0;
  platform::DeleteSurfaceDC(dc);
  views.erase(it);
  return 1;
}
