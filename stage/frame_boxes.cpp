#include "stage/frame_boxes.h"

#include <algorithm>

#include "platform/gdi_access.h"

using platform::gdi::PixelFormat;
using platform::gdi::Pixels;

FrameBoxes ComputeFrameBoxes(HBITMAP image, HBITMAP mask, std::int16_t frameCount) {
  Pixels picture;
  if (frameCount < 1 || !platform::gdi::GetBitmapPixels(image, &picture) ||
      picture.format != PixelFormat::Rgb32)
    return nullptr;
  Pixels stencil;
  const bool masked = mask != nullptr;
  if (masked && (!platform::gdi::GetBitmapPixels(mask, &stencil) || stencil.format != PixelFormat::Mono ||
                 stencil.width != picture.width || stencil.height != picture.height))
    return nullptr;
  const int band = picture.height / frameCount;
  auto box16 = [](int left, int top, int right, int bottom) {
    return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
  };
  auto boxes = std::make_shared<std::vector<RECT>>(static_cast<std::size_t>(frameCount), RECT{});
  for (int frame = 0; frame < frameCount; ++frame) {
    RECT& box = (*boxes)[static_cast<std::size_t>(frame)];
    if (!masked) {
      box = box16(0, 0, picture.width, band);
      continue;
    }
    int left = picture.width, right = 0, top = band, bottom = 0;
    for (int y = 0; y < band; ++y) {
      const int row = frame * band + y;
      const auto* colours =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture.bits) +
                                                 static_cast<std::size_t>(row) * picture.pitchBytes);
      const auto* bits =
          static_cast<const std::uint8_t*>(stencil.bits) + static_cast<std::size_t>(row) * stencil.pitchBytes;
      for (int x = 0; x < picture.width; ++x) {
        const bool clear = (bits[x >> 3] & (0x80 >> (x & 7))) != 0;
        if (clear && colours[x] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = y + 1;
      }
    }
    if (left < right) box = box16(left, top, right, bottom);
  }
  return boxes;
}
