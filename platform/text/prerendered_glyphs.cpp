// The dialog font from the table rendered at build time (platform/prerendered.h).
#include "platform/prerendered.h"
#include "platform/text/glyph_source.h"

namespace platform::text {

namespace {

// Keeps a reference to the face table, not a copy, so the table must outlive this object.
class TableGlyphs final : public GlyphSource {
 public:
  explicit TableGlyphs(const prerendered::FaceTable& face) : face_(face) {}
  int Ascent() const override { return face_.ascent; }
  int Descent() const override { return face_.descent; }

  bool Render(char32_t code, Glyph* g) const override {
    // A linear search is enough because Font::Get asks for each character once and keeps the
    // result.
    for (std::size_t i = 0; i < face_.count; ++i) {
      const prerendered::GlyphEntry& e = face_.glyphs[i];
      if (e.code != code) continue;
      g->advance = e.advance;
      g->left = e.left;
      g->top = e.top;
      g->width = e.width;
      g->rows = e.rows;
      const std::size_t pixels = static_cast<std::size_t>(e.width) * e.rows;
      g->coverage.resize(pixels);
      // Pixels are packed from the high bit down, and rows follow one another without padding: at
      // width 5, column 2 of row 1 is p = 7, the lowest bit of the first byte.
      for (std::size_t p = 0; p < pixels; ++p)
        g->coverage[p] = (face_.bits[e.bits + p / 8] >> (7 - p % 8)) & 1 ? 255 : 0;
      return true;
    }
    return false;
  }

 private:
  const prerendered::FaceTable& face_;
};

}  // namespace

std::unique_ptr<GlyphSource> OpenGlyphSource(bool bold, int pixelSize) {
  for (std::size_t i = 0; i < prerendered::kFaceCount; ++i) {
    const prerendered::FaceTable& face = *prerendered::kFaces[i];
    // Sizes must match exactly, as nothing is scaled; for any other size the null result makes
    // Font use its fallback metrics.
    if (face.bold == bold && face.pixelSize == pixelSize) return std::make_unique<TableGlyphs>(face);
  }
  return nullptr;
}

}  // namespace platform::text
