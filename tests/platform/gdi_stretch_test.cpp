/*
 * Checks that StretchBlt fills its destination rectangle exactly, that thin black lines survive
 * shrinking in one mode, and that a monochrome source takes the destination's colours. The tests
 * draw into small canvases, set the mode or colours on the destination context before the call,
 * then read pixels back.
 */
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "tests/platform/gdi_fixture.h"

namespace {

using gdi_test::Canvas;

constexpr COLORREF kMarker = RGB(255, 0, 0);

// The depth is the source's; the destination in this test is always 32 bits.
struct SizeCase {
  int bits, sw, sh, dw, dh;
};

// Shrinking, growing and mixed sizes, colour and monochrome: every destination pixel is written
// and nothing outside the destination rectangle is.
TEST(GdiStretchBlt, FillsEveryDestinationPixel) {
  const SizeCase cases[] = {{32, 10, 10, 5, 5}, {32, 7, 3, 20, 9},     {32, 37, 5, 18, 2},
                            {32, 3, 9, 1, 13},  {1, 104, 154, 52, 77}, {1, 5, 5, 17, 3}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << "bpp " << c.sw << "x" << c.sh << " -> " << c.dw << "x"
                                    << c.dh);
    // Two extra pixels each way leave a one-pixel border of marker colour, so a 5 x 5 stretch must
    // write x and y from 1 to 5 and leave 0 and 6 alone.
    Canvas source(c.sw, c.sh, c.bits), dest(c.dw + 2, c.dh + 2, 32);
    source.Fill(RGB(255, 255, 255));
    dest.Fill(kMarker);
    SetStretchBltMode(dest.dc(), BLACKONWHITE);
    ASSERT_TRUE(StretchBlt(dest.dc(), 1, 1, c.dw, c.dh, source.dc(), 0, 0, c.sw, c.sh, SRCCOPY));
    for (int y = 0; y < c.dh + 2; ++y) {
      for (int x = 0; x < c.dw + 2; ++x) {
        bool inside = x >= 1 && x <= c.dw && y >= 1 && y <= c.dh;
        ASSERT_EQ(dest.At(x, y), inside ? RGB(255, 255, 255) : kMarker) << x << "," << y;
      }
    }
  }
}

// A mask with a one-pixel black cross, shrunk: BLACKONWHITE keeps both lines, COLORONCOLOR
// samples and may lose them.
TEST(GdiStretchBlt, BlackOnWhiteKeepsOnePixelLines) {
  Canvas mask(9, 9, 1);
  mask.Fill(RGB(255, 255, 255));
  for (int i = 0; i < 9; ++i) {
    SetPixel(mask.dc(), 4, i, 0);
    SetPixel(mask.dc(), i, 7, 0);
  }
  for (int size : {1, 2, 3, 4}) {
    SCOPED_TRACE(size);
    Canvas small(size, size, 1);
    // This mode combines merged pixels with AND, so one black source pixel blackens its target; at
    // size 1 the whole mask becomes a single black pixel.
    SetStretchBltMode(small.dc(), BLACKONWHITE);
    StretchBlt(small.dc(), 0, 0, size, size, mask.dc(), 0, 0, 9, 9, SRCCOPY);
    int blackInColumns = 0, blackInRows = 0;
    for (int y = 0; y < size; ++y) {
      bool rowHasBlack = false;
      for (int x = 0; x < size; ++x) rowHasBlack |= small.At(x, y) == 0;
      blackInRows += rowHasBlack;
    }
    for (int x = 0; x < size; ++x) {
      bool columnHasBlack = false;
      for (int y = 0; y < size; ++y) columnHasBlack |= small.At(x, y) == 0;
      blackInColumns += columnHasBlack;
    }
    EXPECT_EQ(blackInRows, size) << "the vertical line crosses every row";
    EXPECT_EQ(blackInColumns, size) << "the horizontal line crosses every column";
  }
  Canvas sampled(3, 3, 1);
  SetStretchBltMode(sampled.dc(), COLORONCOLOR);
  StretchBlt(sampled.dc(), 0, 0, 3, 3, mask.dc(), 0, 0, 9, 9, SRCCOPY);
  // Each target pixel stands for three source pixels each way. The lines lie at column 4 of 3 to 5
  // and row 7 of 6 to 8, the middle of their groups, which sampling skips here.
  EXPECT_EQ(gdi_test::Picture(sampled, 3, 3), "...\n...\n...\n");
}

TEST(GdiStretchBlt, MonoSourceConvertsWithDestinationColours) {
  Canvas mask(4, 4, 1), dest(2, 2, 32);
  mask.Fill(0);
  SetTextColor(dest.dc(), RGB(1, 2, 3));
  StretchBlt(dest.dc(), 0, 0, 2, 2, mask.dc(), 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(dest.At(1, 1), RGB(1, 2, 3));
}

}  // namespace
