// The screen: the top-level windows' stores copied in z-order onto one surface, which the
// backend shows. Only rectangles that changed are composed and presented.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gdi_access.h"
#include "platform/window/internal.h"

namespace platform::window {

namespace {

// A busy scene changes a few dozen separate rectangles a frame; collapsing them into their
// bounding box sends many more pixels to the X server (docs/PERFORMANCE.md), so the list is
// long enough for such scenes and collapses only for pathological ones.
constexpr size_t kMaxRects = 256;

// Overlapping rectangles are merged so no pixel is composed twice; past kMaxRects the list
// collapses into its bounding box, which costs less than walking a very long list.
class RectList {
 public:
  void Add(RECT r) {
    if (IsEmpty(r)) return;
    // What a sprite draws lies inside what the stage just copied from its background, and a
    // crowded stage draws thousands of times a frame: that needs no merging.
    for (const RECT& x : rects_) {
      if (x.left <= r.left && x.top <= r.top && x.right >= r.right && x.bottom >= r.bottom) return;
    }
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

  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> storage;
  RectList composeDirty;
  RectList presentDirty;
  bool ready = false;
  HWND sharing = nullptr;  // the window whose store is this memory
};

Screen& Unprepared() {
  static Screen screen;
  return screen;
}

Screen& PreparedScreen() {
  Screen& screen = Unprepared();
  if (!screen.ready) {
    Driver& backend = CurrentBackend();
    screen.width = backend.ScreenWidth();
    screen.height = backend.ScreenHeight();
    int pitch = 0;
    std::uint32_t* store = backend.ShowsFrames() ? backend.ScreenStore(&pitch) : nullptr;
    if (store != nullptr) {
      decltype(screen.storage)().swap(screen.storage);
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

void CopyRows(std::uint32_t* to, int toPitch, const std::uint32_t* from, int fromPitch, int width,
              int height) {
  for (int y = 0; y < height; ++y)
    std::memcpy(to + static_cast<size_t>(y) * toPitch, from + static_cast<size_t>(y) * fromPitch,
                sizeof(std::uint32_t) * width);
}

// The one shown window, when it covers the screen exactly and nothing else is shown (the
// saver's window, most of the time).
Window* SoleFullScreenWindow(const Screen& s) {
  Window* sole = nullptr;
  for (HWND h : TopLevelOrder()) {
    Window* w = Find(h);
    if (!(w->style & WS_VISIBLE) || !w->store) continue;
    if (sole != nullptr) return nullptr;
    sole = w;
  }
  if (sole == nullptr) return nullptr;
  const RECT& r = sole->rect;
  bool exact = r.left == 0 && r.top == 0 && r.right == s.width && r.bottom == s.height &&
               sole->store->width == s.width && sole->store->height == s.height;
  return exact ? sole : nullptr;
}

// Gives the sharing window a store of its own again, with what the screen shows: before
// anything else is composed over it and before the screen's memory goes away.
void StopSharing(Screen& s) {
  Window* w = Find(s.sharing);
  s.sharing = nullptr;
  // Where the window is not shown the screen is composed anew: a hidden window's store that
  // was the screen's memory may hold what the window drew meanwhile.
  if (w == nullptr) {
    s.composeDirty.Add(s.Bounds());
    return;
  }
  if (!(w->style & WS_VISIBLE)) s.composeDirty.Add(Intersect(w->rect, s.Bounds()));
  if (!w->store || w->store->pixels != s.pixels) return;  // given a new store
  BackingStore& store = *w->store;
  store.own.resize(static_cast<size_t>(store.width) * store.height);
  CopyRows(store.own.data(), store.width, store.pixels, store.pitch, store.width, store.height);
  store.pixels = store.own.data();
  store.pitch = store.width;
  RefreshSurfaces(w->handle);
}

// A window created to share the screen (StartSharing) that is not shown yet and has drawn
// nothing: its store, the screen's memory, still holds exactly the composed screen.
bool WaitingToBeShown(const Screen& s) {
  const Window* w = Find(s.sharing);
  return w != nullptr && !(w->style & WS_VISIBLE) && w->store && w->store->pixels == s.pixels &&
         s.composeDirty.Rects().empty();
}

// The sole full-screen window draws straight onto the screen: its store is copied there once
// and then is the screen's memory, which saves a copy of every changed pixel and a
// screen-sized buffer.
void UpdateSharing(Screen& s) {
  if (WaitingToBeShown(s)) return;
  Window* sole = SoleFullScreenWindow(s);
  if (s.sharing != nullptr &&
      (sole == nullptr || sole->handle != s.sharing || sole->store->pixels != s.pixels))
    StopSharing(s);
  if (sole == nullptr || s.sharing != nullptr) return;
  BackingStore& store = *sole->store;
  {
    gdi::RasterTarget screen(s);
    screen.ForEachSpan(MakeRect(0, 0, store.width, store.height), [&](const gdi::RowSpan& span) {
      std::memcpy(span.Rgb(), store.Row(span.y), sizeof(std::uint32_t) * store.width);
    });
  }
  decltype(store.own)().swap(store.own);
  store.pixels = s.pixels;
  store.pitch = s.pitch;
  s.sharing = sole->handle;
  RefreshSurfaces(sole->handle);
}

// Where no window lies the screen shows the desktop: what it showed before the program
// started, black beyond it.
void ComposeDesktop(gdi::RasterTarget& screen, const RECT& r) {
  const Picture& desktop = CurrentBackend().Desktop();
  const int shown = std::clamp(desktop.width - r.left, 0, r.right - r.left);
  screen.ForEachSpan(r, [&](const gdi::RowSpan& span) {
    std::uint32_t* row = span.Rgb() + span.left;
    const int from = span.y < desktop.height ? shown : 0;
    if (from > 0)
      std::memcpy(row, &desktop.pixels[static_cast<size_t>(span.y) * desktop.width + r.left],
                  sizeof *row * from);
    std::fill_n(row + from, span.right - span.left - from, 0u);
  });
}

// The rectangle is presented afterwards, also where it already held what it shows (the screen
// window's own pixels).
void Compose(Screen& s, const RECT& r) {
  gdi::RasterTarget screen(s);
  screen.Changed(r);
  if (!CoveredByOneWindow(r)) ComposeDesktop(screen, r);
  for (HWND h : TopLevelOrder()) {
    Window* w = Find(h);
    if (!(w->style & WS_VISIBLE) || !w->store) continue;
    RECT part = Intersect(r, w->rect);
    if (IsEmpty(part)) continue;
    const BackingStore& store = *w->store;
    if (store.pixels == s.pixels) continue;  // the screen itself
    screen.ForEachSpan(part, [&](const gdi::RowSpan& span) {
      std::memcpy(span.Rgb() + span.left, store.Row(span.y - w->rect.top) + (span.left - w->rect.left),
                  sizeof(std::uint32_t) * (span.right - span.left));
    });
  }
}

}  // namespace

void MarkScreenDirty(const RECT& screenRect) {
  Screen& s = PreparedScreen();
  s.composeDirty.Add(Intersect(screenRect, s.Bounds()));
}

bool StartSharing(Window* w) {
  ComposedScreen();  // the screen's memory then holds what the screen shows
  Screen& s = Unprepared();
  const RECT& r = w->rect;
  if (s.sharing != nullptr || r.left != 0 || r.top != 0 || r.right != s.width || r.bottom != s.height)
    return false;
  for (HWND h : TopLevelOrder()) {
    const Window* other = Find(h);
    if (other != w && (other->style & WS_VISIBLE) && other->store) return false;
  }
  auto store = std::make_unique<BackingStore>();
  store->width = s.width;
  store->height = s.height;
  store->pixels = s.pixels;
  store->pitch = s.pitch;
  w->store = std::move(store);
  s.sharing = w->handle;
  return true;
}

void HiddenWindowDrew(const Window* top) {
  Screen& s = Unprepared();
  if (s.sharing == top->handle) StopSharing(s);
}

Surface& ComposedScreen() {
  Screen& s = PreparedScreen();
  UpdateSharing(s);
  for (const RECT& r : s.composeDirty.Rects()) Compose(s, r);
  s.composeDirty.Clear();
  return s;
}

void PresentFrame() {
  Driver& backend = CurrentBackend();
  Screen& s = PreparedScreen();
  if (!backend.ShowsFrames()) return;  // composed when somebody reads the screen
  ComposedScreen();
  if (s.presentDirty.Rects().empty()) return;
  backend.Present(s, s.presentDirty.Rects());
  s.presentDirty.Clear();
}

void ScreenChanged() {
  if (Unprepared().ready) StopSharing(Unprepared());
  Unprepared().ready = false;
  PreparedScreen();
}

void ReleaseScreen() {
  Screen& s = Unprepared();
  if (s.ready) StopSharing(s);
  s.ready = false;
  s.pixels = nullptr;
  decltype(s.storage)().swap(s.storage);
}

}  // namespace platform::window
