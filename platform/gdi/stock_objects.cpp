/*
 * Builds the stock brushes, the default palette and a 1x1 monochrome bitmap on first use and hands
 * out the same handles from then on. All access goes through Stock(), whose static table is filled
 * once by its initialiser, so no setup call is needed.
 */
#include <array>

#include "platform/gdi/objects.h"
#include "platform/gdi/system_palette.h"

namespace platform::gdi {

namespace {

// `bitmap` sits outside `objects`, so GetStockObject cannot return it; StockBitmap does.
struct StockTable {
  std::array<HGDIOBJ, 32> objects{};
  HBITMAP bitmap = nullptr;
};

HBRUSH MakeStockBrush(UINT style, COLORREF color) {
  auto brush = std::make_unique<Brush>();
  brush->style = style;
  brush->color = color;
  return static_cast<HBRUSH>(Insert(GdiKind::Brush, std::move(brush), true));
}

StockTable& Stock() {
  static StockTable table = [] {
    StockTable t;
    t.objects[WHITE_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255));
    t.objects[LTGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(192, 192, 192));
    t.objects[GRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(128, 128, 128));
    t.objects[DKGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(64, 64, 64));
    t.objects[BLACK_BRUSH] = MakeStockBrush(BS_SOLID, RGB(0, 0, 0));
    t.objects[NULL_BRUSH] = MakeStockBrush(BS_NULL, 0);
    auto palette = std::make_unique<Palette>();
    palette->entries = StaticColors();
    t.objects[DEFAULT_PALETTE] = Insert(GdiKind::Palette, std::move(palette), true);
    t.bitmap = static_cast<HBITMAP>(Insert(GdiKind::Bitmap, std::make_unique<Bitmap>(1, 1, 1), true));
    return t;
  }();
  return table;
}

}  // namespace

HBITMAP StockBitmap() {
  return Stock().bitmap;
}
HPALETTE StockPalette() {
  return static_cast<HPALETTE>(Stock().objects[DEFAULT_PALETTE]);
}

}  // namespace platform::gdi

HGDIOBJ GetStockObject(int index) {
  auto& objects = platform::gdi::Stock().objects;
  // Indices outside 0 to 31 give null, and so do slots within the range that Stock() left
  // unfilled.
  return index >= 0 && index < int(objects.size()) ? objects[index] : nullptr;
}
