// The raster module's objects as the handle table holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_access.h"
#include "platform/pixel_allocator.h"
#include "platform/surface.h"

namespace platform::gdi {

struct Object {
  virtual ~Object() = default;
};

// 1-bit rows (most significant bit first, 1 = white) are padded to 16 bits, as Windows reports
// them; 32-bit rows hold width pixels.
struct Bitmap : Object {
  int width = 0;
  int height = 0;
  int bitsPixel = 1;
  int pitchBytes = 0;
  // Pixel rows start on a cache line: copies between bitmaps whose rows sit a few bytes apart
  // within a line run slower (the string-move instructions of memcpy; docs/PERFORMANCE.md).
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t, 64>> storage;
  HDC selectedIn = nullptr;

  Bitmap(int w, int h, int bpp);
  bool mono() const { return bitsPixel == 1; }
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(storage.data()); }
  std::uint32_t* row32(int y) { return storage.data() + static_cast<std::size_t>(y) * width; }
  std::uint8_t* row1(int y) { return bytes() + static_cast<std::size_t>(y) * pitchBytes; }
};

struct Brush : Object {
  UINT style = BS_SOLID;
  COLORREF color = 0;
};

// Rectangles that do not overlap, ordered by their tops; none for an empty region. A context
// asks for the ones meeting what it draws, among thousands a flush of a crowded stage: the
// order and the tallest height bound the search.
struct ClipRects {
  std::vector<RECT> rects;
  int tallest = 0;
  void Assign(const std::vector<RECT>& from, int fromTallest) {
    rects.assign(from.begin(), from.end());  // keeps the room it had
    tallest = fromTallest;
  }
};

struct Region : Object {
  ClipRects clip;
};

struct Palette : Object {
  std::vector<PALETTEENTRY> entries;
  bool realized = false;
  std::unordered_map<COLORREF, COLORREF> nearest;  // GetNearestColor answers so far
};

struct Dc : Object {
  Surface* surface = nullptr;  // surface contexts draw here
  HBITMAP bitmap = nullptr;    // memory contexts draw on the selected bitmap
  HBRUSH brush = nullptr;
  HPALETTE palette = nullptr;
  bool paletteBackground = false;
  std::optional<ClipRects> clip;            // the selected clip region, logical coordinates
  std::optional<std::vector<RECT>> system;  // a surface context's visible rectangles
  POINT origin{0, 0};
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
};

// The handle table. Lookups of stale or foreign handles abort in debug builds and give null in
// release builds; null handles give null quietly.
HGDIOBJ Insert(GdiKind kind, std::unique_ptr<Object> object, bool stock = false);
Object* Lookup(HGDIOBJ handle, GdiKind kind, const char* call);
GdiKind KindOf(HGDIOBJ handle);  // GdiKind::Any when not a live handle
bool IsStock(HGDIOBJ handle);
bool Erase(HGDIOBJ handle, const char* call);  // FALSE for stock objects
[[noreturn]] void Fatal(const char* call, const char* what, const void* handle);

template <class T>
T* LookupAs(HGDIOBJ handle, GdiKind kind, const char* call) {
  return static_cast<T*>(Lookup(handle, kind, call));
}
inline Dc* LookupDc(HDC dc, const char* call) {
  return LookupAs<Dc>(dc, GdiKind::DeviceContext, call);
}
inline Bitmap* LookupBitmap(HGDIOBJ b, const char* call) {
  return LookupAs<Bitmap>(b, GdiKind::Bitmap, call);
}

HBITMAP StockBitmap();  // the 1 x 1 monochrome bitmap of a new memory context
HPALETTE StockPalette();

// A drawing target resolved from a context: the bitmap's or the surface's pixels.
struct Target {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int pitchBytes = 0;
  bool mono = false;
  std::uint32_t* row32(int y) const {
    return reinterpret_cast<std::uint32_t*>(bits + std::size_t(y) * pitchBytes);
  }
  std::uint8_t* row1(int y) const { return bits + std::size_t(y) * pitchBytes; }
};
bool ResolveTarget(Dc& dc, Target* out);
// The clip rectangles of a context in device coordinates, within the target; with an area
// (device coordinates), only those that meet it.
std::vector<RECT> DeviceClip(Dc& dc, const Target& target, const RECT* area = nullptr);
void Damage(Dc& dc, const RECT& deviceArea);

// Colours for a context: palette mapping when a realised palette is selected.
std::uint32_t PixelFor(Dc& dc, COLORREF color, bool mono);
COLORREF NearestInPalette(HPALETTE palette, COLORREF color);  // unchanged for the default palette
bool PaletteActive(Dc& dc);
inline std::uint32_t RgbToPixel(COLORREF c) {
  return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF PixelToRgb(std::uint32_t p) {
  return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p));
}
// Nearest of black and white for a monochrome target: 1 for white.
inline std::uint32_t MonoBit(COLORREF c) {
  return unsigned(GetRValue(c)) + GetGValue(c) + GetBValue(c) >= 383 ? 1u : 0u;
}

}  // namespace platform::gdi
