// Frames and captions: their sizes and their drawing into the top-level window's store.
#include <algorithm>

#include "platform/window/frame.h"
#include "platform/window/internal.h"

namespace platform::window {

namespace {

constexpr int kBorder = 1;
constexpr int kDialogFrame = 4;
// The coloured bar takes the first 18 rows and the line the last one. FrameInsets and
// DrawDefaultFrame both rely on this split, so the client area starts right below the line.
constexpr int kCaption = 19;  // below the frame, its bottom line included

// Null until SetCaptionPainter fills it; until then DrawDefaultFrame draws the bar without calling
// anything for its contents.
CaptionPainter& Painter() {
  static CaptionPainter painter = nullptr;
  return painter;
}

int FrameWidth(DWORD style, DWORD exStyle) {
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the last test holds only for a dialog
  // frame without a border. A captioned window with no thick or modal frame falls through to the
  // 1-pixel border.
  if ((style & WS_THICKFRAME) || (exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_CAPTION) == WS_DLGFRAME)) {
    return kDialogFrame;
  }
  return (style & WS_BORDER) ? kBorder : 0;
}

// COLORREF keeps red in its low byte while the store wants it in bits 16 to 23, so RGB(0, 0, 128)
// becomes 0x000080.
std::uint32_t Pixel(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

void Fill(BackingStore& store, const RECT& r, const RECT& clip, COLORREF colour) {
  // Row writes are unchecked, so clip must lie within the store. With nothing in common, part is
  // all zero and no row is written.
  RECT part = Intersect(r, clip);
  std::uint32_t p = Pixel(colour);
  for (int y = part.top; y < part.bottom; ++y) {
    std::fill_n(store.Row(y) + part.left, part.right - part.left, p);
  }
}

}  // namespace

void SetCaptionPainter(CaptionPainter painter) {
  Painter() = painter;
}

RECT FrameInsets(DWORD style, DWORD exStyle) {
  int f = FrameWidth(style, exStyle);
  int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
  // The four fields are widths, not a rectangle: WS_CAPTION with WS_THICKFRAME gives 4, 23, 4, 4.
  return MakeRect(f, f + caption, f, f);
}

void PaintFrame(Window* w) {
  RECT in = FrameInsets(w->style, w->exStyle);
  if (in.left == 0 && in.top == 0) return;
  Send(w->handle, WM_NCPAINT, 1, 0);
}

// The default frame: a black outline, grey frame, the caption bar and a line under it.
void DrawDefaultFrame(Window* w) {
  Window* top = TopLevelOf(w);
  BackingStore& store = *top->store;
  RECT r = WindowInStore(w);
  RECT clip = MakeRect(0, 0, store.width, store.height);
  // A child's frame must not spill over its parent's frame or outside the client area its
  // ancestors leave visible.
  if (Window* parent = Find(w->parent)) clip = VisibleClientInStore(parent);
  int f = FrameWidth(w->style, w->exStyle);
  bool active = GetActiveWindow() == top->handle;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  auto outline = [&](const RECT& box, COLORREF c) {
    Fill(store, MakeRect(box.left, box.top, box.right, box.top + 1), clip, c);
    Fill(store, MakeRect(box.left, box.bottom - 1, box.right, box.bottom), clip, c);
    Fill(store, MakeRect(box.left, box.top, box.left + 1, box.bottom), clip, c);
    Fill(store, MakeRect(box.right - 1, box.top, box.right, box.bottom), clip, c);
  };
  outline(r, frame);
  COLORREF border = GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
  // A 4-pixel frame gets three rings inside the outline; a 1-pixel border gets none.
  for (int i = 1; i < f; ++i) outline(MakeRect(r.left + i, r.top + i, r.right - i, r.bottom - i), border);
  if ((w->style & WS_CAPTION) != WS_CAPTION) {
    MarkScreenDirty(Offset(r, top->rect.left, top->rect.top));
    return;
  }
  RECT bar = MakeRect(r.left + f, r.top + f, r.right - f, r.top + f + kCaption - 1);
  Fill(store, bar, clip, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  Fill(store, MakeRect(bar.left, bar.bottom, bar.right, bar.bottom + 1), clip, frame);
  MarkScreenDirty(Offset(r, top->rect.left, top->rect.top));
  if (Painter() != nullptr) {
    if (HDC dc = GetWindowDC(w->handle)) {
      // The window DC has its origin at the window's own corner, so the bar is moved back from
      // store coordinates.
      Painter()(dc, Offset(bar, -r.left, -r.top), w->text.c_str(), active);
      ReleaseDC(w->handle, dc);
    }
  }
}

}  // namespace platform::window
