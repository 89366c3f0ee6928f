// Making bitmaps inside the raster module.
#pragma once

#include <cstdint>

#include "platform/gdi/objects.h"

namespace platform::gdi {

// Coordinates are 16-bit; a quarter of a gigapixel is far beyond any screen or picture.
constexpr int kMaxBitmapSide = 32767;
constexpr std::uint64_t kMaxBitmapPixels = std::uint64_t{1} << 28;

// A zero-filled bitmap of 1 or 32 bits per pixel; a zero size gives 1 x 1 monochrome as in
// Windows. Null when too large or out of memory.
HBITMAP NewBitmap(int width, int height, int bitsPixel, Bitmap** out);
// Bits per pixel of the bitmaps compatible with a context: 1 or 32, 0 for an invalid handle.
int FormatOf(HDC reference);

}  // namespace platform::gdi
