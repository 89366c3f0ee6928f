/*
 * Checks the life of GDI objects through the platform layer: creation, selection, the refusals to
 * delete, and the count of live objects. The tests make handles, select them into contexts, read
 * their properties back with GetObject or GetDeviceCaps, then restore the earlier selection before
 * deleting. That order matters because a bitmap cannot be deleted while a context holds it. The
 * object count is shared by the whole process, so a handle left behind by one test can upset
 * another's numbers. The last test covers plain rectangle arithmetic and needs no handles.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/gdi.h"
#include "platform/gdi_access.h"
#include "platform/surface.h"

namespace {

using platform::GdiKind;
using platform::GdiObjectCount;

// The kernel's flags for the mapping that holds `address` ("hg": huge pages asked for).
std::string MappingFlags(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    std::uintptr_t begin = 0, end = 0;
    // A mapping's header line starts with its address range, and its field lines follow. `inside`
    // therefore keeps its value until the next header.
    if (std::sscanf(line.c_str(), "%zx-%zx ", &begin, &end) == 2 && line.find('-') < line.find(' ')) {
      inside = begin <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      // The added space lets a search for " hg " match even when that flag ends the line.
      return line + " ";
    }
  }
  // With no matching mapping the result is empty, so the caller's search fails rather than passing
  // by accident.
  return "";
}

// A bitmap of a screen's size asks for huge pages before its first touch: faulting it in, most
// of what making one costs, then takes 16 faults a screen instead of thousands.
TEST(GdiObjects, AScreenSizedBitmapAsksForHugePages) {
  if (access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0) GTEST_SKIP() << "no huge pages here";
  HBITMAP bitmap = CreateBitmap(1920, 1080, 1, 32, nullptr);
  const platform::gdi::RasterTarget pixels(bitmap);
  ASSERT_TRUE(pixels);
  EXPECT_NE(MappingFlags(pixels.Row(0).row).find(" hg "), std::string::npos)
      << MappingFlags(pixels.Row(0).row);
  DeleteObject(bitmap);
}

TEST(GdiObjects, CountsReturnToZeroAfterCreateAndDelete) {
  const int before = GdiObjectCount();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HRGN region = CreateRectRgn(0, 0, 4, 4);
  LOGPALETTE logical{PALVERSION, 1, {{1, 2, 3, 0}}};
  HPALETTE palette = CreatePalette(&logical);
  platform::Surface surface;
  HDC surfaceDc = platform::CreateSurfaceDC(&surface);
  // Two contexts, bitmap, brush, region and palette make six; a new memory context's initial
  // bitmap adds nothing.
  EXPECT_EQ(GdiObjectCount(), before + 6);
  // Counts by kind are absolute, unlike the total, so no other context or brush may be alive here.
  EXPECT_EQ(GdiObjectCount(GdiKind::DeviceContext), 2);
  GetStockObject(BLACK_BRUSH);  // stock objects are not counted
  EXPECT_EQ(GdiObjectCount(GdiKind::Brush), 1);

  HGDIOBJ previous = SelectObject(dc, bitmap);
  EXPECT_FALSE(DeleteObject(bitmap)) << "a selected bitmap stays alive";
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(SelectObject(dc, previous), bitmap);
  // The refusal leaves the context alive, so it still has to be released by the right call.
  EXPECT_FALSE(DeleteDC(surfaceDc)) << "surface contexts go through DeleteSurfaceDC";
  platform::DeleteSurfaceDC(surfaceDc);
  for (HGDIOBJ object : {HGDIOBJ(bitmap), HGDIOBJ(brush), HGDIOBJ(region), HGDIOBJ(palette)})
    EXPECT_TRUE(DeleteObject(object));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GdiObjectCount(), before);
}

TEST(GdiObjects, NewMemoryContextHoldsOneByOneMonochrome) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 10);  // the context's format: monochrome
  HGDIOBJ original = SelectObject(dc, bitmap);
  BITMAP info;
  ASSERT_EQ(GetObject(original, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmWidth, 20);
  EXPECT_EQ(info.bmHeight, 10);
  EXPECT_EQ(info.bmWidthBytes, 4);  // 20 bits padded to 32
  EXPECT_EQ(info.bmPlanes, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);

  HBITMAP colour = CreateCompatibleBitmap(nullptr, 3, 2);
  GetObject(colour, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(info.bmWidthBytes, 12);
  // A zero width yields a 1 x 1 monochrome bitmap instead of a failure.
  HBITMAP empty = CreateCompatibleBitmap(nullptr, 0, 5);
  GetObject(empty, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);

  EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT);
  // This is the device's depth, not that of the monochrome bitmap now selected.
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  SelectObject(dc, original);
  DeleteDC(dc);
  for (HBITMAP b : {bitmap, colour, empty}) DeleteObject(b);
}

TEST(GdiObjects, BitmapSelectedInOneContextOnly) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  HGDIOBJ previous = SelectObject(a, bitmap);
  // The refused selection leaves `b` with its own bitmap, so only `a` needs restoring before the
  // delete.
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  SelectObject(a, previous);
  DeleteDC(a);
  DeleteDC(b);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiObjects, SurfaceContextReportsItsSize) {
  std::uint32_t pixels[6 * 4] = {};
  platform::Surface surface;
  surface.pixels = pixels;
  surface.width = 6;
  surface.height = 4;
  // Pitch counts pixels, not bytes: 6 for a row of 6.
  surface.pitch = 6;
  HDC dc = platform::CreateSurfaceDC(&surface);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 6);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 4);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  BITMAP info;
  GetObject(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr) << "no bitmap goes into a window's context";
  DeleteObject(bitmap);
  platform::DeleteSurfaceDC(dc);
}

TEST(GdiObjects, StaleHandlesAreCaught) {
  HBRUSH brush = CreateSolidBrush(0);
  ASSERT_TRUE(DeleteObject(brush));
  HBRUSH reused = CreateSolidBrush(0);  // may take the same slot: the generation tells them apart
#ifndef NDEBUG
  EXPECT_DEATH(DeleteObject(brush), "not a live");
  // The handle is live but of the wrong kind. Death tests run in a child process, so `reused`
  // survives for the final delete.
  EXPECT_DEATH(DeleteDC(reinterpret_cast<HDC>(reused)), "DeleteDC");
#else
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(reused)));
#endif
  EXPECT_TRUE(DeleteObject(reused));
}

TEST(GdiRect, Helpers) {
  RECT a{0, 0, 10, 10}, b{10, 0, 20, 10}, r;
  EXPECT_FALSE(IntersectRect(&r, &a, &b)) << "sharing an edge is no overlap";
  EXPECT_TRUE(IsRectEmpty(&r));
  // Right edges are exclusive, so moving `b` to 9 shares exactly column 9.
  b.left = 9;
  EXPECT_TRUE(IntersectRect(&r, &a, &b));
  EXPECT_TRUE(EqualRect(&r, &(const RECT&)RECT{9, 0, 10, 10}));
  UnionRect(&r, &a, &b);
  EXPECT_EQ(r.right, 20);
  EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
  EXPECT_FALSE(PtInRect(&a, POINT{5, 10}));
  // The offset gives {2, 3, 12, 13}; inflating by 1 then moves each edge outwards to {1, 2, 13,
  // 14}.
  OffsetRect(&a, 2, 3);
  InflateRect(&a, 1, 1);
  EXPECT_TRUE(EqualRect(&a, &(const RECT&)RECT{1, 2, 13, 14}));
}

}  // namespace
