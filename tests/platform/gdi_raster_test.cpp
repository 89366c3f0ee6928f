#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_access.h"
#include "platform/surface.h"
#include "tests/platform/gdi_fixture.h"

namespace {

using gdi_test::Canvas;
using gdi_test::RecordingSurface;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct RopCase {
  const char* name;
  int sourceBits, destBits;
  COLORREF source, dest;  // what each canvas is filled with first
  DWORD rop;
  COLORREF expected;
};

// Each case fills a 3 x 2 source and destination, blits (1, 0, 2, 2) from (0, 0) and checks the
// blitted pixels and that column 0 of the destination stayed as it was.
const RopCase kRopCases[] = {
    {"colour copy", 32, 32, RGB(10, 20, 30), RGB(200, 100, 50), SRCCOPY, RGB(10, 20, 30)},
    {"colour and", 32, 32, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0xFF, 0x81), SRCAND, RGB(0x30, 0x0F, 0x81)},
    {"colour xor", 32, 32, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0xFF, 0x81), SRCINVERT, RGB(0xCC, 0xF0, 0x7E)},
    {"colour paint", 32, 32, RGB(0xF0, 0x00, 0x01), RGB(0x0F, 0x00, 0x02), SRCPAINT, RGB(0xFF, 0x00, 0x03)},
    {"not source", 32, 32, RGB(0xF0, 0x00, 0x01), RGB(1, 2, 3), NOTSRCCOPY, RGB(0x0F, 0xFF, 0xFE)},
    {"dest invert", 32, 32, kBlack, RGB(0xF0, 0x00, 0x01), DSTINVERT, RGB(0x0F, 0xFF, 0xFE)},
    {"blackness", 32, 32, kWhite, RGB(9, 9, 9), BLACKNESS, kBlack},
    {"whiteness", 32, 32, kBlack, RGB(9, 9, 9), WHITENESS, kWhite},
    {"mono 0 to text colour", 1, 32, kBlack, RGB(9, 9, 9), SRCCOPY, kBlack},
    {"mono 1 to background colour", 1, 32, kWhite, RGB(9, 9, 9), SRCCOPY, kWhite},
    {"mono mask and keeps under white", 1, 32, kWhite, RGB(9, 8, 7), SRCAND, RGB(9, 8, 7)},
    {"mono mask and clears under black", 1, 32, kBlack, RGB(9, 8, 7), SRCAND, kBlack},
    {"colour equal to background to 1", 32, 1, kWhite, kBlack, SRCCOPY, kWhite},
    {"other colour to 0", 32, 1, RGB(254, 255, 255), kWhite, SRCCOPY, kBlack},
    {"mono copy", 1, 1, kBlack, kWhite, SRCCOPY, kBlack},
    {"mono and", 1, 1, kBlack, kWhite, SRCAND, kBlack},
    {"mono xor", 1, 1, kWhite, kWhite, SRCINVERT, kBlack},
    {"mono dest invert", 1, 1, kWhite, kBlack, DSTINVERT, kWhite},
};

TEST(GdiBitBlt, RasterOperationsOverFormatPairs) {
  for (const RopCase& c : kRopCases) {
    SCOPED_TRACE(c.name);
    Canvas source(3, 2, c.sourceBits), dest(3, 2, c.destBits);
    source.Fill(c.source);
    dest.Fill(c.dest);
    COLORREF before = dest.At(0, 0);
    ASSERT_TRUE(BitBlt(dest.dc(), 1, 0, 2, 2, source.dc(), 0, 0, c.rop));
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(dest.At(1, y), c.expected);
      EXPECT_EQ(dest.At(2, y), c.expected);
      EXPECT_EQ(dest.At(0, y), before);
    }
  }
}

TEST(GdiBitBlt, MonoToColourUsesDestinationColours) {
  Canvas mask(2, 1, 1), dest(2, 1, 32);
  SetPixel(mask.dc(), 0, 0, kBlack);
  SetPixel(mask.dc(), 1, 0, kWhite);
  SetTextColor(dest.dc(), RGB(1, 2, 3));
  SetBkColor(dest.dc(), RGB(4, 5, 6));
  BitBlt(dest.dc(), 0, 0, 2, 1, mask.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dest.At(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(dest.At(1, 0), RGB(4, 5, 6));
}

TEST(GdiBitBlt, ColourToMonoUsesSourceBackground) {
  Canvas source(2, 1, 32), mask(2, 1, 1);
  SetPixel(source.dc(), 0, 0, RGB(0, 0, 200));
  SetPixel(source.dc(), 1, 0, kWhite);
  SetBkColor(source.dc(), RGB(0, 0, 200));
  BitBlt(mask.dc(), 0, 0, 2, 1, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(mask.At(0, 0), kWhite);
  EXPECT_EQ(mask.At(1, 0), kBlack);
}

// The masked sprite draw of the stage: (dest AND mask) XOR image at an odd offset, so that the
// mask's bits do not start on a byte boundary.
TEST(GdiBitBlt, MaskedDrawAtUnalignedOffsets) {
  const int w = 21, h = 3;
  Canvas mask(w, h, 1), image(w, h, 32), dest(40, h, 32);
  mask.Fill(kWhite);
  image.Fill(kBlack);
  dest.Fill(RGB(0, 0, 255));
  for (int x = 5; x < 16; ++x) {  // opaque band
    SetPixel(mask.dc(), x, 1, kBlack);
    SetPixel(image.dc(), x, 1, RGB(255, 0, 0));
  }
  BitBlt(dest.dc(), 9, 0, w - 3, h, mask.dc(), 3, 0, SRCAND);
  BitBlt(dest.dc(), 9, 0, w - 3, h, image.dc(), 3, 0, SRCINVERT);
  for (int x = 0; x < 40; ++x) {
    bool opaque = x >= 9 + 2 && x < 9 + 13;
    EXPECT_EQ(dest.At(x, 1), opaque ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x;
    EXPECT_EQ(dest.At(x, 0), RGB(0, 0, 255)) << x;
  }
}

// A 1-bit source read from every bit offset of its bytes, over spans that end inside the first
// byte, on a byte boundary and in a later byte, and on rows whose bits differ: each pixel must
// come from its own bit of its own row, whatever the operation.
TEST(GdiBitBlt, MonoSourceAtEveryBitOffsetAndWidth) {
  const int w = 40, h = 3;
  Canvas mask(w, h, 1), dest(w, h, 32);
  mask.Fill(kWhite);
  auto black = [](int x, int y) { return (x * 7 + y * 3) % 5 < 2; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (black(x, y)) SetPixel(mask.dc(), x, y, kBlack);
  const COLORREF under = RGB(0x35, 0xA6, 0x5C);
  for (DWORD rop : {SRCAND, SRCINVERT, SRCCOPY, MERGEPAINT}) {
    for (int sx = 0; sx < 10; ++sx) {
      for (int n : {1, 3, 8 - sx % 8, 9, 19}) {
        dest.Fill(under);
        BitBlt(dest.dc(), 2, 0, n, h, mask.dc(), sx, 0, rop);
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            bool inside = x >= 2 && x < 2 + n;
            COLORREF source = black(sx + x - 2, y) ? kBlack : kWhite;
            COLORREF expected = !inside            ? under
                                : rop == SRCAND    ? (source == kBlack ? kBlack : under)
                                : rop == SRCINVERT ? (source == kBlack ? under : RGB(0xCA, 0x59, 0xA3))
                                : rop == SRCCOPY   ? source
                                                   : (source == kBlack ? kWhite : under);  // ~source | dest
            ASSERT_EQ(dest.At(x, y), expected)
                << std::hex << rop << std::dec << " sx " << sx << " n " << n << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

// A 1-bit destination written from every bit offset over spans that end inside the first
// byte, on a byte boundary and in later bytes: the span's bits take the source, and the bits
// around it in the same bytes keep theirs.
TEST(GdiBitBlt, MonoDestinationAtEveryBitOffsetAndWidth) {
  const int w = 40;
  Canvas source(w, 1, 1), dest(w, 1, 1);
  auto sourceBlack = [](int x) { return (x * 5) % 3 == 0; };
  auto destBlack = [](int x) { return x % 4 < 2; };
  for (int x = 0; x < w; ++x) SetPixel(source.dc(), x, 0, sourceBlack(x) ? kBlack : kWhite);
  for (int dx = 0; dx < 10; ++dx) {
    for (int n : {1, 3, 8 - dx % 8, 9, 16, 19}) {
      for (int x = 0; x < w; ++x) SetPixel(dest.dc(), x, 0, destBlack(x) ? kBlack : kWhite);
      BitBlt(dest.dc(), dx, 0, n, 1, source.dc(), 1, 0, SRCCOPY);
      for (int x = 0; x < w; ++x) {
        bool black = x >= dx && x < dx + n ? sourceBlack(x - dx + 1) : destBlack(x);
        ASSERT_EQ(dest.At(x, 0), black ? kBlack : kWhite) << "dx " << dx << " n " << n << " at " << x;
      }
    }
  }
}

TEST(GdiBitBlt, OverlappingCopyWithinOneBitmap) {
  Canvas c(4, 4, 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(c.dc(), x, y, RGB(x, y, 0));
  BitBlt(c.dc(), 1, 1, 3, 3, c.dc(), 0, 0, SRCCOPY);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 4; ++x) EXPECT_EQ(c.At(x, y), RGB(x - 1, y - 1, 0)) << x << "," << y;
}

// Every drawing call stays inside the clip region and the target, and reports what it changed.
TEST(GdiClip, ConfinesEveryCallAndReportsDamage) {
  RecordingSurface surface(10, 10);
  HDC dc = platform::CreateSurfaceDC(&surface);
  HRGN region = CreateRectRgn(2, 3, 6, 7);
  SelectClipRgn(dc, region);
  SetRectRgn(region, 0, 0, 10, 10);  // the context holds its own copy
  Canvas source(10, 10, 32);
  source.Fill(RGB(1, 1, 1));
  HBRUSH brush = CreateSolidBrush(RGB(2, 2, 2));
  RECT all{-5, -5, 20, 20};
  struct Call {
    const char* name;
    void (*draw)(HDC, HDC, HBRUSH, const RECT&);
  };
  const Call calls[] = {
      {"BitBlt", [](HDC d, HDC s, HBRUSH, const RECT&) { BitBlt(d, -5, -5, 25, 25, s, -5, -5, SRCCOPY); }},
      {"StretchBlt",
       [](HDC d, HDC s, HBRUSH, const RECT&) { StretchBlt(d, 0, 0, 10, 10, s, 0, 0, 5, 5, SRCCOPY); }},
      {"FillRect", [](HDC d, HDC, HBRUSH b, const RECT& r) { FillRect(d, &r, b); }},
      {"FrameRect", [](HDC d, HDC, HBRUSH b, const RECT& r) { FrameRect(d, &r, b); }},
      {"PatBlt", [](HDC d, HDC, HBRUSH, const RECT&) { PatBlt(d, 0, 0, 10, 10, WHITENESS); }},
      {"SetPixel",
       [](HDC d, HDC, HBRUSH, const RECT&) {
         for (int i = 0; i < 10; ++i) SetPixel(d, i, i, RGB(3, 3, 3));
       }},
  };
  RECT frame{1, 2, 5, 6};
  for (const Call& call : calls) {
    SCOPED_TRACE(call.name);
    std::fill(surface.store.begin(), surface.store.end(), 0);
    surface.damaged.clear();
    call.draw(dc, source.dc(), brush, call.draw == calls[3].draw ? frame : all);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        bool outside = x < 2 || x >= 6 || y < 3 || y >= 7;
        if (outside) {
          EXPECT_EQ(surface.store[std::size_t(y * 10 + x)], 0u) << x << "," << y;
        }
      }
    }
    ASSERT_FALSE(surface.damaged.empty());
    for (const RECT& r : surface.damaged) {
      EXPECT_GE(r.left, 2);
      EXPECT_GE(r.top, 3);
      EXPECT_LE(r.right, 6);
      EXPECT_LE(r.bottom, 7);
    }
  }
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);  // outside the clip
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 0, 0), kBlack);
  DeleteObject(region);
  DeleteObject(brush);
  platform::DeleteSurfaceDC(dc);
}

// A region of several rectangles (in any order) clips every call to them, at the context's
// origin; damage stays inside them. Overlapping rectangles or a short buffer make no region.
TEST(GdiClip, ARegionOfSeveralRectangles) {
  auto region = [](std::vector<RECT> rects, DWORD spare = 0) {
    std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{sizeof header, RDH_RECTANGLES, DWORD(rects.size()), 0, RECT{}};
    std::memcpy(data.data(), &header, sizeof header);
    if (!rects.empty()) std::memcpy(data.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, DWORD(data.size()) - spare,
                           reinterpret_cast<const RGNDATA*>(data.data()));
  };
  EXPECT_EQ(region({RECT{0, 0, 4, 4}, RECT{3, 3, 6, 6}}), nullptr) << "overlapping";
  EXPECT_EQ(region({RECT{0, 0, 4, 4}}, 1), nullptr) << "one byte short";
  RGNDATAHEADER header{sizeof header, RDH_RECTANGLES, 0, 0, RECT{}};
  RGNDATAHEADER longHeader{sizeof header + 64, RDH_RECTANGLES, 0, 0, RECT{}};
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof longHeader, reinterpret_cast<const RGNDATA*>(&longHeader)),
            nullptr)
      << "a header claiming more than the buffer";
  XFORM identity{1, 0, 0, 1, 0, 0};
  EXPECT_EQ(ExtCreateRegion(&identity, sizeof header, reinterpret_cast<const RGNDATA*>(&header)), nullptr);

  RecordingSurface surface(10, 6);
  HDC dc = platform::CreateSurfaceDC(&surface);
  platform::gdi::SetOrigin(dc, 1, 0);
  HRGN three = region({RECT{6, 3, 9, 6}, RECT{0, 0, 2, 2}, RECT{4, 0, 7, 2}});
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(SelectClipRgn(dc, three), COMPLEXREGION);
  DeleteObject(three);  // the context holds its own copy
  RECT all{-5, -5, 20, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(surface.Drawn(),
            ".##..###..\n"
            ".##..###..\n"
            "..........\n"
            ".......###\n"
            ".......###\n"
            ".......###\n");
  for (const RECT& r : surface.damaged) {
    EXPECT_TRUE((r.top >= 0 && r.bottom <= 2) || (r.left >= 7 && r.top >= 3)) << r.left << "," << r.top;
  }
  const RECT hole{2, 2, 6, 3}, corner{1, 1, 5, 3};
  EXPECT_FALSE(RectVisible(dc, &hole));
  EXPECT_TRUE(RectVisible(dc, &corner));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_TRUE(EqualRect(&box, &(const RECT&)RECT{0, 0, 9, 6}));
  platform::DeleteSurfaceDC(dc);
}

// A window's context inside the screen surface: drawn at its origin, only where it is visible,
// with damage in surface coordinates.
TEST(GdiClip, SurfaceContextAtAnOriginWithVisibleRectangles) {
  RecordingSurface surface(10, 6);
  HDC dc = platform::CreateSurfaceDC(&surface);
  platform::gdi::SetOrigin(dc, 3, 2);
  platform::gdi::SetSystemClip(dc, {RECT{3, 2, 6, 6}, RECT{8, 2, 10, 4}});
  RECT all{0, 0, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(surface.Drawn(),
            "..........\n"
            "..........\n"
            "...###..##\n"
            "...###..##\n"
            "...###....\n"
            "...###....\n");
  ASSERT_EQ(surface.damaged.size(), 2u);
  EXPECT_TRUE(EqualRect(&surface.damaged[1], &(const RECT&)RECT{8, 2, 10, 4}));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 3, 0), CLR_INVALID) << "hidden part of the window";
  platform::DeleteSurfaceDC(dc);
}

TEST(GdiFill, FrameRectDrawsOnePixelInside) {
  Canvas c(6, 5, 32);
  c.Fill(kWhite);
  RECT r{1, 1, 5, 4};
  FrameRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(gdi_test::Picture(c, 6, 5),
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".####.\n"
            "......\n");
}

TEST(GdiFill, NullBrushDrawsNothingAndStockGreysHaveTheirValues) {
  Canvas c(1, 1, 32);
  c.Fill(RGB(7, 7, 7));
  RECT r{0, 0, 1, 1};
  FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(c.At(0, 0), RGB(7, 7, 7));
  const std::pair<int, COLORREF> greys[] = {{WHITE_BRUSH, kWhite},
                                            {LTGRAY_BRUSH, RGB(192, 192, 192)},
                                            {GRAY_BRUSH, RGB(128, 128, 128)},
                                            {DKGRAY_BRUSH, RGB(64, 64, 64)},
                                            {BLACK_BRUSH, kBlack}};
  for (auto [index, color] : greys) {
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(index)));
    EXPECT_EQ(c.At(0, 0), color) << index;
  }
}

// A sprite through its mask in one call gives the pixels of the two raster operations it
// stands for, at every bit offset of the mask and every width, partly outside the sources,
// under a clip, with the destination's own text and background colours, and where the one pass
// does not apply (a monochrome destination, an image of another size than its mask).
TEST(GdiMaskedImageBlt, SameAsMaskAndThenImageAtEveryAlignment) {
  struct Setup {
    const char* name;
    int destBits;
    int imageWidth;
    COLORREF text, background;  // the destination's colours for the 1-bit mask
    bool clip;
  };
  const Setup setups[] = {
      {"one pass", 32, 40, kBlack, kWhite, false},
      {"own colours", 32, 40, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0xE0, 0x0F), false},
      {"clipped", 32, 40, kBlack, kWhite, true},
      {"mono destination", 1, 40, kBlack, kWhite, false},
      {"image of another size", 32, 37, kBlack, kWhite, false},
  };
  const int w = 40, h = 4, dw = 52;
  auto pixel = [](int x, int y, unsigned salt) {
    unsigned v = (unsigned(x) * 2654435761u) ^ (unsigned(y) * 40503u) ^ salt;
    return RGB(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
  };
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.name);
    Canvas mask(w, h, 1), image(s.imageWidth, h, 32), one(dw, h, s.destBits), two(dw, h, s.destBits);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        SetPixel(mask.dc(), x, y, (x * 5 + y * 3) % 7 < 3 ? kBlack : kWhite);
        if (x < s.imageWidth) SetPixel(image.dc(), x, y, pixel(x, y, 0x5A5A5A));
      }
    }
    for (HDC dc : {one.dc(), two.dc()}) {
      SetTextColor(dc, s.text);
      SetBkColor(dc, s.background);
      if (s.clip) {
        HRGN region = CreateRectRgn(7, 1, 30, 3);
        SelectClipRgn(dc, region);
        DeleteObject(region);
      }
    }
    for (int sx = 0; sx < 17; ++sx) {
      for (int x : {-3, 0, 5}) {
        for (int n : {1, 3, 7, 8, 9, 17, 40}) {
          for (int py = 0; py < h; ++py) {
            for (int px = 0; px < dw; ++px) {
              SetPixel(one.dc(), px, py, pixel(px, py, 0x123456));
              SetPixel(two.dc(), px, py, pixel(px, py, 0x123456));
            }
          }
          ASSERT_TRUE(MaskedImageBlt(one.dc(), x, 0, n, h - 1, mask.dc(), image.dc(), sx, 1));
          BitBlt(two.dc(), x, 0, n, h - 1, mask.dc(), sx, 1, SRCAND);
          BitBlt(two.dc(), x, 0, n, h - 1, image.dc(), sx, 1, SRCINVERT);
          for (int py = 0; py < h; ++py) {
            for (int px = 0; px < dw; ++px) {
              ASSERT_EQ(one.At(px, py), two.At(px, py))
                  << "sx " << sx << " x " << x << " n " << n << " at " << px << "," << py;
            }
          }
        }
      }
    }
  }
}

}  // namespace
