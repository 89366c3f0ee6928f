// The system icons drawn with Cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/dialog/system_icon_pictures.h"

namespace platform {

namespace {

constexpr int kSize = kSystemIconSize;

// Filling keeps the path for the outline, and the stroke then clears it, so callers start with an
// empty path. The outline reaches 13.5 + 0.75 from the centre, that is from 1.75 to 30.25.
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
  // Circle leaves black and a 1.5 line behind, so colour and width must be set after it.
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
  // Angles grow clockwise on the screen: the hook starts at the left, passes over the top and ends
  // 54 degrees below the right, from where the next line joins it to the stem.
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
  cairo_rectangle(cr, 14.5, 10, 3, 11);
  cairo_rectangle(cr, 14.5, 23, 3, 3);
  cairo_fill(cr);
}

void DrawApplication(cairo_t* cr) {
  // Half-pixel coordinates with a line one pixel wide fill whole pixels, here column 2, so the
  // border stays sharp and the title bar can begin at 3.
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

std::vector<std::uint32_t> Draw(void (*draw)(cairo_t*)) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  // Pending drawing must reach the memory before it is read; the memory belongs to the surface,
  // which is therefore destroyed only after the copy.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint32_t> argb(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    // The stride is in bytes and may be more than the width needs, so rows are found through it.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < kSize; ++x) {
      // Cairo's pixels are premultiplied; icons keep straight colours.
      std::uint32_t p = row[x], a = p >> 24;
      // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
      if (a == 0) {
        argb[y * kSize + x] = 0;
        continue;
      }
      auto channel = [&](int shift) {
        // Divides the alpha out, rounded: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
        return std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
      };
      argb[y * kSize + x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
  cairo_surface_destroy(surface);
  return argb;
}

}  // namespace

// The identifiers are compared as pointer values, not as text; any other one gets the application
// picture.
std::vector<std::uint32_t> SystemIconPixels(LPCSTR id) {
  void (*draw)(cairo_t*) = id == IDI_HAND          ? DrawStop
                           : id == IDI_QUESTION    ? DrawQuestion
                           : id == IDI_EXCLAMATION ? DrawExclamation
                           : id == IDI_ASTERISK    ? DrawInformation
                                                   : DrawApplication;
  return Draw(draw);
}

}  // namespace platform
