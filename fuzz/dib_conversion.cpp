// Arbitrary bytes as a packed DIB: converted into a monochrome memory context, a colour one and
// a colour one with a realised palette, and read as a 1-bit BITMAP resource the way LoadBitmap
// reads it. A bitmap that comes back must have the size its header gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/gdi.h"
#include "platform/kernel/dib_reader.h"

namespace {

// A memory context that holds a bitmap of the given depth and, when asked, a realised palette.
struct Target {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
};

HPALETTE ScenePalette() {
  alignas(LOGPALETTE) std::uint8_t block[4 + 236 * sizeof(PALETTEENTRY)];
  auto* logical = reinterpret_cast<LOGPALETTE*>(block);
  logical->palVersion = PALVERSION;
  logical->palNumEntries = 236;
  for (int i = 0; i < 236; ++i) {
    logical->palPalEntry[i] = PALETTEENTRY{BYTE(i * 37), BYTE(255 - i), BYTE(i * 11), 0};
  }
  return CreatePalette(logical);
}

Target MakeTarget(int bitsPixel, bool withPalette) {
  Target t;
  t.dc = CreateCompatibleDC(nullptr);
  t.bitmap = CreateBitmap(4, 4, 1, bitsPixel, nullptr);
  if (!t.dc || !t.bitmap) std::abort();
  SelectObject(t.dc, t.bitmap);
  if (withPalette) {
    t.palette = ScenePalette();
    if (!t.palette) std::abort();
    SelectPalette(t.dc, t.palette, FALSE);
    RealizePalette(t.dc);
  }
  return t;
}

// The contexts live for the whole run, as the saver's screen context does.
const Target& Targets(int which) {
  static const Target targets[3] = {MakeTarget(1, false), MakeTarget(32, false), MakeTarget(32, true)};
  return targets[which];
}

std::int32_t Le32(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::uint16_t Le16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The header's width and height, for a DIB the conversion accepted.
void HeaderSize(const std::uint8_t* data, long* width, long* height) {
  if (Le32(data) == 12) {
    *width = Le16(data + 4);
    *height = Le16(data + 6);
  } else {
    *width = Le32(data + 4);
    *height = std::labs(long{Le32(data + 8)});
  }
}

void CheckSize(HBITMAP bitmap, long width, long height) {
  BITMAP info{};
  if (GetObject(bitmap, sizeof info, &info) != sizeof info || info.bmWidth != width ||
      info.bmHeight != height)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int which = 0; which < 3; ++which) {
    HBITMAP bitmap = platform::CreateDIBitmapChecked(Targets(which).dc, data, size);
    if (!bitmap) continue;
    long width, height;
    HeaderSize(data, &width, &height);
    CheckSize(bitmap, width, height);
    DeleteObject(bitmap);
  }

  auto mono = platform::kernel::ReadMonochromeDib(std::span<const BYTE>(data, size));
  if (mono) {
    std::size_t stride = (std::size_t(mono->width) + 15) / 16 * 2;
    if (mono->width <= 0 || mono->height <= 0 || mono->rows.size() != stride * std::size_t(mono->height))
      std::abort();
    if (HBITMAP bitmap = CreateBitmap(mono->width, mono->height, 1, 1, mono->rows.data())) {
      CheckSize(bitmap, mono->width, mono->height);
      DeleteObject(bitmap);
    }
  }
  return 0;
}
