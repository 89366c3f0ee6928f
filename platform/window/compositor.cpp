// The screen: the top-level windows' stores copied in z-order onto one surface, which the
// backend shows. Only rectangles that changed are composed and presented.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/window/internal.h"

namespace platform::window {

namespace {

// A busy scene changes a few dozen separate rectangles a frame; collapsing them into their
// bounding box sent up to three times the pixels to the X server (measured at 1080p), so the
// list is long enough for such scenes and collapses only for pathological ones.
constexpr size_t kMaxRects = 256;

// Overlapping rectangles are merged so no pixel is composed twice; past kMaxRects the list
// collapses into its bounding box, which costs less than walking a very long list.
class RectList {
 public:
  void Add(RECT r) {
    if (IsEmpty(r)) return;
    for (size_t i = 0; i < rects_.size();) {
      if (!IsEmpty(Intersect(rects_[i], r))) {
        r = Union(r, rects_[i]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) {
      RECT all{};
      for (const RECT& x : rects_) all = Union(all, x);
      rects_.assign(1, all);
    }
  }
  const std::vector<RECT>& Rects() const { return rects_; }
  void Clear() { rects_.clear(); }

 private:
  std::vector<RECT> rects_;
};

class Screen final : public Surface {
 public:
  void Damaged(const RECT& area) override { presentDirty.Add(Intersect(area, Bounds())); }
  RECT Bounds() const { return MakeRect(0, 0, width, height); }

  std::vector<std::uint32_t> storage;
  RectList composeDirty;
  RectList presentDirty;
  bool ready = false;
};

Screen& Unprepared() {
  static Screen screen;
  return screen;
}

Screen& S() {
  Screen& screen = Unprepared();
  if (!screen.ready) {
    Backend& backend = CurrentBackend();
    screen.width = backend.ScreenWidth();
    screen.height = backend.ScreenHeight();
    int pitch = 0;
    std::uint32_t* store = backend.ShowsFrames() ? backend.ScreenStore(&pitch) : nullptr;
    if (store != nullptr) {
      std::vector<std::uint32_t>().swap(screen.storage);
      screen.pixels = store;
      screen.pitch = pitch;
    } else {
      screen.pitch = screen.width;
      screen.storage.assign(static_cast<size_t>(screen.width) * screen.height, 0);
      screen.pixels = screen.storage.data();
    }
    screen.ready = true;
    screen.composeDirty.Clear();
    screen.presentDirty.Clear();
    screen.composeDirty.Add(screen.Bounds());
  }
  return screen;
}

// Whether one shown window covers the whole rectangle: its backing store then overwrites every
// pixel, and clearing the desktop under it first would only double the work (the full-screen
// saver window covers everything it ever changes).
bool CoveredByOneWindow(const RECT& r) {
  for (HWND h : TopLevelOrder()) {
    const Window* w = Find(h);
    if ((w->style & WS_VISIBLE) && w->store && w->rect.left <= r.left && w->rect.top <= r.top &&
        w->rect.right >= r.right && w->rect.bottom >= r.bottom)
      return true;
  }
  return false;
}

void Compose(Screen& s, const RECT& r) {
  int width = r.right - r.left;
  if (!CoveredByOneWindow(r)) {
    for (int y = r.top; y < r.bottom; ++y) std::fill_n(&s.pixels[y * s.pitch + r.left], width, 0u);
  }
  for (HWND h : TopLevelOrder()) {
    Window* w = Find(h);
    if (!(w->style & WS_VISIBLE) || !w->store) continue;
    RECT part = Intersect(r, w->rect);
    if (IsEmpty(part)) continue;
    const BackingStore& store = *w->store;
    for (int y = part.top; y < part.bottom; ++y) {
      const std::uint32_t* from =
          &store.pixels[static_cast<size_t>(y - w->rect.top) * store.width + (part.left - w->rect.left)];
      std::memcpy(&s.pixels[y * s.pitch + part.left], from, sizeof(std::uint32_t) * (part.right - part.left));
    }
  }
}

}  // namespace

void MarkScreenDirty(const RECT& screenRect) {
  Screen& s = S();
  s.composeDirty.Add(Intersect(screenRect, s.Bounds()));
}

Surface& ComposedScreen() {
  Screen& s = S();
  for (const RECT& r : s.composeDirty.Rects()) {
    Compose(s, r);
    s.presentDirty.Add(r);
  }
  s.composeDirty.Clear();
  return s;
}

void PresentFrame() {
  Backend& backend = CurrentBackend();
  Screen& s = S();
  if (!backend.ShowsFrames()) return;  // composed when somebody reads the screen
  ComposedScreen();
  if (s.presentDirty.Rects().empty()) return;
  backend.Present(s, s.presentDirty.Rects());
  s.presentDirty.Clear();
}

void ScreenChanged() {
  Unprepared().ready = false;
  S();
}

void ReleaseScreen() {
  Screen& s = Unprepared();
  s.ready = false;
  s.pixels = nullptr;
  std::vector<std::uint32_t>().swap(s.storage);
}

}  // namespace platform::window
