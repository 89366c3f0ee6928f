#include "media/scaling.h"

#include <map>
#include <string>
#include <vector>

#include "media/pictures.h"
#include "tests/media/picture_fixture.h"

namespace {

using media_test::SizeOf;

// The expected height is rounded, divided by the frame count, rounded again and multiplied back:
// 1392 at 1 percent is 13.92, so 14; 14 / 12 is 1.17, so 12 frames of one pixel. Small pictures
// may round to 0 x 0.
TEST(ScalingSize, RoundsLikeTheCastAndKeepsWholeFrames) {
  struct Case {
    int width, height;
    WORD percent, frames;
    int expectedWidth, expectedHeight;
  } cases[] = {
      {104, 1540, 100, 11, 104, 1540},  // unchanged
      {104, 1540, 50, 11, 52, 770},     // frames of 70
      {104, 1540, 33, 11, 34, 506},     // 508 is no multiple of 11: frames of 46
      {104, 1540, 200, 11, 208, 3080},
      {307, 130, 50, 1, 153, 65},  // 153.5 rounds down: 0.01 is just below a hundredth
      {37, 126, 50, 3, 18, 63},
      {81, 186, 67, 3, 54, 126},  // 124.62 rounds to 125, frames of 41.67 round to 42
      {129, 1392, 1, 12, 1, 12},  // frames of one pixel
      {20, 37, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SIZE size = ScaledBitmapSize(c.width, c.height, c.percent, c.frames);
    EXPECT_EQ(size.cx, c.expectedWidth) << c.width << " at " << c.percent;
    EXPECT_EQ(size.cy, c.expectedHeight) << c.height << " at " << c.percent;
  }
}

class Scaling : public media_test::ModuleFixture {};

TEST_F(Scaling, KeepsTheFormatAndCopiesAtFullSize) {
  HBITMAP colour = LoadSpriteImage("BUBBLE2_IMAGE", 1, scene);
  HBITMAP mono = LoadSpriteMask("BUBBLE2_MASK", 1, scene);
  for (HBITMAP bitmap : {colour, mono}) {
    HBITMAP copy = ScaleBitmap(bitmap, 100, 1);
    HBITMAP half = ScaleBitmap(bitmap, 50, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bitmap);
    EXPECT_EQ(SizeOf(copy).cx, 22);
    EXPECT_EQ(SizeOf(half).cx, 11);
    EXPECT_EQ(media_test::BitsPerPixel(copy), media_test::BitsPerPixel(bitmap));
    EXPECT_EQ(media_test::BitsPerPixel(half), media_test::BitsPerPixel(bitmap));
    std::vector<COLORREF> original, copied;
    media_test::ForEachPixel(bitmap, [&](int, int, COLORREF c) { original.push_back(c); });
    media_test::ForEachPixel(copy, [&](int, int, COLORREF c) { copied.push_back(c); });
    EXPECT_EQ(copied, original);
    DeleteObject(copy);
    DeleteObject(half);
  }
  DeleteObject(colour);
  DeleteObject(mono);
  EXPECT_EQ(ScaleBitmap(nullptr, 50, 1), nullptr);
}

TEST_F(Scaling, AOnePixelOpaqueLineSurvivesAShrink) {
  // A white mask with one black row and one black column.
  HBITMAP mask = CreateBitmap(40, 40, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, mask);
  // Right and bottom edges are exclusive, so these are row 17 and column 23 alone.
  RECT all{0, 0, 40, 40}, row{0, 17, 40, 18}, column{23, 0, 24, 40};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(dc, &column, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A bitmap can be selected into only one DC at a time, so it is released before ScaleBitmap gets
  // it.
  SelectObject(dc, old);
  DeleteDC(dc);

  HBITMAP small = ScaleBitmap(mask, 25, 1);
  ASSERT_EQ(SizeOf(small).cx, 10);
  std::vector<int> blackInRow(10), blackInColumn(10);
  media_test::ForEachPixel(small, [&](int x, int y, COLORREF c) {
    if (c == 0) ++blackInRow[y], ++blackInColumn[x];
  });
  // One row must be black in all 10 pixels, while the others have one black pixel where the column
  // crosses them. A count of 0 means the line was lost, 2 that it was doubled.
  EXPECT_EQ(std::count(blackInRow.begin(), blackInRow.end(), 10), 1) << "the black row";
  EXPECT_EQ(std::count(blackInColumn.begin(), blackInColumn.end(), 10), 1) << "the black column";
  DeleteObject(mask);
  DeleteObject(small);
}

// A colour bitmap drawn from rows of characters, one pixel each: '#' black, '+' the strips'
// light grey, 'o' orange, 't' teal, anything else white.
HBITMAP Drawn(const std::vector<std::string>& rows) {
  const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      SetPixel(dc, x, y,
               c == '#'   ? RGB(0, 0, 0)
               : c == '+' ? RGB(0xBD, 0xBD, 0xBD)
               : c == 'o' ? RGB(255, 136, 16)
               : c == 't' ? RGB(0, 168, 168)
                          : RGB(255, 255, 255));
    }
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

// The strips' exclamation mark as the lettering draws it: a stem, one light grey row, a dot.
// Shrunk to three quarters, as on a 640 x 480 screen, at every phase of the rows, it must still
// read as "!" and not as "l": a row without ink between the stem and the dot.
TEST_F(Scaling, LetteringKeepsTheDotOfAnExclamationMarkApart) {
  const std::vector<std::string> mark = {
      "..+#..", "..+#..", "..+#..", "..+#..", "..+#..", "..+#..", "..+#..", "...+..", "..##..", "..++..",
  };
  for (int phase = 0; phase < 4; ++phase) {
    std::vector<std::string> rows(static_cast<std::size_t>(phase) + 3, "......");
    rows.insert(rows.end(), mark.begin(), mark.end());
    rows.resize(24, "......");
    HBITMAP bitmap = Drawn(rows);
    HBITMAP small = ScaleBitmap(bitmap, 76, 1, Backing::Opaque);
    std::vector<int> inkInRow(static_cast<std::size_t>(SizeOf(small).cy));
    media_test::ForEachPixel(
        small, [&](int, int y, COLORREF c) { inkInRow[static_cast<std::size_t>(y)] += c == 0; });
    const auto first = std::find_if(inkInRow.begin(), inkInRow.end(), [](int n) { return n > 0; });
    const auto last = std::find_if(inkInRow.rbegin(), inkInRow.rend(), [](int n) { return n > 0; }).base();
    EXPECT_TRUE(first < last && std::find(first, last, 0) != last) << "phase " << phase;
    DeleteObject(bitmap);
    DeleteObject(small);
  }
}

// Teal stripes on orange shrink to teal and orange (an AND of the two is green), a black
// outline stays, and no colour appears that the picture does not have.
TEST_F(Scaling, ColourPicturesShrinkIntoTheirOwnColours) {
  std::vector<std::string> rows;
  for (int y = 0; y < 24; ++y) {
    std::string row;
    for (int x = 0; x < 24; ++x)
      row += x < 2 || y < 2 || x > 21 || y > 21 ? '#' : (x / 3) % 2 == 0 ? 'o' : 't';
    rows.push_back(row);
  }
  HBITMAP bitmap = Drawn(rows);
  for (WORD percent : {33, 50, 67, 76, 94}) {
    HBITMAP small = ScaleBitmap(bitmap, percent, 1, Backing::Opaque);
    std::map<COLORREF, int> seen;
    media_test::ForEachPixel(small, [&](int, int, COLORREF c) { ++seen[c]; });
    for (const auto& [colour, count] : seen)
      EXPECT_TRUE(colour == 0 || colour == RGB(255, 136, 16) || colour == RGB(0, 168, 168))
          << std::hex << colour << " at " << percent;
    EXPECT_GT(seen[RGB(255, 136, 16)], 0) << percent;
    EXPECT_GT(seen[RGB(0, 168, 168)], 0) << percent;
    EXPECT_GE(seen[0], 2 * SizeOf(small).cx - 2) << "the outline at " << percent;
    DeleteObject(small);
  }
  DeleteObject(bitmap);
}

// Image and mask go through the same scaling, so they keep one size and one
// frame layout; and as the mask is shrunk with AND and the image by averaging,
// the image stays black wherever the shrunk mask lets the background through, or
// drawing would tint the sea.
TEST_F(Scaling, ImageAndMaskMatchAtEveryPercentage) {
  struct Picture {
    const char* image;
    const char* mask;
    WORD frames;
    int width, height;
  } pictures[] = {
      {"BUBBLE1_IMAGE", "BUBBLE1_MASK", 1, 20, 37},
      {"FISH2L_IMAGE", "FISH2L_MASK", 3, 35, 117},
      {"FISH4R_IMAGE", "FISH4R_MASK", 3, 87, 81},
  };
  int objects = platform::GdiObjectCount();
  for (const Picture& picture : pictures) {
    for (int percent = 1; percent <= 800; ++percent) {
      settings.sizeScale = static_cast<WORD>(percent);
      HBITMAP image = LoadSpriteImage(picture.image, picture.frames, scene);
      HBITMAP mask = LoadSpriteMask(picture.mask, picture.frames, scene);
      SIZE expected = ScaledBitmapSize(picture.width, picture.height, settings.sizeScale, picture.frames);
      SIZE imageSize = SizeOf(image), maskSize = SizeOf(mask);
      ASSERT_EQ(imageSize.cx, maskSize.cx) << picture.image << " at " << percent;
      ASSERT_EQ(imageSize.cy, maskSize.cy) << picture.image << " at " << percent;
      if (expected.cx > 0 && expected.cy > 0) {
        ASSERT_EQ(imageSize.cx, expected.cx) << picture.image << " at " << percent;
        ASSERT_EQ(imageSize.cy, expected.cy) << picture.image << " at " << percent;
        ASSERT_EQ(imageSize.cy % picture.frames, 0);
      }
      std::vector<COLORREF> colours, opacity;
      if (percent < 100) {  // the reductions, where image and mask are shrunk differently
        media_test::ForEachPixel(image, [&](int, int, COLORREF c) { colours.push_back(c); });
        media_test::ForEachPixel(mask, [&](int, int, COLORREF c) { opacity.push_back(c); });
      }
      for (std::size_t i = 0; i < colours.size(); ++i)
        ASSERT_FALSE(opacity[i] != 0 && colours[i] != 0) << picture.image << " tinted at " << percent;
      DeleteObject(image);
      DeleteObject(mask);
    }
  }
  EXPECT_EQ(platform::GdiObjectCount(), objects);
}

TEST_F(Scaling, RealPicturesAtTheSizeScale) {
  struct Case {
    const char* name;
    WORD frames, percent;
    int width, height;
  } cases[] = {
      {"GRONDELL_IMAGE", 11, 50, 52, 770},
      {"GRONDELL_MASK", 11, 33, 34, 506},
      {"GRONDELR_IMAGE", 11, 200, 208, 3080},
      {"BOTTOM_IMAGE", 1, 50, 153, 65},
  };
  for (const Case& c : cases) {
    settings.sizeScale = c.percent;
    bool isMask = std::string(c.name).ends_with("_MASK");
    HBITMAP bitmap =
        isMask ? LoadSpriteMask(c.name, c.frames, scene) : LoadSpriteImage(c.name, c.frames, scene);
    EXPECT_EQ(SizeOf(bitmap).cx, c.width) << c.name << " at " << c.percent;
    EXPECT_EQ(SizeOf(bitmap).cy, c.height) << c.name << " at " << c.percent;
    DeleteObject(bitmap);
  }
}

}  // namespace
