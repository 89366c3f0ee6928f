// Where the dialog font's glyphs come from: FreeType and the font files on a desktop, a table
// rendered by FreeType at build time in the page (platform/text/prerendered_glyphs.cpp), so
// that text looks the same in both.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::text {

struct Glyph {
  int advance = 0;
  int left = 0;  // bitmap offset from the pen
  int top = 0;   // bitmap rows above the baseline
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // 0 or 255 per pixel
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual int Ascent() const = 0;
  virtual int Descent() const = 0;
  // False when the face has no glyph for the character.
  virtual bool Render(char32_t code, Glyph* glyph) const = 0;
};

// The regular or bold face at an em size of `pixelSize`; null when it cannot be had.
std::unique_ptr<GlyphSource> OpenGlyphSource(bool bold, int pixelSize);

}  // namespace platform::text
