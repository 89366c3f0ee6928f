// Reads the generated BMP files back: headers, colour table and pixel values by row from the top.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace art_test {

// A relative path, so the tests must run from the directory that holds resources.
inline const std::string kGenerated = "resources/generated/";

// A file that cannot be opened gives an empty vector, which ParseBmp rejects as too short.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Bmp {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bitsPerPixel = 0;
  std::uint32_t clrUsed = 0;
  std::vector<Rgb> table;
  std::vector<std::uint8_t> pixels;  // one value per pixel, rows from the top

  int At(int x, int y) const { return pixels[y * width + x]; }
  Rgb ColourAt(int x, int y) const { return table[At(x, y)]; }
};

// Little-endian. The top byte is widened first, because 128 or more shifted by 24 does not fit a
// signed int.
inline std::uint32_t Get32(const std::vector<std::uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Parses a complete BMP file with a 40-byte info header, checking the file header's fields.
inline std::optional<Bmp> ParseBmp(const std::vector<std::uint8_t>& b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Get32(b, 2) != b.size() || Get32(b, 14) != 40)
    return std::nullopt;
  Bmp bmp;
  bmp.width = static_cast<std::int32_t>(Get32(b, 18));
  bmp.height = static_cast<std::int32_t>(Get32(b, 22));
  bmp.bitsPerPixel = b[28] | b[29] << 8;
  bmp.clrUsed = Get32(b, 46);
  // A stored count of 0 stands for the full table of the depth, 256 entries at 8 bits.
  const size_t count = bmp.clrUsed ? bmp.clrUsed : 1u << bmp.bitsPerPixel;
  const size_t rows = 54 + count * 4;
  // Rows are padded to four bytes: 20 pixels of 4 bits make 80 bits, and (80 + 31) / 32 * 4 = 12
  // bytes.
  const size_t rowBytes = (bmp.width * bmp.bitsPerPixel + 31) / 32 * 4;
  if (Get32(b, 10) != rows || b.size() != rows + rowBytes * bmp.height) return std::nullopt;
  // Table entries are stored as blue, green, red and an unused byte.
  for (size_t i = 0; i < count; ++i)
    bmp.table.push_back({b[54 + i * 4 + 2], b[54 + i * 4 + 1], b[54 + i * 4]});
  bmp.pixels.resize(static_cast<size_t>(bmp.width) * bmp.height);
  for (int y = 0; y < bmp.height; ++y) {
    // The file stores the bottom row first, so y = 0 is the last row of the data.
    const size_t row = rows + (bmp.height - 1 - y) * rowBytes;
    for (int x = 0; x < bmp.width; ++x) {
      const int bit = x * bmp.bitsPerPixel;
      // The leftmost pixel sits in the highest bits: at 4 bits and x = 3, bit is 12, so the second
      // byte is shifted by 8 - 4 - 4 = 0 and its low half taken.
      const int v = b[row + bit / 8] >> (8 - bmp.bitsPerPixel - bit % 8) & ((1 << bmp.bitsPerPixel) - 1);
      bmp.pixels[y * bmp.width + x] = static_cast<std::uint8_t>(v);
    }
  }
  return bmp;
}

inline std::optional<Bmp> LoadBmp(const std::string& name) {
  return ParseBmp(ReadBytes(kGenerated + name));
}

}  // namespace art_test
