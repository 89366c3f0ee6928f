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

// A character of code page 1252 in Unicode; 0 where the code page has none.
constexpr char32_t ToUnicode(unsigned char c) {
  constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  return (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : c;
}

// The regular or bold face at an em size of `pixelSize`; null when it cannot be had.
std::unique_ptr<GlyphSource> OpenGlyphSource(bool bold, int pixelSize);

}  // namespace platform::text
