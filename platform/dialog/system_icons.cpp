// The system icons (stop, question, exclamation, information, application), drawn with Cairo
// the first time dialogs are used, and DrawIcon.
#include <cairo.h>

#include <cmath>
#include <vector>

#include "platform/dialogs.h"
#include "platform/gdi_access.h"
#include "platform/kernel.h"

namespace {

// Draws five icons as vector shapes, converts them to straight-alpha pixels and registers them
// under their IDI names, once per process. Each shape function only issues Cairo calls; Make gives
// it a transparent surface and turns the result into an HICON. DrawIcon is the other end: it
// blends any icon's pixels into a 32-bit device context, within the clip. The coordinates in the
// shapes assume a 32 by 32 surface, so changing kSize alone would not scale them.
constexpr int kSize = 32;

// Radius 13.5 plus half the line width reaches 14.25 from the centre, which keeps the outline
// inside the 32 pixels. The final stroke clears the path, so callers start a fresh one, but colour
// and line width stay set.
void Circle(cairo_t* cr, double r, double g, double b) {
  cairo_arc(cr, 16, 16, 13.5, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void DrawStop(cairo_t* cr) {
  Circle(cr, 0.85, 0.05, 0.05);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 11, 11);
  cairo_line_to(cr, 21, 21);
  cairo_move_to(cr, 21, 11);
  cairo_line_to(cr, 11, 21);
  cairo_stroke(cr);
}

void DrawQuestion(cairo_t* cr) {
  Circle(cr, 1, 1, 1);
  cairo_set_source_rgb(cr, 0, 0, 0.6);
  cairo_set_line_width(cr, 3.2);
  // Cairo's angles grow clockwise on screen, since y points down. The arc runs from the left over
  // the top to 54 degrees below the right side, and the next line joins its end to the stem.
  cairo_arc(cr, 16, 12, 4.5, M_PI, 2.3 * M_PI);
  cairo_line_to(cr, 16, 19);
  cairo_stroke(cr);
  cairo_rectangle(cr, 14.4, 21.5, 3.2, 3.2);
  cairo_fill(cr);
}

void DrawInformation(cairo_t* cr) {
  Circle(cr, 1, 1, 1);
  cairo_set_source_rgb(cr, 0, 0, 0.6);
  cairo_rectangle(cr, 14.3, 7, 3.4, 3.4);
  cairo_rectangle(cr, 14.3, 12.5, 3.4, 12);
  // The foot overlaps the stem; filled as one path in the same direction, the overlap stays solid.
  cairo_rectangle(cr, 12, 22.5, 8, 2);
  cairo_fill(cr);
}

void DrawExclamation(cairo_t* cr) {
  cairo_move_to(cr, 16, 2.5);
  cairo_line_to(cr, 30, 28.5);
  cairo_line_to(cr, 2, 28.5);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 0.9, 0);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // The bar and dot reuse the black set for the outline.
  cairo_rectangle(cr, 14.5, 10, 3, 11);
  cairo_rectangle(cr, 14.5, 23, 3, 3);
  cairo_fill(cr);
}

void DrawApplication(cairo_t* cr) {
  // Half-pixel coordinates let the one-pixel outline cover whole pixels. It leaves the inside from
  // x = 3 to 29, which the 26-pixel title strip below fills exactly.
  cairo_rectangle(cr, 2.5, 4.5, 27, 23);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 3, 5, 26, 5);
  cairo_set_source_rgb(cr, 0, 0, 0.5);
  cairo_fill(cr);
}

HICON Make(void (*draw)(cairo_t*)) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint32_t> argb(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    // The stride is in bytes and may exceed the width of a row, so rows are located by it.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < kSize; ++x) {
      // Cairo's pixels are premultiplied; icons keep straight colours.
      std::uint32_t p = row[x], a = p >> 24;
      // Fully transparent pixels have no colour to recover, and dividing by their alpha would be a
      // division by zero.
      if (a == 0) {
        argb[y * kSize + x] = 0;
        continue;
      }
      auto channel = [&](int shift) {
        // Divides the alpha back out, rounding to nearest: a stored 64 at alpha 128 becomes (64 *
        // 255 + 64) / 128 = 128. The limit of 255 keeps a channel from spilling into its
        // neighbour.
        return std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
      };
      argb[y * kSize + x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
  cairo_surface_destroy(surface);
  return platform::CreateIconFromPixels(kSize, kSize, argb.data());
}

}  // namespace

namespace platform {

void RegisterSystemIcons() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterSystemIcon(IDI_HAND, Make(DrawStop));
  RegisterSystemIcon(IDI_QUESTION, Make(DrawQuestion));
  RegisterSystemIcon(IDI_EXCLAMATION, Make(DrawExclamation));
  RegisterSystemIcon(IDI_ASTERISK, Make(DrawInformation));
  RegisterSystemIcon(IDI_APPLICATION, Make(DrawApplication));
}

}  // namespace platform

// Returns FALSE and draws nothing when the icon has no image or the target is not 32-bit RGB.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  platform::IconImage image = platform::GetIconImage(icon);
  platform::gdi::Pixels target;
  if (image.width == 0 || !platform::gdi::GetTarget(dc, &target) ||
      target.format != platform::gdi::PixelFormat::Rgb32) {
    return FALSE;
  }
  // The caller's coordinates are relative to the origin of the device context, while the pixels
  // and clip rectangles are those of the target.
  POINT origin = platform::gdi::GetOrigin(dc);
  RECT area{static_cast<std::int16_t>(x + origin.x), static_cast<std::int16_t>(y + origin.y),
            static_cast<std::int16_t>(x + origin.x + image.width),
            static_cast<std::int16_t>(y + origin.y + image.height)};
  auto* bits = static_cast<std::uint32_t*>(target.bits);
  int pitch = target.pitchBytes / 4;
  for (const RECT& clip : platform::gdi::ClipRects(dc)) {
    RECT part;
    // Intersecting with the icon's area also keeps the index into image.pixels within the image.
    if (!IntersectRect(&part, &area, &clip)) continue;
    for (int py = part.top; py < part.bottom; ++py) {
      for (int px = part.left; px < part.right; ++px) {
        std::uint32_t s = image.pixels[(py - area.top) * image.width + (px - area.left)], a = s >> 24;
        if (a == 0) continue;
        std::uint32_t& d = bits[static_cast<size_t>(py) * pitch + px];
        auto mix = [&](int shift) {
          std::uint32_t sc = (s >> shift) & 0xFF, dcv = (d >> shift) & 0xFF;
          // Weighted average rounded to nearest: 200 over 100 at alpha 128 gives (25600 + 12700 +
          // 127) / 255 = 150.
          return ((sc * a + dcv * (255 - a) + 127) / 255) << shift;
        };
        d = mix(16) | mix(8) | mix(0);
      }
    }
  }
  // Reports the icon's whole area, including what the clip held back.
  platform::gdi::NotifyChanged(dc, area);
  return TRUE;
}
