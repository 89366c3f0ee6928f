/*
 * Turns device-independent bitmaps, made of a header, a colour table and rows, into new bitmaps of
 * the context's format. ParseHeader reduces both header forms to one DibLayout, and Convert then
 * builds the bitmap from that layout and pointers to the table and rows. CreateDIBitmap relies on
 * its caller for the extent of the data, while CreateDIBitmapChecked tests everything against a
 * given size before converting.
 */
#include <cstring>
#include <limits>
#include <vector>

#include "platform/gdi/bitmap_factory.h"
#include "platform/gdi/objects.h"

namespace platform::gdi {

namespace {

// As the largest size it lets every "available < n" test pass.
constexpr std::size_t kUnknown = std::numeric_limits<std::size_t>::max();

// What Convert needs to walk the source. The stride is in bytes; colorCount is the number of table
// entries present, which may differ from what bitCount can address; entrySize is 4, 3 for core
// headers, or 2 for palette indices.
struct DibLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  std::size_t stride = 0;
  int colorCount = 0;
  int entrySize = 4;
  std::size_t headerSize = 0;
};

// Copies instead of casting, since p may have any alignment.
template <class T>
T Read(const std::uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The header's description; `available` bytes may be read from it (kUnknown: trust it).
bool ParseHeader(const std::uint8_t* data, std::size_t available, DibLayout* out) {
  if (!data || available < 4) return false;
  DWORD size = Read<DWORD>(data);
  // Longer headers than BITMAPINFOHEADER are accepted: their first fields are read and headerSize
  // skips the rest.
  if (size != sizeof(BITMAPCOREHEADER) && size < sizeof(BITMAPINFOHEADER)) return false;
  if (size > 1024 || available < size) return false;
  DibLayout d;
  d.headerSize = size;
  long width, height;
  int planes;
  if (size == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER h = Read<BITMAPCOREHEADER>(data);
    width = h.bcWidth;
    height = h.bcHeight;
    planes = h.bcPlanes;
    d.bitCount = h.bcBitCount;
    d.entrySize = 3;
    // A core header has no field for colours used, so the table is full: 256 entries at 8 bits.
    d.colorCount = d.bitCount <= 8 ? 1 << d.bitCount : 0;
  } else {
    BITMAPINFOHEADER h = Read<BITMAPINFOHEADER>(data);
    if (h.biCompression != BI_RGB) return false;
    width = h.biWidth;
    height = h.biHeight;
    planes = h.biPlanes;
    d.bitCount = h.biBitCount;
    // Zero colours used means a full table for indexed depths. The mask keeps the count within 0
    // to 65535, so it cannot turn negative as an int.
    d.colorCount = h.biClrUsed ? int(h.biClrUsed & 0xFFFF) : d.bitCount <= 8 ? 1 << d.bitCount : 0;
  }
  if (planes != 1) return false;
  if (d.bitCount != 1 && d.bitCount != 4 && d.bitCount != 8 && d.bitCount != 24 && d.bitCount != 32)
    return false;
  // A negative height marks rows stored from the top down.
  if (height < 0) {
    d.topDown = true;
    height = -height;
  }
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      std::uint64_t(width) * std::uint64_t(height) > kMaxBitmapPixels)
    return false;
  d.width = int(width);
  d.height = int(height);
  // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives 16
  // bytes.
  d.stride = (std::size_t(d.width) * d.bitCount + 31) / 32 * 4;
  *out = d;
  return true;
}

// The leftmost pixel is in the highest bits. At 1 bit, x = 10 reads byte 1 shifted by 5; at 4
// bits, even x takes the upper half.
int IndexAt(const std::uint8_t* row, int x, int bitCount) {
  switch (bitCount) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default:
      return row[x];
  }
}

// Fills a new bitmap of the context's format from rows laid out as `d` says, with the colour
// table `table` (entries of d.entrySize bytes, or palette indices when usage is DIB_PAL_COLORS).
HBITMAP Convert(HDC handle, const DibLayout& d, const std::uint8_t* table, UINT usage,
                const std::uint8_t* rows) {
  int bpp = FormatOf(handle);
  if (bpp == 0) return nullptr;
  Dc* dc = handle ? LookupDc(handle, "CreateDIBitmap") : nullptr;
  Dc plain;  // no context: colours pass unchanged
  Dc& colors = dc ? *dc : plain;
  bool mono = bpp == 1;
  Bitmap* bitmap = nullptr;
  HBITMAP result = NewBitmap(d.width, d.height, bpp, &bitmap);
  // Without rows the new bitmap is returned as NewBitmap left it.
  if (!result || !rows) return result;

  // Sized by depth, not by colorCount, so no pixel index can fall outside: a 4-bit picture with 3
  // colours gets 16 entries, of which 3 to 15 stay 0. Surplus table entries are ignored.
  std::vector<std::uint32_t> lut(std::size_t(d.bitCount <= 8 ? 1 << d.bitCount : 0), 0);
  for (std::size_t i = 0; i < lut.size() && int(i) < d.colorCount; ++i) {
    const std::uint8_t* e = table + i * std::size_t(d.entrySize);
    COLORREF c = usage == DIB_PAL_COLORS ? PALETTEINDEX(Read<WORD>(e)) : RGB(e[2], e[1], e[0]);
    lut[i] = PixelFor(colors, c, mono);
  }
  // When no mapping is needed, direct colours skip the call per pixel and are packed in place,
  // with the same result.
  bool mapDirect = PaletteActive(colors) || mono;
  std::vector<std::uint32_t> line(std::size_t(d.width));
  for (int y = 0; y < d.height; ++y) {
    // The result is stored top down, so for a bottom-up source y = 0 reads the last row.
    const std::uint8_t* src = rows + std::size_t(d.topDown ? y : d.height - 1 - y) * d.stride;
    if (d.bitCount <= 8) {
      for (int x = 0; x < d.width; ++x) line[std::size_t(x)] = lut[std::size_t(IndexAt(src, x, d.bitCount))];
    } else {
      int step = d.bitCount / 8;
      for (int x = 0; x < d.width; ++x) {
        const std::uint8_t* p = src + std::size_t(x) * step;
        line[std::size_t(x)] = mapDirect ? PixelFor(colors, RGB(p[2], p[1], p[0]), mono)
                                         : (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
      }
    }
    if (mono) {
      // Bits are only set here, never cleared, so this counts on NewBitmap handing out zeroed
      // rows.
      std::uint8_t* out = bitmap->row1(y);
      for (int x = 0; x < d.width; ++x)
        if (line[std::size_t(x)]) out[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
    } else {
      std::memcpy(bitmap->row32(y), line.data(), line.size() * 4);
    }
  }
  return result;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* colors, UINT usage) {
  DibLayout d;
  if (!ParseHeader(reinterpret_cast<const std::uint8_t*>(header), kUnknown, &d)) return nullptr;
  // Without CBM_INIT the header serves for the dimensions only.
  if (!(init & CBM_INIT)) return Convert(dc, d, nullptr, usage, nullptr);
  DibLayout colorLayout;
  const auto* colorBytes = reinterpret_cast<const std::uint8_t*>(colors);
  if (!bits || !ParseHeader(colorBytes, kUnknown, &colorLayout)) return nullptr;
  // Rows are described by `header`, but the table's length and entry size come from `colors`,
  // which is parsed separately.
  d.colorCount = colorLayout.colorCount;
  d.entrySize = usage == DIB_PAL_COLORS ? 2 : colorLayout.entrySize;
  return Convert(dc, d, colorBytes + colorLayout.headerSize, usage, static_cast<const std::uint8_t*>(bits));
}

namespace platform {

HBITMAP CreateDIBitmapChecked(HDC dc, const void* packedDib, std::size_t size) {
  const auto* data = static_cast<const std::uint8_t*>(packedDib);
  gdi::DibLayout d;
  if (!gdi::ParseHeader(data, size, &d)) return nullptr;
  std::size_t tableBytes = std::size_t(d.colorCount) * std::size_t(d.entrySize);
  std::size_t rowsAt = d.headerSize + tableBytes;
  // The first test must come first, or size - rowsAt would wrap. A 40-byte header with 256
  // four-byte entries puts the rows at 1064.
  if (rowsAt > size || d.stride * std::size_t(d.height) > size - rowsAt) return nullptr;
  return gdi::Convert(dc, d, data + d.headerSize, DIB_RGB_COLORS, data + rowsAt);
}

// A refused header gives zeros. The header must be readable for the size it states, as no limit is
// passed.
DibColorTable DibColors(const void* header) {
  gdi::DibLayout d;
  if (!gdi::ParseHeader(static_cast<const std::uint8_t*>(header), gdi::kUnknown, &d)) return {0, 0};
  return {d.colorCount, d.entrySize};
}

}  // namespace platform
