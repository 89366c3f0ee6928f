/*
 * Encodes indexed pictures as BMP and ICO files in memory and writes byte buffers to disk. The
 * bitmap makers differ only in the colour table and the function that gives each pixel's value;
 * one shared routine lays out headers, table and rows. Icons reuse the same header, table and row
 * writers but add a directory and a second, one-bit mask for each image.
 */
#include "bmp_file.h"

#include <fstream>

namespace art {

namespace {

// Low byte first, whatever the host's byte order; bits above 16 are dropped.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 255);
  b.push_back(v >> 8 & 255);
}

void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Rows are padded to whole 32-bit words: 17 pixels at 4 bits are 68 bits, which round up to 3
// words, or 12 bytes.
int RowBytes(int width, int bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

void InfoHeader(Bytes& b, int width, int height, int bitsPerPixel, int colours, int imageBytes) {
  Put32(b, 40);
  Put32(b, width);
  Put32(b, height);
  Put16(b, 1);
  Put16(b, bitsPerPixel);
  Put32(b, 0);  // BI_RGB
  Put32(b, imageBytes);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, colours);
  Put32(b, 0);
}

void Table(Bytes& b, const std::vector<Rgb>& table) {
  for (Rgb c : table) {
    b.push_back(c.b);
    b.push_back(c.g);
    b.push_back(c.r);
    b.push_back(0);
  }
}

// Rows bottom-up; value(x, y) gives the pixel value with y counted from the top.
template <typename Value>
void Rows(Bytes& b, int width, int height, int bitsPerPixel, Value value) {
  const int rowBytes = RowBytes(width, bitsPerPixel);
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(rowBytes, 0);
    for (int x = 0; x < width; ++x) {
      const unsigned v = value(x, y);
      const int bit = x * bitsPerPixel;
      // The leftmost pixel takes the highest bits. At 4 bits, x = 1 starts at bit 4 and shifts by
      // 0, into the low half of byte 0. A value too large for its depth would spill into the
      // neighbouring pixel.
      row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bitsPerPixel - bit % 8));
    }
    b.insert(b.end(), row.begin(), row.end());
  }
}

template <typename Value>
Bytes BmpFile(int width, int height, int bitsPerPixel, const std::vector<Rgb>& table, Value value) {
  const int tableBytes = static_cast<int>(table.size()) * 4;
  const int imageBytes = RowBytes(width, bitsPerPixel) * height;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, 14 + 40 + tableBytes + imageBytes);
  Put32(b, 0);
  // Offset of the pixels: with the mask's two colours it is 14 + 40 + 8 = 62.
  Put32(b, 14 + 40 + tableBytes);
  InfoHeader(b, width, height, bitsPerPixel, static_cast<int>(table.size()), imageBytes);
  Table(b, table);
  Rows(b, width, height, bitsPerPixel, value);
  return b;
}

}  // namespace

Bytes DibFile(const Indexed& p, const std::vector<Rgb>& table, int bitsPerPixel) {
  // Transparent pixels become index 0, so the mask is needed to tell them from opaque pixels of
  // that index.
  return BmpFile(p.width, p.height, bitsPerPixel, table,
                 [&](int x, int y) { return p.Opaque(x, y) ? p.At(x, y) : 0; });
}

Bytes MaskFile(const Indexed& p) {
  // Index 1 is black, so the opaque shape appears black on white.
  return BmpFile(p.width, p.height, 1, {kWhite, kBlack},
                 [&](int x, int y) { return p.Opaque(x, y) ? 1 : 0; });
}

Bytes PaletteFile(const std::vector<Rgb>& table) {
  return BmpFile(256, 1, 8, table, [](int x, int) { return x; });
}

Bytes IcoFile(const std::vector<IconImage>& images) {
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);  // icon
  Put16(b, static_cast<unsigned>(images.size()));
  std::vector<Bytes> bodies;
  for (const IconImage& image : images) {
    const Indexed& p = image.picture;
    Bytes body;
    // The height counts the colour rows and the AND-mask rows together.
    const int xorBytes = RowBytes(p.width, 4) * p.height;
    const int andBytes = RowBytes(p.width, 1) * p.height;
    // A 32 x 32 image has 512 colour bytes and 128 mask bytes, and its header gives the height as
    // 64. A colour count of 0 means the full 16 for this depth, so the table must be brought to
    // exactly 16 entries.
    InfoHeader(body, p.width, 2 * p.height, 4, 0, xorBytes + andBytes);
    std::vector<Rgb> table = image.table;
    table.resize(16, kBlack);
    Table(body, table);
    Rows(body, p.width, p.height, 4, [&](int x, int y) { return p.Opaque(x, y) ? p.At(x, y) : 0; });
    // The mask is inverted against the one for bitmaps: here 1 marks a transparent pixel.
    Rows(body, p.width, p.height, 1, [&](int x, int y) { return p.Opaque(x, y) ? 0 : 1; });
    bodies.push_back(std::move(body));
  }
  // The first image follows the 6-byte header and 16 bytes of directory per image, at 38 for two
  // images. The bodies are built beforehand because each entry needs their sizes, and they must be
  // appended in the same order.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const Indexed& p = images[i].picture;
    // A size of 256 wraps to 0, which is how the format writes 256.
    b.push_back(static_cast<std::uint8_t>(p.width));
    b.push_back(static_cast<std::uint8_t>(p.height));
    b.push_back(16);  // colours
    b.push_back(0);
    Put16(b, 1);  // planes
    Put16(b, 4);  // bits per pixel
    Put32(b, static_cast<std::uint32_t>(bodies[i].size()));
    Put32(b, offset);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const Bytes& body : bodies) b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Replaces an existing file. If the path cannot be opened, the write does nothing and the result
// is false.
bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace art
