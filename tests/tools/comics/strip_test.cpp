/*
 * Checks the comic strips from the gag list to the finished file. Each strip is rendered, encoded
 * and decoded again with giflib, and the result compared with the pixels drawn; its layout is
 * checked separately through LayoutFaults. That checker is itself tried on small hand-made panels,
 * so that a strip without faults means something. MARBECK_COMIC_FONT has to be defined by the
 * build as the path of the font.
 */
#include "tools/comics/strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/gif_reader.h"
#include "tools/comics/gag.h"

namespace {

// The parameter is the strip's number, counted from 1, while the gag list is indexed from 0.
class ComicStrip : public ::testing::TestWithParam<int> {};

// What the saver's decoder relies on: the exact GIF87a layout, the four greys in order,
// minimum code size 2, one image, no extensions, not interlaced.
TEST_P(ComicStrip, FileDecodesToThePictureDrawn) {
  const auto drawn = comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT);
  // A refused render is empty and stops here, before anything is encoded.
  ASSERT_EQ(drawn.size(), std::size_t{370} * 470);
  const auto file = comics::StripFile(drawn);
  // Covers the fixed offsets read below, the highest of which is 35.
  ASSERT_GT(file.size(), 40u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
  // Bit 7 announces a global table, and the low three bits, 001, give its size as 2^(1 + 1) = 4.
  EXPECT_EQ(file[10], 0x91) << "global table of four entries";
  // The signature and screen descriptor take 13 bytes and the table 4 x 3 = 12, so the image
  // separator is at 25.
  EXPECT_EQ(file[25], 0x2C) << "the image follows the table directly";
  // One separator byte and four 16-bit fields follow offset 25's start, which puts the image's
  // flag byte at 25 + 1 + 8 = 34 and the code size right behind it.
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

// Every balloon in the order spoken, inside its panel, clear of every figure and of the others,
// its tail ending at its speaker's outline.
TEST_P(ComicStrip, BalloonsReadInOrderClearOfTheCastAndEachOther) {
  const auto layouts = comics::LayOutStrip(GetParam(), MARBECK_COMIC_FONT);
  const auto& gag = comics::Gags()[static_cast<std::size_t>(GetParam() - 1)];
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(layouts.size(), gag.panels.size());
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    EXPECT_EQ(layouts[i].heads.size(), gag.panels[i].actors.size());
    EXPECT_EQ(layouts[i].balloons.size(), gag.panels[i].balloons.size());
    EXPECT_EQ(layouts[i].actors.size(), gag.panels[i].actors.size());
    EXPECT_EQ(layouts[i].props.size(), gag.panels[i].props.size());
    // Tails run parallel to the balloons: tail k has to name the speaker of balloon k.
    for (std::size_t k = 0; k < gag.panels[i].balloons.size(); ++k)
      EXPECT_EQ(layouts[i].tails[k].speaker, gag.panels[i].balloons[k].speaker)
          << gag.title << ", panel " << i + 1;
    for (const std::string& fault : comics::LayoutFaults(layouts[i]))
      ADD_FAILURE() << gag.title << ", panel " << i + 1 << ": " << fault;
  }
}

// Both sides are rendered and encoded from scratch, so a value that varies between calls in either
// step shows up as differing bytes.
TEST_P(ComicStrip, IsTheSameEveryRun) {
  EXPECT_EQ(comics::StripFile(comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT)),
            comics::StripFile(comics::RenderStrip(GetParam(), MARBECK_COMIC_FONT)));
}

// Range leaves out its end, hence the + 1 to reach the last strip.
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
  // The set drops repeats, so a title used twice makes it smaller than the list.
  EXPECT_EQ(titles.size(), gags.size());
}

// A figure covering the rectangle [x0, x1) x [y0, y1) of a 300 x 120 panel.
comics::Figure Block(int x0, int y0, int x1, int y1) {
  // One byte per pixel, row after row, so (x, y) is at y * 300 + x. The rectangle must lie inside
  // the panel, as nothing clips it.
  comics::Figure f{0, 0, 300, 120, std::vector<std::uint8_t>(300 * 120, 0)};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) f.covered[static_cast<std::size_t>(y) * 300 + x] = 1;
  return f;
}

// All cases share one panel, head, body and prop and vary only balloons and tails, so an expected
// fault can be traced to the coordinates given.
TEST(StripLayout, FindsBalloonsOutOfOrderOrInTheWay) {
  using comics::Rect;
  using comics::Tail;
  const Rect panel{0, 0, 300, 120};
  // The head leaves x 180 to 200 of the body uncovered; the balloon ending at x 199 uses that
  // strip to hit the body alone.
  const Rect head{200, 60, 240, 100};
  // The speaker's body runs from its head down to the left; a prop stands in the middle.
  const std::vector<comics::Figure> actors = {Block(180, 60, 250, 110)};
  // The balloon from x 100 to 131 overlaps this prop by the single column 130.
  const std::vector<comics::Figure> props = {Block(130, 40, 150, 110)};
  // Fills the slot of a balloon whose tail is not under test; the first case shows that it raises
  // no fault.
  const Tail none{};
  // From under a balloon at the top right down to the speaker's outline at y 60.
  const Tail toOutline{0, {215, 40}, {215, 58}, {1, 0}, 6};
  struct Case {
    const char* what;
    std::vector<Rect> balloons;
    std::vector<Tail> tails;
    const char* fault;  // a part of a fault expected, or null for none
  };
  // The tail cases bracket the outline at y 60: a tip at 58 passes, one at 50 stops short and one
  // at 80 is inside the body. For reading order, balloons that share rows go left to right, and
  // one that starts below the last, y 50 after 30, may begin further left.
  const Case cases[] = {
      {"a row read left to right", {{10, 10, 90, 40}, {160, 12, 290, 40}}, {none, toOutline}, nullptr},
      {"the next row starting further left", {{150, 10, 290, 30}, {10, 50, 100, 80}}, {}, nullptr},
      {"a reply left of the line it answers", {{160, 10, 290, 30}, {10, 14, 100, 44}}, {}, "read before"},
      {"a reply higher up", {{10, 40, 90, 70}, {160, 10, 190, 38}}, {}, "read before"},
      {"balloons closer than their gap", {{10, 10, 90, 40}, {92, 10, 120, 40}}, {}, "touches balloon 1"},
      {"a balloon over a head", {{230, 50, 280, 70}}, {}, "covers the head of actor 1"},
      {"a balloon out of the panel", {{-5, 10, 60, 40}}, {}, "sticks out"},
      {"a balloon over a body, clear of the head", {{160, 95, 199, 115}}, {}, "covers actor 1"},
      {"a balloon over a prop", {{100, 60, 131, 80}}, {}, "covers prop 1"},
      {"a balloon an outline's width from a body", {{150, 85, 179, 105}}, {}, "covers actor 1"},
      {"a tail into the speaker's eye",
       {{160, 12, 290, 40}},
       {{0, {215, 40}, {215, 80}, {1, 0}, 6}},
       "runs over actor 1"},
      {"a tail short of its speaker",
       {{160, 12, 290, 40}},
       {{0, {215, 40}, {215, 50}, {1, 0}, 6}},
       "stops short"},
      {"a tail across a prop",
       {{10, 10, 120, 40}},
       {{0, {100, 40}, {182, 70}, {1, 0}, 6}},
       "runs over prop 1"},
  };
  for (const Case& c : cases) {
    comics::PanelLayout layout{panel, {head}, actors, props, c.balloons, c.tails};
    const auto faults = comics::LayoutFaults(layout);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults[0]);
      continue;
    }
    // A match anywhere in the list is enough, since one misplaced balloon may break several rules
    // at once.
    const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
      return f.find(c.fault) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.what << ": " << (faults.empty() ? "no fault" : faults[0]);
  }
}

// A refusal is an empty result. 0 lies just below the first strip and 26 is past the last; strip 1
// with a font path that does not exist shows that a valid number alone is not enough.
TEST(ComicStrips, RefuseWhatTheyCannotDraw) {
  EXPECT_TRUE(comics::RenderStrip(0, MARBECK_COMIC_FONT).empty());
  EXPECT_TRUE(comics::RenderStrip(26, MARBECK_COMIC_FONT).empty());
  EXPECT_TRUE(comics::RenderStrip(1, "/nonexistent/font.otf").empty());
  EXPECT_TRUE(comics::LayOutStrip(26, MARBECK_COMIC_FONT).empty());
}

}  // namespace
