/*
 * Tests logical palettes: how many system entries a realisation changes, how colours map through a
 * realised palette, and which logical palettes are refused. A palette is built in a byte block,
 * made into a handle, selected into a context and then realised. The system entries are shared
 * between palettes, so realising one can take the entries of another, and the order of the steps
 * decides the counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi.h"
#include "tests/platform/gdi_fixture.h"

namespace {

// A logical palette in one block, as callers build it.
struct PaletteBlock {
  std::vector<std::uint8_t> block;
  // Two 16-bit header fields take the first 4 bytes and the entries follow, so three entries need
  // 4 + 3 * 4 = 16 bytes.
  explicit PaletteBlock(std::initializer_list<PALETTEENTRY> entries)
      : block(4 + entries.size() * sizeof(PALETTEENTRY)) {
    auto* p = reinterpret_cast<LOGPALETTE*>(block.data());
    p->palVersion = PALVERSION;
    p->palNumEntries = WORD(entries.size());
    std::copy(entries.begin(), entries.end(), p->palPalEntry);
  }
  HPALETTE Create() const { return CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data())); }
};

TEST(GdiPalette, RealizationCountsChangedSystemEntries) {
  // White is a static colour and takes no entry of its own.
  PaletteBlock a({{255, 255, 255, 0}, {10, 20, 30, 0}, {40, 50, 60, 0}});
  PaletteBlock b({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
  HPALETTE pa = a.Create(), pb = b.Create();
  HDC dc = CreateCompatibleDC(nullptr);
  HPALETTE original = SelectPalette(dc, pa, FALSE);
  EXPECT_EQ(RealizePalette(dc), 2u);
  EXPECT_EQ(RealizePalette(dc), 0u) << "already realised";
  // This drops the palette's mapping but not the system colours, so the next realisation maps
  // again and finds both colours still in place.
  UnrealizeObject(pa);
  EXPECT_EQ(RealizePalette(dc), 0u) << "mapped afresh onto the entries it already had";
  SelectPalette(dc, pb, FALSE);
  EXPECT_EQ(RealizePalette(dc), 3u);
  SelectPalette(dc, pa, FALSE);
  EXPECT_EQ(RealizePalette(dc), 2u) << "the other palette took its entries";
  PALETTEENTRY system[256];
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, system), 256u);
  EXPECT_EQ(system[10].peRed, 10);
  EXPECT_EQ(system[255].peRed, 255);
  EXPECT_EQ(system[0].peRed, 0);
  SelectPalette(dc, original, FALSE);
  EXPECT_EQ(RealizePalette(dc), 0u) << "the default palette changes nothing";
  PALETTEENTRY entries[3];
  EXPECT_EQ(GetPaletteEntries(pa, 1, 5, entries), 2u);
  EXPECT_EQ(entries[1].peGreen, 50);
  DeleteDC(dc);
  DeleteObject(pa);
  DeleteObject(pb);
}

// Colours converted for a context map to its realised palette; the default palette passes them.
TEST(GdiPalette, NearestColourInRealisedPalette) {
  PaletteBlock block({{250, 0, 0, 0}, {0, 0, 200, 0}, {0, 90, 0, 0}});
  HPALETTE palette = block.Create();
  gdi_test::Canvas canvas(1, 1, 32);
  HDC dc = canvas.dc();
  EXPECT_EQ(GetNearestColor(dc, RGB(200, 10, 10)), RGB(200, 10, 10));
  HPALETTE original = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  EXPECT_EQ(GetNearestColor(dc, RGB(200, 10, 10)), RGB(250, 0, 0));
  // Black is 90 from the green, 200 from the blue and 250 from the red. It goes to the green and
  // not to the static black, so the candidates are the palette's own entries.
  EXPECT_EQ(GetNearestColor(dc, RGB(0, 0, 0)), RGB(0, 90, 0));
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(1)), RGB(0, 0, 200));

  HBRUSH brush = CreateSolidBrush(RGB(10, 10, 150));
  RECT r{0, 0, 1, 1};
  FillRect(dc, &r, brush);
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 200));
  EXPECT_TRUE(UpdateColors(dc));
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 200));

  // A 24-bit DIB converted in this context takes the palette's colours too.
  struct {
    BITMAPINFOHEADER h{40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::uint8_t row[4] = {20, 10, 240, 0};  // blue, green, red
  } dib;
  HBITMAP bitmap = platform::CreateDIBitmapChecked(dc, &dib, sizeof dib);
  // The test selects no palette into the reader, so the red it reads was stored when the bitmap
  // was made.
  HDC reader = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(reader, bitmap);
  EXPECT_EQ(GetPixel(reader, 0, 0), RGB(250, 0, 0));
  SelectObject(reader, old);
  DeleteDC(reader);
  DeleteObject(bitmap);

  SelectPalette(dc, original, FALSE);
  EXPECT_EQ(GetNearestColor(dc, RGB(200, 10, 10)), RGB(200, 10, 10));
  DeleteObject(brush);
  DeleteObject(palette);
}

TEST(GdiPalette, RefusesBadLogicalPalettes) {
  PaletteBlock block({{1, 2, 3, 0}});
  auto* p = reinterpret_cast<LOGPALETTE*>(block.block.data());
  p->palVersion = 0x200;
  EXPECT_EQ(CreatePalette(p), nullptr);
  // The version goes back to a valid one so that the zero count alone causes the second refusal.
  p->palVersion = PALVERSION;
  p->palNumEntries = 0;
  EXPECT_EQ(CreatePalette(p), nullptr);
}

}  // namespace
