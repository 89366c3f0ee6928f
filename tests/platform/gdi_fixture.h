// Small pictures in memory contexts for the raster tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/surface.h"

namespace gdi_test {

// A memory context holding its own bitmap of w x h at 1 or 32 bits per pixel; selects the
// previous bitmap back and deletes everything when it goes.
class Canvas {
 public:
  Canvas(int w, int h, int bitsPixel) : dc_(CreateCompatibleDC(nullptr)) {
    bitmap_ = CreateBitmap(w, h, 1, bitsPixel, nullptr);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    BITMAP info;
    GetObject(bitmap_, sizeof info, &info);
    RECT all{0, 0, std::int16_t(info.bmWidth), std::int16_t(info.bmHeight)};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// A surface of w x h pixels that keeps every damage report.
struct RecordingSurface : platform::Surface {
  std::vector<std::uint32_t> store;
  std::vector<RECT> damaged;
  RecordingSurface(int w, int h) : store(std::size_t(w * h), 0) {
    pixels = store.data();
    width = w;
    height = h;
    pitch = w;
  }
  void Damaged(const RECT& r) override { damaged.push_back(r); }
  // One character a pixel, a row a line: '#' where something was drawn, '.' where nothing was.
  std::string Drawn() const {
    std::string out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) out += store[std::size_t(y * width + x)] ? '#' : '.';
      out += '\n';
    }
    return out;
  }
};

// Every pixel of the canvas as one character per pixel: '#' black, '.' white, '?' other.
inline std::string Picture(const Canvas& c, int w, int h) {
  std::string out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      COLORREF p = c.At(x, y);
      out += p == 0 ? '#' : p == RGB(255, 255, 255) ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

}  // namespace gdi_test
