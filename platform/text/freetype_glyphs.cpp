// The dialog font through FreeType, from Liberation Sans.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/text/glyph_source.h"

namespace platform::text {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

using SharedLibrary = std::shared_ptr<std::remove_pointer_t<FT_Library>>;
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Each face holds the library, which ends only after the last face kept until exit.
SharedLibrary Library() {
  static SharedLibrary library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return SharedLibrary();
    return SharedLibrary(l, FT_Done_FreeType);
  }();
  return library;
}

class FreeTypeGlyphs final : public GlyphSource {
 public:
  FreeTypeGlyphs(SharedLibrary library, FT_Face face) : library_(std::move(library)), face_(face) {}
  int Ascent() const override { return static_cast<int>((face_->size->metrics.ascender + 63) >> 6); }
  int Descent() const override { return static_cast<int>((-face_->size->metrics.descender + 63) >> 6); }

  bool Render(char32_t code, Glyph* g) const override {
    FT_Face face = face_.get();
    // Hinted monochrome rendering: at 8 points it gives the sharp strokes of a screen font.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
      return false;
    FT_GlyphSlot slot = face->glyph;
    g->advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = static_cast<int>(slot->bitmap.width);
    g->rows = static_cast<int>(slot->bitmap.rows);
    g->coverage.assign(static_cast<size_t>(g->width) * g->rows, 0);
    for (int y = 0; y < g->rows; ++y) {
      const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
      for (int x = 0; x < g->width; ++x) {
        bool on = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                                : row[x] >= 128;
        g->coverage[static_cast<size_t>(y) * g->width + x] = on ? 255 : 0;
      }
    }
    return true;
  }

 private:
  SharedLibrary library_;  // declared first: it goes after the face
  std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter> face_;
};

}  // namespace

std::unique_ptr<GlyphSource> OpenGlyphSource(bool bold, int pixelSize) {
  SharedLibrary library = Library();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library.get(), bold ? kBold : kRegular, 0, &face) != 0) return nullptr;
  // Windows asks for the character height of -MulDiv(points, dpi, 72) pixels: the em size.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  return std::make_unique<FreeTypeGlyphs>(std::move(library), face);
}

}  // namespace platform::text
