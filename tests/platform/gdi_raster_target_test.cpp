// The raster target that text, focus rectangles, icons and the compositor write through: its
// spans stay inside what the context may change, and what they covered is reported once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/gdi_access.h"
#include "platform/kernel.h"
#include "platform/surface.h"
#include "tests/platform/gdi_fixture.h"

namespace {

using gdi_test::Canvas;
using gdi_test::RecordingSurface;
using platform::gdi::RasterTarget;
using platform::gdi::RowSpan;

// A window's context inside a shared surface: the spans are the visible parts of the rectangle,
// row by row, and one damage report covers them all when the target goes.
TEST(RasterTarget, SpansAreTheVisiblePartsAndDamageIsReportedOnce) {
  RecordingSurface surface(10, 6);
  HDC dc = platform::CreateSurfaceDC(&surface);
  platform::gdi::SetOrigin(dc, 3, 2);
  platform::gdi::SetSystemClip(dc, {RECT{3, 2, 6, 6}, RECT{8, 2, 10, 4}});
  std::string spans;
  {
    RasterTarget target(dc);
    ASSERT_TRUE(target);
    EXPECT_EQ(target.origin().x, 3);
    EXPECT_EQ(target.origin().y, 2);
    const std::uint32_t white = target.ColorFor(RGB(255, 255, 255));
    target.ForEachSpan(RECT{0, 3, 10, 5}, [&](const RowSpan& s) {
      spans += std::to_string(s.y) + ":" + std::to_string(s.left) + "-" + std::to_string(s.right) + " ";
      for (int x = s.left; x < s.right; ++x) s.Put(x, white);
    });
    EXPECT_TRUE(surface.damaged.empty()) << "reported only when the target goes";
  }
  EXPECT_EQ(spans, "3:3-6 4:3-6 3:8-10 ");
  ASSERT_EQ(surface.damaged.size(), 1u);
  EXPECT_TRUE(EqualRect(&surface.damaged[0], &(const RECT&)RECT{3, 3, 10, 5}));
  EXPECT_EQ(surface.store[3 * 10 + 4], 0xFFFFFFu);
  EXPECT_EQ(surface.store[3 * 10 + 7], 0u) << "hidden part of the window";
  platform::DeleteSurfaceDC(dc);

  // A handle that is no context: a debug build stops there, a release build hands out no target.
#ifndef NDEBUG
  EXPECT_DEATH(RasterTarget(reinterpret_cast<HDC>(0x7777)), "not a live device context");
#else
  RasterTarget invalid(reinterpret_cast<HDC>(0x7777));
  EXPECT_FALSE(invalid);
#endif
}

// Monochrome rows: a colour becomes its nearest of black and white, one bit per pixel.
TEST(RasterTarget, WritesMonochromeBitmapsABitAPixel) {
  Canvas c(10, 1, 1);
  c.Fill(RGB(0, 0, 0));
  {
    RasterTarget target(c.dc());
    ASSERT_EQ(target.format(), platform::gdi::PixelFormat::Mono);
    const std::uint32_t light = target.ColorFor(RGB(200, 200, 200));
    target.ForEachSpan(RECT{7, 0, 20, 1}, [&](const RowSpan& s) {
      for (int x = s.left; x < s.right; ++x) s.Put(x, light);
    });
  }
  EXPECT_EQ(gdi_test::Picture(c, 10, 1), "#######...\n");
  const RasterTarget bitmap(c.bitmap());
  EXPECT_TRUE(bitmap.Row(0).White(9));
  EXPECT_FALSE(bitmap.Row(0).White(6));
}

struct FocusCase {
  const char* name;
  RECT clip;
  const char* once;
};

// Every other pixel of the border, counted from the top left corner; inside the clip only;
// drawn twice it is gone.
TEST(RasterTarget, FocusRectangleInvertsEveryOtherBorderPixelAndUndoesItself) {
  const FocusCase cases[] = {
      {"whole", RECT{0, 0, 7, 5},
       ".#.#.#.\n"
       ".......\n"
       ".#...#.\n"
       ".......\n"
       ".#.#.#.\n"},
      {"clipped", RECT{0, 0, 3, 5},
       ".#.....\n"
       ".......\n"
       ".#.....\n"
       ".......\n"
       ".#.....\n"},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(7, 5, 32);
    canvas.Fill(RGB(255, 255, 255));
    HRGN region = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
    const RECT r{1, 0, 6, 5};
    std::string seen[2];
    for (std::string& picture : seen) {
      SelectClipRgn(canvas.dc(), region);
      DrawFocusRect(canvas.dc(), &r);
      SelectClipRgn(canvas.dc(), nullptr);  // read every pixel
      picture = gdi_test::Picture(canvas, 7, 5);
    }
    DeleteObject(region);
    EXPECT_EQ(seen[0], c.once);
    EXPECT_EQ(seen[1], ".......\n.......\n.......\n.......\n.......\n");
  }
}

// An icon's alpha blends it over what is there: transparent pixels leave it, half alpha mixes.
TEST(RasterTarget, IconsBlendByTheirAlpha) {
  const std::uint32_t argb[] = {0x00000000, 0xFF000000, 0x80FF0000};
  HICON icon = platform::CreateIconFromPixels(3, 1, argb);
  Canvas canvas(4, 1, 32);
  canvas.Fill(RGB(255, 255, 255));
  EXPECT_TRUE(DrawIcon(canvas.dc(), 1, 0, icon));
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(2, 0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(3, 0), RGB(255, 127, 127));
  EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, nullptr));
}

}  // namespace
