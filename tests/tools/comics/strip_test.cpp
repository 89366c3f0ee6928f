#include "tools/comics/strip.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/gif_reader.h"
#include "tools/comics/gag.h"

namespace {

class ComicStrip : public ::testing::TestWithParam<int> {};

// What the saver's decoder relies on: the exact GIF87a layout, the four greys in order,
// minimum code size 2, one image, no extensions, not interlaced.
TEST_P(ComicStrip, FileDecodesToThePictureDrawn) {
  const auto drawn = comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT);
  ASSERT_EQ(drawn.size(), std::size_t{370} * 470);
  const auto file = comics::StripFile(drawn);
  ASSERT_GT(file.size(), 40u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
  EXPECT_EQ(file[10], 0x91) << "global table of four entries";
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

// Every balloon in the order spoken, inside its panel, clear of every head and of the others.
TEST_P(ComicStrip, BalloonsReadInOrderClearOfHeadsAndEachOther) {
  const auto layouts = comics::LayOutStrip(GetParam(), MARBECK_COMIC_FONT);
  const auto& gag = comics::Gags()[static_cast<std::size_t>(GetParam() - 1)];
  ASSERT_EQ(layouts.size(), gag.panels.size());
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    EXPECT_EQ(layouts[i].heads.size(), gag.panels[i].actors.size());
    EXPECT_EQ(layouts[i].balloons.size(), gag.panels[i].balloons.size());
    for (const std::string& fault : comics::LayoutFaults(layouts[i]))
      ADD_FAILURE() << gag.title << ", panel " << i + 1 << ": " << fault;
  }
}

TEST_P(ComicStrip, IsTheSameEveryRun) {
  EXPECT_EQ(comics::StripFile(comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT)),
            comics::StripFile(comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT)));
}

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
  EXPECT_EQ(titles.size(), gags.size());
}

TEST(StripLayout, FindsBalloonsOutOfOrderOrInTheWay) {
  using comics::Rect;
  const Rect panel{0, 0, 300, 120};
  const Rect head{200, 60, 240, 100};
  struct Case {
    const char* what;
    std::vector<Rect> balloons;
    const char* fault;  // a part of the one fault expected, or null for none
  };
  const Case cases[] = {
      {"a row read left to right", {{10, 10, 90, 40}, {120, 12, 190, 40}}, nullptr},
      {"the next row starting further left", {{150, 10, 290, 40}, {10, 50, 100, 80}}, nullptr},
      {"a reply left of the line it answers", {{150, 10, 290, 40}, {10, 14, 100, 44}}, "read before"},
      {"a reply higher up", {{10, 40, 90, 70}, {120, 10, 190, 38}}, "read before"},
      {"balloons closer than their gap", {{10, 10, 90, 40}, {92, 10, 190, 40}}, "touches balloon 1"},
      {"a balloon over a head", {{180, 50, 230, 70}}, "covers the head of actor 1"},
      {"a balloon out of the panel", {{-5, 10, 60, 40}}, "sticks out"},
  };
  for (const Case& c : cases) {
    const auto faults = comics::LayoutFaults({panel, {head}, c.balloons});
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults[0]);
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << c.what;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
  }
}

TEST(ComicStrips, RefuseWhatTheyCannotDraw) {
  EXPECT_TRUE(comics::RenderStrip(0, MARBECK_COMIC_FONT).empty());
  EXPECT_TRUE(comics::RenderStrip(26, MARBECK_COMIC_FONT).empty());
  EXPECT_TRUE(comics::RenderStrip(1, "/nonexistent/font.otf").empty());
  EXPECT_TRUE(comics::LayOutStrip(26, MARBECK_COMIC_FONT).empty());
}

}  // namespace
