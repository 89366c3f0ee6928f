/*
 * Prepares a drawing context in one of two ways, with its own bitmap or straight on a window, and
 * undoes either in Release. Create and Borrow both release first, so a buffer can be remade at a
 * new size.
 */
#include "stage/offscreen_buffer.h"

void OffscreenBuffer::Release() {
  if (dc != nullptr) {
    // The bitmap must leave the context before DeleteObject, which fails on a selected one.
    if (previousBitmap != nullptr) SelectObject(dc, previousBitmap);
    if (previousPalette != nullptr) SelectPalette(dc, previousPalette, FALSE);
    if (!borrowed) DeleteDC(dc);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  dc = nullptr;
  bitmap = nullptr;
  previousBitmap = nullptr;
  previousPalette = nullptr;
  borrowed = false;
  width = 0;
  height = 0;
}

std::int16_t OffscreenBuffer::Ready(HPALETTE palette, std::int16_t w, std::int16_t h) {
  if (palette != nullptr) {
    previousPalette = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  width = w;
  height = h;
  return 1;
}

std::int16_t OffscreenBuffer::Borrow(HDC windowDC, std::int16_t w, std::int16_t h, HPALETTE palette) {
  Release();
  RECT shown{};
  // A clip box smaller than the window, or a region of several rectangles, refuses the loan.
  if (windowDC == nullptr || GetClipBox(windowDC, &shown) != SIMPLEREGION || shown.left != 0 ||
      shown.top != 0 || shown.right != w || shown.bottom != h)
    return 0;
  dc = windowDC;
  borrowed = true;
  return Ready(palette, w, h);
}

std::int16_t OffscreenBuffer::Create(HDC reference, std::int16_t w, std::int16_t h, HPALETTE palette) {
  Release();
  dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return 0;
  bitmap = CreateCompatibleBitmap(reference, w, h);
  // The new context stays in dc for the next Release to delete.
  if (bitmap == nullptr) return 0;
  previousBitmap = static_cast<HBITMAP>(SelectObject(dc, bitmap));
  return Ready(palette, w, h);
}
