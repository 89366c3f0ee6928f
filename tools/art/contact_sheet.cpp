/*
 * Lays the frames out first and paints second, because the sheet's height is known only once the
 * last row is placed. The first pass wraps rows and records a placement per frame; the second
 * fills the sea, draws borders and opaque pixels straight into the surface's memory, and saves a
 * PNG. Placements point into the caller's entries, which must stay unchanged meanwhile.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <memory>

namespace art {

namespace {

constexpr int kGap = 6;
constexpr int kSeparator = 10;  // extra room between pictures
constexpr int kSheetWidth = 1900;

struct Placement {
  const Indexed* picture;
  const PictureSpec* spec;
  int frame;
  int x;
  int y;
};

}  // namespace

bool WriteContactSheet(const std::string& path, const std::vector<SheetEntry>& entries) {
  std::vector<Placement> frames;
  int y = kGap;
  for (const SheetEntry& e : entries) {
    const int fh = e.spec.height / e.spec.frames;
    y += kSeparator;
    for (const Indexed* p : {&e.left, &e.right}) {
      if (p->width == 0) continue;
      int x = kGap;
      for (int f = 0; f < e.spec.frames; ++f) {
        if (x + e.spec.width > kSheetWidth) {
          x = kGap;
          y += fh + kGap;
        }
        frames.push_back({p, &e.spec, f, x, y});
        x += e.spec.width + kGap;
      }
      y += fh + kGap;
    }
  }
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, y), cairo_surface_destroy);
  // Direct pixel access has to sit between this flush and the mark_dirty call below, or Cairo may
  // work from stale contents.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  auto put = [&](int x, int y, Rgb c) {
    reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = c.r << 16 | c.g << 8 | c.b;
  };
  for (int row = 0; row < y; ++row)
    for (int x = 0; x < kSheetWidth; ++x) put(x, row, kSea);
  for (const Placement& f : frames) {
    const int fh = f.spec->height / f.spec->frames;
    // Runs one pixel past the frame on each side to draw its border.
    for (int row = -1; row <= fh; ++row)
      for (int x = -1; x <= f.spec->width; ++x) {
        const bool inside = row >= 0 && row < fh && x >= 0 && x < f.spec->width;
        if (!inside) {
          put(f.x + x, f.y + row, {30, 200, 170});
        } else if (f.picture->Opaque(x, f.frame * fh + row)) {
          put(f.x + x, f.y + row, f.spec->colours[f.picture->At(x, f.frame * fh + row)]);
        }
      }
  }
  cairo_surface_mark_dirty(surface.get());
  return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace art
