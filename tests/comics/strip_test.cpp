/*
 * Draws each numbered strip, encodes it as a GIF and checks the result twice: a few header bytes
 * at fixed offsets, then the whole file through giflib, whose decoded pixels must equal the
 * picture that went in. The parameterised tests run once per strip number; the plain ones check
 * the gag list and the input that must give an empty picture.
 */
#include "tools/comics/strip.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/comics/gif_reader.h"
#include "tools/comics/gag.h"

namespace {

class ComicStrip : public ::testing::TestWithParam<int> {};

// What the saver's decoder relies on: the exact GIF87a layout, the four greys in order,
// minimum code size 2, one image, no extensions, not interlaced.
TEST_P(ComicStrip, FileDecodesToThePictureDrawn) {
  const auto drawn = comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT);
  ASSERT_EQ(drawn.size(), std::size_t{370} * 470);
  const auto file = comics::StripFile(drawn);
  // Has to stop the test when it fails, since the offsets read below go up to 35.
  ASSERT_GT(file.size(), 40u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
  // In bits 1 001 0 001: a global table is present, and its size field of 1 means 2^(1+1) = 4
  // entries.
  EXPECT_EQ(file[10], 0x91) << "global table of four entries";
  // 6 signature bytes, 7 of screen descriptor and 4 * 3 of table put the image separator at 25.
  EXPECT_EQ(file[25], 0x2C) << "the image follows the table directly";
  EXPECT_EQ(file[34], 0) << "no local table, not interlaced";
  EXPECT_EQ(file[35], 2) << "minimum code size";
  EXPECT_EQ(file.back(), 0x3B);

  const DecodedGif gif = DecodeWithGiflib(file);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 370);
  EXPECT_EQ(gif.height, 470);
  ASSERT_EQ(gif.colours.size(), 4u);
  const int greys[4] = {0xFF, 0xBD, 0x52, 0x00};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gif.colours[i].Red, greys[i]);
    EXPECT_EQ(gif.colours[i].Green, greys[i]);
    EXPECT_EQ(gif.colours[i].Blue, greys[i]);
  }
  ASSERT_EQ(gif.images.size(), 1u);
  EXPECT_EQ(gif.images[0].width, 370);
  EXPECT_EQ(gif.images[0].height, 470);
  EXPECT_FALSE(gif.images[0].interlaced);
  EXPECT_FALSE(gif.images[0].localColours);
  EXPECT_EQ(gif.images[0].delay, -1);
  EXPECT_EQ(gif.images[0].pixels, drawn);
}

TEST_P(ComicStrip, IsTheSameEveryRun) {
  EXPECT_EQ(comics::StripFile(comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT)),
            comics::StripFile(comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT)));
}

// Range leaves out its end, so the + 1 brings in the last strip.
INSTANTIATE_TEST_SUITE_P(All, ComicStrip, ::testing::Range(1, comics::kStripCount + 1));

TEST(ComicStrips, AreTwentyFiveDifferentGagsOfTwoToFourPanels) {
  const auto& gags = comics::Gags();
  ASSERT_EQ(gags.size(), std::size_t{comics::kStripCount});
  std::set<std::string> titles;
  for (const auto& g : gags) {
    EXPECT_GE(g.panels.size(), 2u) << g.title;
    EXPECT_LE(g.panels.size(), 4u) << g.title;
    titles.insert(g.title);
  }
  // The set drops repeats, so a title used twice would make it smaller than the list.
  EXPECT_EQ(titles.size(), gags.size());
}

TEST(ComicStrips, RefuseWhatTheyCannotDraw) {
  EXPECT_TRUE(comics::RenderStrip(0, MARBECK_COMIC_FONT).empty());
  EXPECT_TRUE(comics::RenderStrip(26, MARBECK_COMIC_FONT).empty());
  EXPECT_TRUE(comics::RenderStrip(1, "/nonexistent/font.otf").empty());
}

}  // namespace
