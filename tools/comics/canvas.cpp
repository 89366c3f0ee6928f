/*
 * Draws through Cairo onto either an RGB24 page painted white or an A8 page left clear, then reads
 * the pixels back as one byte each. Callers draw through cr() and finish with the reader that
 * suits the page: Indices for the white one, Coverage for the clear one, since each relies on that
 * format's pixel size. A page and its coverage canvas share one font, which lives until the last
 * canvas holding it is gone.
 */
#include "tools/comics/canvas.h"

#include <cairo-ft.h>

#include <ft2build.h>
#include <utility>
#include FT_FREETYPE_H

namespace comics {

// The FreeType face behind Cairo's font face. Cairo caches faces beyond their last reference,
// so its static data is flushed before FreeType lets go of the face.
class Font {
 public:
  // A failed step returns early and leaves the Cairo face null, which is what fontLoaded() tests
  // and why the destructor checks each handle.
  explicit Font(const std::string& file) {
    if (FT_Init_FreeType(&library_) != 0) return;
    if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) return;
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
  }
  ~Font() {
    if (cairoFace_) cairo_font_face_destroy(cairoFace_);
    cairo_debug_reset_static_data();
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  cairo_font_face_t* face() const { return cairoFace_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  cairo_font_face_t* cairoFace_ = nullptr;
};

Canvas::Canvas(int width, int height, const std::string& fontFile)
    : Canvas(width, height, std::make_shared<Font>(fontFile), false) {}

Canvas Canvas::CoverageOf(const Canvas& page) {
  return Canvas(page.width_, page.height_, page.font_, true);
}

// Nulling the source's handles keeps its destructor from releasing them a second time. The source
// loses its font too, so it must not be drawn on afterwards.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)),
      font_(std::move(other.font_)) {}

Canvas::Canvas(int width, int height, std::shared_ptr<Font> font, bool coverage)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(coverage ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)),
      font_(std::move(font)) {
  if (!coverage) {
    SetGrey(cr_, kWhite);
    cairo_paint(cr_);
  }
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  // The context goes before the font, because it can still hold a reference to the Cairo face
  // built on the FreeType one.
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  font_.reset();
}

bool Canvas::fontLoaded() const {
  return font_->face() != nullptr;
}

void Canvas::UseFont(double size) const {
  cairo_set_font_face(cr_, font_->face());
  cairo_set_font_size(cr_, size);
}

std::vector<std::uint8_t> Canvas::Indices() {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    // Rows are stride bytes apart, which need not equal the width times the pixel size.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = row[x];
      // Luma of the pixel; everything is drawn in grey, so this only settles antialiased edges.
      const int luma = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
      std::uint8_t best = 0;
      // The strict comparison leaves a tie with the lighter grey: luma 222 is 33 from both 255 and
      // 189 and stays white, while 135 goes to dark.
      for (std::uint8_t g = 1; g < 4; ++g)
        if (std::abs(luma - kGreyLevels[g]) < std::abs(luma - kGreyLevels[best])) best = g;
      out[static_cast<std::size_t>(y) * width_ + x] = best;
    }
  }
  return out;
}

std::vector<std::uint8_t> Canvas::Coverage() {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_);
  // A pixel counts from 64 of 255, about a quarter covered; fainter antialiased edges are left
  // out.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      out[static_cast<std::size_t>(y) * width_ + x] = data[static_cast<std::ptrdiff_t>(y) * stride + x] >= 64;
  return out;
}

void SetGrey(cairo_t* cr, Grey g) {
  const double v = kGreyLevels[g] / 255.0;
  cairo_set_source_rgb(cr, v, v, v);
}

}  // namespace comics
