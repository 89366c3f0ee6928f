/*
 * Turns uncompressed DIB data into two in-memory forms: 1-bit rows for monochrome bitmaps and
 * 32-bit ARGB pixels for icons. Both readers first pass the data through ReadHeader, which bounds
 * the dimensions and the colour table, then check that the table and rows fit before touching a
 * pixel. Stride and PixelIndex hold the row layout they share. Rows stored bottom-up are turned
 * over on the way out, and a failed check gives nullopt, not a partial image.
 */
#include "platform/kernel/dib_reader.h"

#include <cstdlib>

namespace platform::kernel {
namespace {

// Keeps the sizes computed from width and height far from overflowing.
constexpr int kMaxSide = 32767;

// The caller must have checked that four bytes are there. The top byte is widened to unsigned
// before the shift, as 0x80 or more would otherwise reach the sign bit of an int.
std::uint32_t Read32(std::span<const BYTE> b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Read16(std::span<const BYTE> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The parts of an info or core header that reading pixels needs.
struct Header {
  int width = 0;
  int height = 0;  // negative: rows top-down
  int bits = 0;
  // 0 for 24 and 32 bits, whose pixels hold their colours themselves.
  std::size_t tableEntries = 0;
  std::size_t entrySize = 4;
  std::size_t headerSize = 0;
};

// Accepts the 12-byte core header and info headers of 40 bytes or more. A returned header has a
// width of 1 to 32767, a nonzero height and a depth of 1, 4, 8, 24 or 32. The height may reach
// twice kMaxSide because an icon's counts its image and its mask.
std::optional<Header> ReadHeader(std::span<const BYTE> dib) {
  if (dib.size() < 12) return std::nullopt;
  Header h;
  h.headerSize = Read32(dib, 0);
  int planes = 0;
  std::uint32_t used = 0;
  if (h.headerSize == 12) {
    h.width = Read16(dib, 4);
    h.height = Read16(dib, 6);
    planes = Read16(dib, 8);
    h.bits = Read16(dib, 10);
    // Core tables hold three bytes per colour and the header has no colour count, so used stays 0
    // and the full table is assumed.
    h.entrySize = 3;
  } else if (h.headerSize >= 40 && h.headerSize <= dib.size()) {
    h.width = static_cast<std::int32_t>(Read32(dib, 4));
    h.height = static_cast<std::int32_t>(Read32(dib, 8));
    planes = Read16(dib, 12);
    h.bits = Read16(dib, 14);
    if (Read32(dib, 16) != 0) return std::nullopt;  // compressed
    used = Read32(dib, 32);
  } else {
    return std::nullopt;
  }
  // The height is compared before it is negated: the most negative value has no magnitude.
  if (planes != 1 || h.width <= 0 || h.width > kMaxSide || h.height == 0 || h.height < -2 * kMaxSide ||
      h.height > 2 * kMaxSide) {
    return std::nullopt;
  }
  // A full table has 2, 16 or 256 entries for 1, 4 or 8 bits. Odd depths such as 0 also get a
  // value here, but the next line refuses them.
  std::size_t natural = h.bits <= 8 ? std::size_t{1} << h.bits : 0;
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32) return std::nullopt;
  // Keeps the table no longer than an index can reach; for 24 and 32 bits, where natural is 0, a
  // nonzero count is refused.
  if (used > natural) return std::nullopt;
  h.tableEntries = used != 0 ? used : natural;
  return h;
}

// Rows are padded to 32 bits: 33 pixels of 1 bit give (33 + 31) / 32 = 2 units, 8 bytes.
std::size_t Stride(int width, int bits) {
  return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

// The leftmost pixel is in the highest bits. At 1 bit, x = 10 is byte 1 shifted right by 5; at 4
// bits, x = 3 is the low half of byte 1. The default case is for 8 bits alone.
int PixelIndex(std::span<const BYTE> row, int x, int bits) {
  switch (bits) {
    case 1:
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF;
    default:
      return row[x];
  }
}

}  // namespace

std::optional<MonoBits> ReadMonochromeDib(std::span<const BYTE> dib) {
  auto h = ReadHeader(dib);
  if (!h || h->bits != 1 || std::abs(h->height) > kMaxSide) return std::nullopt;
  std::size_t tableAt = h->headerSize;
  std::size_t rowsAt = tableAt + h->tableEntries * h->entrySize;
  int height = std::abs(h->height);
  std::size_t stride = Stride(h->width, 1);
  // The first test keeps the subtraction from wrapping, and dividing by the stride avoids a
  // product that could overflow.
  if (rowsAt > dib.size() || (dib.size() - rowsAt) / stride < static_cast<std::size_t>(height))
    return std::nullopt;

  bool white[2] = {false, false};  // an index without a table entry is black
  for (std::size_t i = 0; i < h->tableEntries; ++i) {
    const BYTE* entry = dib.data() + tableAt + i * h->entrySize;
    // White from an average of 128 up: 200, 200, 0 sums to 400 and is white; pure red sums to 255
    // and is black.
    white[i] = entry[0] + entry[1] + entry[2] >= 3 * 128;
  }
  MonoBits mono;
  mono.width = h->width;
  mono.height = height;
  // Output rows are padded to 16 bits, not the source's 32: a 16-pixel row takes 2 bytes here and
  // 4 in the DIB.
  std::size_t outStride = (static_cast<std::size_t>(h->width) + 15) / 16 * 2;
  mono.rows.assign(outStride * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    // A positive height means the bottom row comes first: of 10 rows, output row 0 is source row
    // 9.
    int sourceRow = h->height > 0 ? height - 1 - y : y;
    auto row = dib.subspan(rowsAt + static_cast<std::size_t>(sourceRow) * stride, stride);
    BYTE* out = mono.rows.data() + static_cast<std::size_t>(y) * outStride;
    for (int x = 0; x < h->width; ++x) {
      // The rows start out black, so just white pixels are written. Going through the table
      // matters because index 1 may be the dark colour.
      if (white[PixelIndex(row, x, 1)]) out[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return mono;
}

std::optional<ArgbImage> ReadIconFile(std::span<const BYTE> file) {
  if (file.size() < 6 || Read16(file, 0) != 0 || Read16(file, 2) != 1) return std::nullopt;
  std::size_t count = Read16(file, 4);
  if (count == 0 || file.size() < 6 + 16 * count) return std::nullopt;
  // The entry nearest 32 x 32; ties go to more colours.
  std::size_t best = count;
  int bestDistance = 0, bestBits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = 6 + 16 * i;
    // The directory has one byte for the width, so 256 is stored as 0.
    int side = file[at] == 0 ? 256 : file[at];
    int distance = std::abs(side - 32);
    int bits = Read16(file, at + 6);
    // best == count means nothing is chosen yet. Widths 16 and 48 are both 16 away from 32, so the
    // deeper one wins; if the depths match too, the earlier entry stays.
    if (best == count || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
      best = i;
      bestDistance = distance;
      bestBits = bits;
    }
  }
  std::size_t size = Read32(file, 6 + 16 * best + 8);
  std::size_t offset = Read32(file, 6 + 16 * best + 12);
  // The offset is tested first so that the subtraction cannot wrap.
  if (offset > file.size() || size > file.size() - offset) return std::nullopt;
  auto dib = file.subspan(offset, size);

  auto h = ReadHeader(dib);
  // The header's height covers both parts: 64 for a 32-pixel icon.
  if (!h || h->height <= 0 || h->height % 2 != 0) return std::nullopt;  // XOR image and AND mask, bottom-up
  int width = h->width, height = h->height / 2;
  std::size_t tableAt = h->headerSize;
  std::size_t colorAt = tableAt + h->tableEntries * h->entrySize;
  std::size_t colorStride = Stride(width, h->bits), maskStride = Stride(width, 1);
  if (colorAt > dib.size()) return std::nullopt;
  std::size_t room = dib.size() - colorAt;
  // Colour rows and mask rows must both fit. A 32 x 32 image of 4 bits needs 32 * (16 + 4) = 640
  // bytes after its table.
  if (room / (colorStride + maskStride) < static_cast<std::size_t>(height)) return std::nullopt;
  std::size_t maskAt = colorAt + colorStride * static_cast<std::size_t>(height);

  ArgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    std::size_t sourceRow = static_cast<std::size_t>(height - 1 - y);
    auto row = dib.subspan(colorAt + sourceRow * colorStride, colorStride);
    auto mask = dib.subspan(maskAt + sourceRow * maskStride, maskStride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t b = 0, g = 0, r = 0, a = 0xFF;
      if (h->bits <= 8) {
        auto index = static_cast<std::size_t>(PixelIndex(row, x, h->bits));
        // A short table is allowed, so an index may lie beyond it; such a pixel stays black.
        if (index < h->tableEntries) {
          const BYTE* entry = dib.data() + tableAt + index * h->entrySize;
          b = entry[0], g = entry[1], r = entry[2];
        }
      } else {
        const BYTE* p = row.data() + static_cast<std::size_t>(x) * (h->bits / 8);
        b = p[0], g = p[1], r = p[2];
        if (h->bits == 32) {
          a = p[3];
          anyAlpha = anyAlpha || a != 0;
        }
      }
      // A set mask bit means transparent. For 32 bits the mask has to wait, since whether the
      // alpha channel is in use is known only after the last pixel.
      if (h->bits != 32 && PixelIndex(mask, x, 1) != 0) a = 0;
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  // A 32-bit image whose alpha is all zero is an old one that relies on its AND mask.
  if (h->bits == 32 && !anyAlpha) {
    for (int y = 0; y < height; ++y) {
      auto mask = dib.subspan(maskAt + static_cast<std::size_t>(height - 1 - y) * maskStride, maskStride);
      for (int x = 0; x < width; ++x) {
        auto& pixel = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)];
        // Alpha is 0 throughout at this point, so pixels outside the mask are made opaque and the
        // others are already right.
        if (PixelIndex(mask, x, 1) == 0) pixel |= 0xFF000000u;
      }
    }
  }
  return image;
}

}  // namespace platform::kernel
