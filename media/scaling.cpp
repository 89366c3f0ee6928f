/*
 * Picks the scaled size of a picture and stretches it into a new bitmap. The frame count matters
 * because the frames are stacked: the scaled height has to divide evenly, or cutting out a frame
 * by its height would catch rows of its neighbour.
 */
#include "media/scaling.h"

#include <cmath>

namespace {

// The percentage factor uses 0.01 as a float (0.0099999998), so exact halves
// round down.
int ScaleDimension(int value, WORD percent) {
  // For example, 50 at 25 percent is just under 12.5; adding 0.5 stays below 13 and truncation
  // gives 12.
  long double factor = static_cast<long double>(percent) * static_cast<long double>(0.01f);
  return static_cast<int>(std::trunc(static_cast<long double>(value) * factor + 0.5L));
}

}  // namespace

SIZE ScaledBitmapSize(int width, int height, WORD percent, WORD frameCount) {
  if (percent == 100) return SIZE{static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
  int scaledWidth = ScaleDimension(width, percent);
  int scaledHeight = ScaleDimension(height, percent);
  if (frameCount > 1 && scaledHeight % frameCount != 0) {
    // Rounds the height of one frame, here with halves going up: 50 rows in 4 frames give 12.5, so
    // 13 each and 52 in all. The total can therefore grow as well as shrink.
    long double frameHeight = std::trunc(static_cast<long double>(scaledHeight) / frameCount + 0.5L);
    scaledHeight = frameCount * static_cast<int>(frameHeight);
  }
  return SIZE{static_cast<std::int16_t>(scaledWidth), static_cast<std::int16_t>(scaledHeight)};
}

HBITMAP ScaleBitmap(HBITMAP bitmap, WORD percent, WORD frameCount) {
  BITMAP info{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0) return nullptr;
  SIZE size = ScaledBitmapSize(info.bmWidth, info.bmHeight, percent, frameCount);

  HDC source = CreateCompatibleDC(nullptr);
  HDC target = source == nullptr ? nullptr : CreateCompatibleDC(source);
  HBITMAP scaled = nullptr;
  if (target != nullptr) {
    HGDIOBJ oldSource = SelectObject(source, bitmap);
    // Compatible with the bitmap selected in the source: a mask stays
    // monochrome.
    scaled = CreateCompatibleBitmap(source, size.cx, size.cy);
    if (scaled != nullptr) {
      HGDIOBJ oldTarget = SelectObject(target, scaled);
      if (percent == 100) {
        BitBlt(target, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
      } else {
        int oldMode = SetStretchBltMode(target, BLACKONWHITE);
        StretchBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SetStretchBltMode(target, oldMode);
      }
      // A bitmap can be selected into only one DC at a time, so the result is taken out before the
      // caller gets it.
      SelectObject(target, oldTarget);
    }
    SelectObject(source, oldSource);
  }
  if (target != nullptr) DeleteDC(target);
  if (source != nullptr) DeleteDC(source);
  return scaled;
}
