/*
 * Duplicates a bitmap by creating an uninitialised one of the same format and blitting the pixels
 * across through two temporary memory contexts.
 */
#include "stage/copy_bitmap.h"

HBITMAP CopyBitmap(HBITMAP source) {
  BITMAP info{};
  if (source == nullptr || GetObject(source, sizeof info, &info) == 0) return nullptr;
  HBITMAP copy = CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr);
  if (copy == nullptr) return nullptr;
  HDC to = CreateCompatibleDC(nullptr);
  HDC from = CreateCompatibleDC(nullptr);
  if (to != nullptr && from != nullptr) {
    HGDIOBJ toPrevious = SelectObject(to, copy);
    HGDIOBJ fromPrevious = SelectObject(from, source);
    BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    // Both bitmaps are deselected before their contexts go, so the caller can select or delete the
    // copy freely.
    SelectObject(from, fromPrevious);
    SelectObject(to, toPrevious);
  } else {
    DeleteObject(copy);
    copy = nullptr;
  }
  if (from != nullptr) DeleteDC(from);
  if (to != nullptr) DeleteDC(to);
  return copy;
}
