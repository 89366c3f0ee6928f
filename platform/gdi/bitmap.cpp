#include <cstring>
#include <new>

#include "platform/gdi/bitmap_factory.h"
#include "platform/gdi/objects.h"

namespace platform::gdi {

Bitmap::Bitmap(int w, int h, int bpp) : width(w), height(h), bitsPixel(bpp) {
  // Monochrome rows round up to 16 bits: 17 pixels take 4 bytes. The storage rounds up to whole
  // 32-bit words, so 3 rows of 2 bytes take two words.
  pitchBytes = bpp == 1 ? (w + 15) / 16 * 2 : w * 4;
  storage.assign((std::size_t(pitchBytes) * h + 3) / 4, 0);
}

HBITMAP NewBitmap(int width, int height, int bitsPixel, Bitmap** out) {
  if (width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) {
    width = height = 1;
    bitsPixel = 1;
  }
  if (width > kMaxBitmapSide || height > kMaxBitmapSide ||
      std::uint64_t(width) * std::uint64_t(height) > kMaxBitmapPixels)
    return nullptr;
  try {
    auto bitmap = std::make_unique<Bitmap>(width, height, bitsPixel);
    // The raw pointer stays usable after the move because the table then owns the same object; use
    // it only when the returned handle is not null.
    if (out) *out = bitmap.get();
    return static_cast<HBITMAP>(Insert(platform::GdiKind::Bitmap, std::move(bitmap)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int FormatOf(HDC reference) {
  if (!reference) return 32;
  Dc* dc = LookupDc(reference, "CreateCompatibleBitmap");
  if (!dc) return 0;
  if (dc->surface) return 32;
  Target target;
  return ResolveTarget(*dc, &target) && target.mono ? 1 : 32;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  Bitmap* bitmap = nullptr;
  HBITMAP handle = NewBitmap(width, height, int(bitsPerPixel), &bitmap);
  // A zero size became a 1 x 1 bitmap for which the caller supplied no bits, so nothing is copied
  // then. Otherwise the rows must already have this bitmap's pitch.
  if (handle && bits && width > 0 && height > 0) {
    std::memcpy(bitmap->bytes(), bits, std::size_t(bitmap->pitchBytes) * bitmap->height);
    if (!bitmap->mono())
      for (std::uint32_t& p : bitmap->storage) p &= 0x00FFFFFFu;
  }
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height) {
  int bpp = FormatOf(reference);
  if (bpp == 0) return nullptr;
  return NewBitmap(width, height, bpp, nullptr);
}
