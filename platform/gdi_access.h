// The raster module's inside view for the other platform modules (text, controls, the
// compositor) and for the stage, which reads its strips' pixels once: the raster target, the
// one way to the pixels a device context, a bitmap or a surface holds.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/surface.h"

namespace platform::gdi {

// Pixel memory. Colour pixels are 32-bit 0x00RRGGBB; monochrome rows hold one bit per pixel,
// most significant bit first, 1 for white, rows padded to 16 bits.
enum class PixelFormat { Mono, Rgb32 };

// One row of a target from `left` to `right` (exclusive, target coordinates).
struct RowSpan {
  int y = 0;
  int left = 0;
  int right = 0;
  std::uint8_t* row = nullptr;  // the row's first byte
  PixelFormat format = PixelFormat::Rgb32;

  std::uint32_t* Rgb() const { return reinterpret_cast<std::uint32_t*>(row); }
  bool White(int x) const { return (row[x >> 3] & (0x80 >> (x & 7))) != 0; }
  // A pixel as ColorFor gives it: 32 bits for a colour row, 0 or 1 for a monochrome one.
  void Put(int x, std::uint32_t pixel) const {
    if (format == PixelFormat::Rgb32) {
      Rgb()[x] = pixel;
    } else {
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = pixel ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
    }
  }
};

// The one way for code outside the raster module to reach pixels: what a context draws on (its
// bitmap or its surface, within its clipping), a bitmap's own pixels, or a surface. Code that
// writes asks for the visible spans of a rectangle; what they covered is reported as changed
// once, when the target goes away, so that a surface's owner learns of it.
class RasterTarget {
 public:
  explicit RasterTarget(HDC dc);          // empty for an invalid handle
  explicit RasterTarget(HBITMAP bitmap);  // the whole bitmap, empty for an invalid handle
  explicit RasterTarget(Surface& surface);
  ~RasterTarget();
  RasterTarget(const RasterTarget&) = delete;
  RasterTarget& operator=(const RasterTarget&) = delete;

  explicit operator bool() const { return bits_ != nullptr; }
  PixelFormat format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Where logical (0, 0) of the context sits in the target.
  POINT origin() const { return origin_; }
  // A colour as the target stores it: mapped to a context's realised palette, 0 or 1 (white)
  // for a monochrome target.
  std::uint32_t ColorFor(COLORREF color) const;
  // A whole row, for reading.
  RowSpan Row(int y) const {
    return RowSpan{y, 0, width_, bits_ + static_cast<std::size_t>(y) * pitchBytes_, format_};
  }

  // Calls write(span) for each row of each part of `area` (target coordinates) that the
  // clipping lets through, and counts those parts as changed.
  template <class Write>
  void ForEachSpan(const RECT& area, Write&& write) {
    for (const RECT& clip : clips_) {
      RECT part;
      if (!IntersectRect(&part, &area, &clip)) continue;
      for (int y = part.top; y < part.bottom; ++y) {
        RowSpan span = Row(y);
        span.left = part.left;
        span.right = part.right;
        write(span);
      }
      Changed(part);
    }
  }
  // Counts an area as changed whether or not spans of it were written (clipped to the target).
  void Changed(const RECT& area);

 private:
  void Adopt(std::uint8_t* bits, int width, int height, int pitchBytes, bool mono);

  std::uint8_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int pitchBytes_ = 0;
  PixelFormat format_ = PixelFormat::Rgb32;
  POINT origin_{0, 0};
  RECT bounds_{};
  std::vector<RECT> clips_;
  HDC dc_ = nullptr;
  Surface* surface_ = nullptr;
  RECT changed_{};
};

// For the window system: a surface context drawing at an origin inside its surface, limited to
// the given rectangles of the surface (the visible part of a window). No rectangles: nothing.
void SetOrigin(HDC dc, int x, int y);
void SetSystemClip(HDC dc, const std::vector<RECT>& rects);

}  // namespace platform::gdi
