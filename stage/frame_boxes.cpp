/*
 * Scans an image and its mask frame by frame, the frames being stacked from top to bottom, and
 * shrinks each frame's rectangle to the pixels that draw something. Without a mask each box is the
 * whole frame and no pixel is read.
 */
#include "stage/frame_boxes.h"

#include <algorithm>

#include "platform/gdi_access.h"

using platform::gdi::PixelFormat;
using platform::gdi::RasterTarget;

FrameBoxes ComputeFrameBoxes(HBITMAP image, HBITMAP mask, std::int16_t frameCount) {
  if (frameCount < 1) return nullptr;
  const RasterTarget picture(image);
  if (!picture || picture.format() != PixelFormat::Rgb32) return nullptr;
  const bool masked = mask != nullptr;
  const RasterTarget stencil(masked ? mask : image);
  if (masked && (!stencil || stencil.format() != PixelFormat::Mono || stencil.width() != picture.width() ||
                 stencil.height() != picture.height()))
    return nullptr;
  const int width = picture.width();
  // Rows left over by the division belong to no frame: 100 rows in 3 frames give bands of 33, and
  // row 99 is not scanned.
  const int band = picture.height() / frameCount;
  auto box16 = [](int left, int top, int right, int bottom) {
    return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
  };
  auto boxes = std::make_shared<std::vector<RECT>>(static_cast<std::size_t>(frameCount), RECT{});
  for (int frame = 0; frame < frameCount; ++frame) {
    RECT& box = (*boxes)[static_cast<std::size_t>(frame)];
    if (!masked) {
      box = box16(0, 0, width, band);
      continue;
    }
    // The box starts inside out, so left stays at width and the all-zero box remains when no pixel
    // draws.
    int left = width, right = 0, top = band, bottom = 0;
    for (int y = 0; y < band; ++y) {
      const int row = frame * band + y;
      const std::uint32_t* colours = picture.Row(row).Rgb();
      const platform::gdi::RowSpan bits = stencil.Row(row);
      for (int x = 0; x < width; ++x) {
        if (bits.White(x) && colours[x] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        // Rows only rise, so no maximum is needed; a lone pixel at x 5, y 2 gives the box 5, 2, 6,
        // 3.
        bottom = y + 1;
      }
    }
    if (left < right) box = box16(left, top, right, bottom);
  }
  return boxes;
}
