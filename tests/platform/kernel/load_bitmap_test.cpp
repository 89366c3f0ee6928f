/*
 * Takes a 3 x 2 mask from a resource table through LoadBitmap and back out through GetObject and
 * GetPixel. Each test registers the shared table, loads by name and unregisters the module at its
 * end. Damaged or absent entries must give null and leave no GDI object behind.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/kernel/resource_table.h"

namespace {

// A 3 x 2 mask: entry 0 white, entry 1 black; rows bottom-up: 0 1 0, then 1 0 1 on top.
const BYTE kMask[] = {
    40,   0,    0,    0, 3,    0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0,  // 3 x 2, 1 plane, 1 bit, BI_RGB
    0,    0,    0,    0, 0,    0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,  // two colours
    0xFF, 0xFF, 0xFF, 0, 0,    0, 0, 0,                                      // white, black
    0x40, 0,    0,    0, 0xA0, 0, 0, 0,
};
// Only the first 16 header bytes, up to the bit count of 4.
const BYTE kFourBit[] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 4, 0};

// SHORT_MASK is the same array with its length given as 55 of 56 bytes, so the last row is
// incomplete.
const platform::ResourceEntry kEntries[] = {
    {{nullptr, 2}, {"FISH1L_MASK", 0}, kMask, sizeof kMask},
    {{nullptr, 2}, {"SHORT_MASK", 0}, kMask, sizeof kMask - 1},
    {{nullptr, 2}, {"COLOUR_MASK", 0}, kFourBit, sizeof kFourBit},
};
const platform::ResourceTable kTable{kEntries, std::size(kEntries)};

TEST(LoadBitmap, MaskBecomesAMonochromeBitmap) {
  HINSTANCE module = platform::RegisterModule(kTable);
  // The table spells the name in capitals; the lookup ignores case.
  HBITMAP bitmap = LoadBitmap(module, "fish1l_mask");
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmBitsPixel, 1);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  const COLORREF expected[2][3] = {{black, white, black}, {white, black, white}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dc, x, y), expected[y][x]) << x << "," << y;
  }
  // A bitmap cannot be deleted while it is selected into a DC, so the previous one goes back
  // first.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  platform::UnregisterModule(module);
}

TEST(LoadBitmap, MalformedOrMissingGivesNull) {
  HINSTANCE module = platform::RegisterModule(kTable);
  // The count shows whether a refused load has left a half-made bitmap behind.
  int before = platform::GdiObjectCount();
  for (const char* name : {"SHORT_MASK", "COLOUR_MASK", "ABSENT_MASK"})
    EXPECT_EQ(LoadBitmap(module, name), nullptr) << name;
  EXPECT_EQ(platform::GdiObjectCount(), before);
  platform::UnregisterModule(module);
}

}  // namespace
