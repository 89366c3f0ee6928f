/*
 * Checks how packed DIBs become device bitmaps and palettes, and how sprite pictures, masks and
 * the shared palette are loaded from the module's resources. The DIB tests build their input in
 * memory with a colour table that follows a formula, so the expected colours can be computed
 * rather than stored. The loading tests use the registered resources through the fixture's scene,
 * whose size scale selects plain or scaled loading. Handles that a test obtains are deleted in its
 * own body, which the object counts in the leak test depend on.
 */
#include <cstring>
#include <vector>

#include "media/pictures.h"
#include "tests/media/picture_fixture.h"

namespace {

using media_test::ForEachPixel;
using media_test::SizeOf;

// A packed DIB built field by field: header, colour table, rows.
std::vector<BYTE> PackedDib(DWORD headerSize, int width, int bits, DWORD clrUsed, int tableEntries,
                            const std::vector<BYTE>& rows) {
  // Starts as zeros, so header fields not set below, such as the compression, stay 0. Only sizes
  // 40 and 12 are laid out here; the 12-byte core header has 16-bit dimensions and no colours-used
  // field, so clrUsed is ignored for it.
  std::vector<BYTE> dib(headerSize);
  // Copies as many bytes as the value's type has, so the casts at the calls set the field widths.
  auto put = [&](std::size_t at, auto value) { std::memcpy(dib.data() + at, &value, sizeof value); };
  put(0, headerSize);
  if (headerSize == 40) {
    put(4, static_cast<LONG>(width));
    put(8, static_cast<LONG>(1));
    put(12, static_cast<WORD>(1));
    put(14, static_cast<WORD>(bits));
    put(32, clrUsed);
  } else {
    put(4, static_cast<WORD>(width));
    put(6, static_cast<WORD>(1));
    put(8, static_cast<WORD>(1));
    put(10, static_cast<WORD>(bits));
  }
  // Table entries take four bytes after the 40-byte header but three after the core header, which
  // drops the trailing zero.
  int entryBytes = headerSize == 40 ? 4 : 3;
  for (int i = 0; i < tableEntries; ++i) {
    // Entry i is the colour red = i, green = 2i, blue = 3i (stored blue first).
    BYTE entry[4] = {static_cast<BYTE>(3 * i), static_cast<BYTE>(2 * i), static_cast<BYTE>(i), 0};
    dib.insert(dib.end(), entry, entry + entryBytes);
  }
  dib.insert(dib.end(), rows.begin(), rows.end());
  return dib;
}

// The same formula as the table in PackedDib, wrapping at a byte: entry 200 is red 200, green 144
// (400 - 256), blue 88 (600 - 512).
COLORREF EntryColour(int i) {
  return RGB(static_cast<BYTE>(i), static_cast<BYTE>(2 * i), static_cast<BYTE>(3 * i));
}

class PictureDib : public media_test::ModuleFixture {};

// Each case puts its pixels right behind the colour table that the colour-count
// rule gives: a wrong count reads the rows from the wrong place.
TEST_F(PictureDib, FindsTheRowsBehindTheColourTable) {
  // The count rule: 6 colours used gives 6 entries, 0 used at 8 bits gives 256, and a core header
  // at 4 bits gives 16. At 4 bits the high half of a byte is the left pixel, so 0x25 shows entries
  // 2 and 5. Rows are padded to four bytes.
  struct Case {
    const char* what;
    std::vector<BYTE> dib;
    int paletteEntries;  // 0: no palette can be made
    COLORREF first, second;
  } cases[] = {
      {"4 bits, 6 colours used", PackedDib(40, 2, 4, 6, 6, {0x25, 0, 0, 0}), 6, EntryColour(2),
       EntryColour(5)},
      {"8 bits, all 256 colours", PackedDib(40, 2, 8, 0, 256, {200, 7, 0, 0}), 256, EntryColour(200),
       EntryColour(7)},
      {"24 bits, no table", PackedDib(40, 2, 24, 0, 0, {10, 20, 30, 40, 50, 60, 0, 0}), 0, RGB(30, 20, 10),
       RGB(60, 50, 40)},
      {"core header, 4 bits", PackedDib(12, 2, 4, 0, 16, {0x3F, 0, 0, 0}), 16, EntryColour(3),
       EntryColour(15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HBITMAP bitmap = DibToDeviceBitmap(c.dib.data(), nullptr);
    ASSERT_NE(bitmap, nullptr);
    std::vector<COLORREF> pixels;
    ForEachPixel(bitmap, [&](int, int, COLORREF colour) { pixels.push_back(colour); });
    EXPECT_EQ(pixels, (std::vector<COLORREF>{c.first, c.second}));
    DeleteObject(bitmap);

    HPALETTE palette = CreatePaletteFromDib(c.dib.data(), 0);
    EXPECT_EQ(palette != nullptr, c.paletteEntries != 0);
    if (palette == nullptr) continue;
    // Asking for more than 256 entries makes the returned count the palette's own size, not the
    // size of the request.
    std::vector<PALETTEENTRY> entries(300);
    ASSERT_EQ(GetPaletteEntries(palette, 0, 300, entries.data()), static_cast<UINT>(c.paletteEntries));
    // Entry 5 exists even in the smallest palette here, which has six.
    EXPECT_EQ(RGB(entries[5].peRed, entries[5].peGreen, entries[5].peBlue), EntryColour(5));
    DeleteObject(palette);
  }
}

TEST_F(PictureDib, PaletteEntriesCarryTheFlags) {
  auto dib = PackedDib(40, 2, 4, 6, 6, {0, 0, 0, 0});
  HPALETTE palette = CreatePaletteFromDib(dib.data(), PC_NOCOLLAPSE);
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY entries[6];
  ASSERT_EQ(GetPaletteEntries(palette, 0, 6, entries), 6u);
  for (const PALETTEENTRY& e : entries) EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE);
  DeleteObject(palette);
  EXPECT_EQ(CreatePaletteFromDib(nullptr, 0), nullptr);
  EXPECT_EQ(DibToDeviceBitmap(nullptr, nullptr), nullptr);
}

class PictureLoading : public media_test::ModuleFixture {};

TEST_F(PictureLoading, SharedPaletteHasTheResourcesColours) {
  ASSERT_TRUE(CreateSharedPalette(scene));
  ASSERT_NE(scene.palette, nullptr);
  std::vector<PALETTEENTRY> entries(256);
  EXPECT_EQ(GetPaletteEntries(scene.palette, 0, 256, entries.data()), 256u);
  DeleteObject(scene.palette);
}

TEST_F(PictureLoading, NamesMatchWithoutRegardToCase) {
  char image[32];
  char mask[32];
  // Gives "grondelL_image", a mix of cases that differs from the upper-case GRONDELL_IMAGE.
  wsprintf(image, "grondel%c_image", 'L');
  wsprintf(mask, "grondel%c_mask", 'L');
  HBITMAP bitmap = LoadSpriteImage(image, 11, scene);
  HBITMAP maskBitmap = LoadSpriteMask(mask, 11, scene);
  EXPECT_EQ(SizeOf(bitmap).cx, 104);
  EXPECT_EQ(SizeOf(bitmap).cy / 11, 140);
  EXPECT_EQ(SizeOf(maskBitmap).cy, 1540);
  EXPECT_EQ(media_test::BitsPerPixel(maskBitmap), 1);
  DeleteObject(bitmap);
  DeleteObject(maskBitmap);
}

TEST_F(PictureLoading, ImagesAreBlackWhereTheirMasksAreWhite) {
  HBITMAP image = LoadSpriteImage("FISH3R_IMAGE", 3, scene);
  HBITMAP mask = LoadSpriteMask("FISH3R_MASK", 3, scene);
  std::vector<COLORREF> imagePixels;
  ForEachPixel(image, [&](int, int, COLORREF c) { imagePixels.push_back(c); });
  // Both bitmaps are visited row by row, so a running index pairs each mask pixel with the image
  // pixel at the same place.
  std::size_t i = 0;
  int transparent = 0;
  ForEachPixel(mask, [&](int x, int y, COLORREF c) {
    if (c == RGB(255, 255, 255)) {
      ++transparent;
      ASSERT_EQ(imagePixels[i], 0u) << x << "," << y;
    }
    ++i;
  });
  // Without a white mask pixel the comparison above would never run and the test would prove
  // nothing.
  EXPECT_GT(transparent, 0);
  DeleteObject(image);
  DeleteObject(mask);
}

// Whether scaled or not, a loader leaves exactly the bitmap it returns; a
// missing picture leaves nothing.
TEST_F(PictureLoading, LeavesOnlyTheReturnedBitmap) {
  for (WORD scale : {100, 50}) {
    settings.sizeScale = scale;
    // Counted before the loads, so the difference afterwards is exactly the image and the mask.
    int objects = platform::GdiObjectCount();
    int blocks = platform::GlobalBlockCount();
    HBITMAP image = LoadSpriteImage("PREYL_IMAGE", 3, scene);
    HBITMAP mask = LoadSpriteMask("PREYL_MASK", 3, scene);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(platform::GdiObjectCount(), objects + 2) << scale;
    EXPECT_EQ(platform::GlobalBlockCount(), blocks) << scale;
    DeleteObject(image);
    DeleteObject(mask);

    EXPECT_EQ(LoadSpriteImage("PREYX_IMAGE", 3, scene), nullptr);
    EXPECT_EQ(LoadSpriteMask("PREYX_MASK", 3, scene), nullptr);
    EXPECT_EQ(LoadSpriteImage("PREYL_MASK", 3, scene),
              nullptr);  // a BITMAP, not a DIB
    EXPECT_EQ(platform::GdiObjectCount(), objects);
    EXPECT_EQ(platform::GlobalBlockCount(), blocks);
  }
}

TEST_F(PictureLoading, MissingPaletteRefusesTheScene) {
  static const platform::ResourceEntry entries[] = {
      {{"WAVE"}, {"POP"}, reinterpret_cast<const BYTE*>("RIFF"), 4}};
  // Kept so that the fixture's module can be made current again after the one with only a sound in
  // it.
  HINSTANCE program = moduleInstance;
  moduleInstance = platform::RegisterModule({entries, 1});
  EXPECT_FALSE(CreateSharedPalette(scene));
  EXPECT_EQ(scene.palette, nullptr);
  // Must come before the restore, while moduleInstance still names the temporary module.
  platform::UnregisterModule(moduleInstance);
  moduleInstance = program;
}

}  // namespace
