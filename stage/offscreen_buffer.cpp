#include "stage/offscreen_buffer.h"

void OffscreenBuffer::Release() {
  if (dc != nullptr) {
    if (previousBitmap != nullptr) SelectObject(dc, previousBitmap);
    if (previousPalette != nullptr) SelectPalette(dc, previousPalette, FALSE);
    DeleteDC(dc);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  dc = nullptr;
  bitmap = nullptr;
  previousBitmap = nullptr;
  previousPalette = nullptr;
  width = 0;
  height = 0;
}

std::int16_t OffscreenBuffer::Create(HDC reference, std::int16_t w, std::int16_t h, HPALETTE palette) {
  Release();
  dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return 0;
  bitmap = CreateCompatibleBitmap(reference, w, h);
  if (bitmap == nullptr) return 0;
  previousBitmap = static_cast<HBITMAP>(SelectObject(dc, bitmap));
  if (palette != nullptr) {
    previousPalette = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  width = w;
  height = h;
  return 1;
}
