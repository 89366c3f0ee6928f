/*
 * Turns rows of text into an image with its matching mask, and reads single pixels back. Drawing
 * and reading both go through WithBitmap, which lends a bitmap to a short-lived memory context and
 * takes it back before returning. Solid only composes rows and leaves the drawing to Draw.
 */
#include "tests/support/stage_pictures.h"

namespace stage_test {

Picture::~Picture() {
  if (image != nullptr) DeleteObject(image);
  if (mask != nullptr) DeleteObject(mask);
}

namespace {

// Runs paint with a memory context that holds bitmap.
template <typename Paint>
void WithBitmap(HBITMAP bitmap, Paint paint) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  paint(dc);
  // The bitmap has to leave the context before anyone can select it elsewhere or delete it.
  SelectObject(dc, previous);
  DeleteDC(dc);
}

}  // namespace

HBITMAP ColourBitmap(int w, int h, COLORREF fill) {
  HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
  WithBitmap(bitmap, [&](HDC dc) {
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all{0, 0, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  });
  return bitmap;
}

void Draw(Picture& out, const std::vector<std::string>& rows, const Palette& colours) {
  const int h = static_cast<int>(rows.size());
  // The first row sets the width for all, so rows must not be empty and none may be shorter.
  const int w = static_cast<int>(rows[0].size());
  out.image = ColourBitmap(w, h, RGB(0, 0, 0));
  out.mask = CreateBitmap(w, h, 1, 1, nullptr);
  WithBitmap(out.image, [&](HDC dc) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        // The black fill stays under '.', and a character missing from colours makes at() throw.
        if (c != '.') SetPixel(dc, x, y, colours.at(c));
      }
    }
  });
  WithBitmap(out.mask, [&](HDC dc) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool clear = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.';
        SetPixel(dc, x, y, clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
      }
    }
  });
}

void Solid(Picture& out, int w, int h, COLORREF colour) {
  std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), 'x'));
  // Needs w and h of at least 1; a 3 x 2 picture becomes ".x." twice.
  rows.front().front() = rows.front().back() = rows.back().front() = rows.back().back() = '.';
  Draw(out, rows, {{'x', colour}});
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  COLORREF pixel = 0;
  WithBitmap(bitmap, [&](HDC dc) { pixel = GetPixel(dc, x, y); });
  return pixel;
}

}  // namespace stage_test
