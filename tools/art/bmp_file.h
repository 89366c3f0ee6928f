// Windows bitmap and icon files: BMP files with a BITMAPINFOHEADER, rows bottom-up padded to
// four bytes, and .ico files with one 4-bit image and its AND mask per size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colours.h"
#include "picture.h"

namespace art {

using Bytes = std::vector<std::uint8_t>;

// The picture's pixels as a 4- or 8-bit BMP file whose table is exactly `table`.
Bytes DibFile(const Indexed& picture, const std::vector<Rgb>& table, int bitsPerPixel);
// The 1-bit mask: entry 0 white (background shows), entry 1 black (sprite is opaque).
Bytes MaskFile(const Indexed& picture);
// 256 pixels in one row, pixel i showing entry i of the 256-entry table.
Bytes PaletteFile(const std::vector<Rgb>& table);

struct IconImage {
  Indexed picture;  // square, at most 16 colours
  std::vector<Rgb> table;
};
Bytes IcoFile(const std::vector<IconImage>& images);

bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace art
