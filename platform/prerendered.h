// The tables that tools/prerender makes for the page at build time: the dialog font's glyphs
// at the pixel sizes of the resolutions the page uses, one bit a pixel, and the system icons.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::prerendered {

// 8 points at 96, 120, 144, 192 and 288 dots per inch.
inline constexpr int kGlyphPixelSizes[] = {11, 13, 16, 21, 32};
inline constexpr int kDotsPerInchSteps[] = {96, 120, 144, 192, 288};

struct GlyphEntry {
  std::uint32_t code;  // Unicode
  std::int16_t advance, left, top, width, rows;
  std::uint32_t bits;  // offset of its first byte in the face's bits
};

struct FaceTable {
  bool bold;
  int pixelSize;
  int ascent, descent;
  const GlyphEntry* glyphs;
  std::size_t count;
  const std::uint8_t* bits;
};

extern const FaceTable* const kFaces[];
extern const std::size_t kFaceCount;
// The pixels of platform::kSystemIcons[index], as platform::SystemIconPixels gives them.
const std::uint32_t* IconPixels(std::size_t index);

}  // namespace platform::prerendered
