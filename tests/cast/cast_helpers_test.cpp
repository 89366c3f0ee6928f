/*
 * Pins down the arithmetic and caching that the swimmers share: percent scaling, distances, step
 * timing on a wrapping clock, entry and exit at the sides, wander, advance, the ping-pong of
 * frames and the picture strips. The pure functions are checked with tables of edge values, and
 * those that draw random numbers with many repetitions and bounds on the result. The PingPong and
 * StripCache tests need a stage, since their sprites load bitmaps and the kinds' strips live in
 * its scene.
 */
#include "cast/cast_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "tests/support/cast_fixture.h"

namespace {

// Constructed before anything of the program, like the module's stage and the kinds' pictures
// in its scene.
ImageStrip earlyStrip;

TEST(ScaleByPercent, RoundsToNearestWithHalvesTowardZero) {
  struct Case {
    std::uint16_t percent;
    std::int16_t value;
    std::int16_t expected;
  };
  // Halves go toward zero on both sides: 150 % of -3 is -4.5 and gives -4, while 1 % of 51 is 0.51
  // and gives 1. The large rows need a product wider than 16 bits: 200 * 16383 is 3276600 before
  // the division by 100.
  const Case cases[] = {
      {50, 3, 1},
      {50, -3, -1},
      {50, 5, 2},
      {50, 2, 1},
      {150, 3, 4},
      {150, 1, 1},
      {150, 2, 3},
      {200, 0, 0},
      {150, -3, -4},
      {0, 7, 0},
      {1, 50, 0},
      {1, 51, 1},
      {200, 32767 / 2, 32766},
      {300, 1, 3},
      {65535, 1, 655},
      {50, -32768, -16384},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleByPercent(c.percent, c.value), c.expected) << c.percent << "% of " << c.value;
  }
  // The counter is an int because a 16-bit one could not pass 32767 to end the loop.
  for (int v = -32768; v <= 32767; v += 97) {
    EXPECT_EQ(ScaleByPercent(100, static_cast<std::int16_t>(v)), v);
  }
  EXPECT_EQ(ScaleByPercent(100, -32768), -32768);
  // The stride of 97 stops at 32707, so the upper end needs a check of its own.
  EXPECT_EQ(ScaleByPercent(100, 32767), 32767);
}

TEST(PointDistance, RoundsToNearest) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(PointDistance(10, 10, 10, 10), 0);
  EXPECT_EQ(PointDistance(3, 4, 0, 0), 5);
  EXPECT_EQ(PointDistance(-5, 0, 5, 0), 10);
  EXPECT_EQ(PointDistance(0, 0, 1, 1), 1);  // 1.414
  EXPECT_EQ(PointDistance(0, 0, 2, 3), 4);  // 3.606
}

TEST(StepGate, StepsOnceTheIntervalLessTenHasPassed) {
  struct Case {
    WORD speed;
    DWORD lastStep;
    DWORD now;
    bool due;
  };
  // A speed of 50 is due 40 ms after the last step: 1039 is too early, 1040 is not. Speeds below
  // 10 must not wrap when 10 is taken off in unsigned arithmetic, or the wait would last for
  // weeks. In the wrap rows 0xFFFFFFF0 to 0x17 is 39 ms and to 0x18 is 40.
  const Case cases[] = {
      {50, 1000, 1039, false},
      {50, 1000, 1040, true},
      {50, 1000, 5000, true},
      {10, 1000, 1000, true},
      {5, 1000, 1000, true},  // below 10 ms: every tick
      {0, 0, 0, true},        // the clock's first millisecond, just after a reset
      {5, 0, 3, true},
      // Across the clock's wrap after 49.7 days.
      {50, 0xFFFFFFF0u, 0xFFFFFFFFu, false},
      {50, 0xFFFFFFF0u, 0x00000017u, false},
      {50, 0xFFFFFFF0u, 0x00000018u, true},
      {5, 0xFFFFFFFFu, 0x00000000u, true},
  };
  Sprite sprite;
  for (const Case& c : cases) {
    sprite.Scene().settings.speed = c.speed;
    cast_test::SetClock(c.now);
    DWORD lastStep = c.lastStep;
    EXPECT_EQ(IsStepDue(sprite, lastStep), c.due) << c.speed << " ms, " << c.lastStep << " -> " << c.now;
    // A due step stores the present time; one that is not due must leave the old time alone, or
    // frequent ticks would push the step off for ever.
    EXPECT_EQ(lastStep, c.due ? c.now : c.lastStep);
  }
}

TEST(ClockReached, ComparesAcrossTheWrap) {
  EXPECT_TRUE(ClockReached(100, 100));
  EXPECT_TRUE(ClockReached(101, 100));
  EXPECT_FALSE(ClockReached(99, 100));
  // Comparing the raw values would get both wrap cases wrong: 0x10 - 0xFFFFFFF0 is 0x20 in 32
  // bits, so the time passed 32 ms ago, and the other way round 32 ms are still to go.
  EXPECT_FALSE(ClockReached(0xFFFFFFF0u, 0x10u));  // due just after the wrap
  EXPECT_TRUE(ClockReached(0x10u, 0xFFFFFFF0u));
}

TEST(SideEntry, PlacesJustBeyondTheEntrySide) {
  const RECT stage{0, 0, 640, 480};
  // The two sides are not mirror images: from the right the sprite starts a whole width beyond the
  // edge, 640 + 104, while from the left its right edge touches 0.
  EXPECT_EQ(EntryX(stage, kHeadingLeft, 104), 744);
  EXPECT_EQ(EntryX(stage, kHeadingRight, 104), -104);
  EXPECT_EQ(HeadingLetter(kHeadingLeft), 'L');
  EXPECT_EQ(HeadingLetter(kHeadingRight), 'R');
  for (int i = 0; i < 200; ++i) {
    const std::int16_t y = EntryY(stage, 140);
    EXPECT_GE(y, 0);
    EXPECT_LT(y, 480 - 140);
  }
}

TEST(SideEntry, ASpriteAsTallAsTheStageStartsAtTheTop) {
  // No valid random range exists: there is nothing to take a remainder by.
  for (std::int16_t height : {480, 481, 2000}) {
    EXPECT_EQ(EntryY(RECT{0, 0, 640, 480}, height), 0) << height;
  }
  EXPECT_EQ(EntryY(RECT{0, 0, 640, 481}, 480), 0);  // one place only
}

TEST(Leaving, OnlyWhollyPastTheFarEdge) {
  const RECT stage{0, 0, 640, 480};
  struct Case {
    std::int16_t heading;
    std::int16_t x;
    bool left;
  };
  // Touching the edge from outside is not yet gone. The entry places, -104 heading right and 744
  // heading left, must give false too, or a sprite would count as gone the moment it entered.
  const Case cases[] = {
      {kHeadingRight, 640, false}, {kHeadingRight, 641, true}, {kHeadingRight, -104, false},
      {kHeadingLeft, -104, false}, {kHeadingLeft, -105, true}, {kHeadingLeft, 744, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasLeft(stage, c.heading, c.x, 104), c.left) << c.heading << " at " << c.x;
  }
}

TEST(Wander, StaysWithinAmplitudeAndIsClampedInside) {
  const RECT stage{0, 0, 640, 480};
  const Sprite sprite;
  // Slots for -3 to 3. An amplitude of 3 draws -2 to 2, so slots 1 to 5 fill up, and the ASSERTs
  // end the test before an index could leave the vector.
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 2000; ++i) {
    const int dy = Wander(sprite, 200, 3, 50, stage) - 200;
    ASSERT_GE(dy, -2);
    ASSERT_LE(dy, 2);
    ++seen[static_cast<std::size_t>(dy + 3)];
  }
  for (int dy = -2; dy <= 2; ++dy) EXPECT_GT(seen[static_cast<std::size_t>(dy + 3)], 0) << dy;
  EXPECT_EQ(Wander(sprite, 200, 1, 50, stage), 200);
  // Past an edge: one pixel inside it, whatever the wander drew.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Wander(sprite, -3, 2, 50, stage), 1);
    // The lowest place is 480 - 50 = 430. From 433 the wander draws 431 to 435, past the edge in
    // every case, so the result is 429.
    EXPECT_EQ(Wander(sprite, 433, 3, 50, stage), 480 - 50 - 1);
  }
  EXPECT_EQ(Wander(sprite, 430, 1, 50, stage), 430);  // bottom edge exactly on the stage's
}

TEST(Advance, IntegerKindsSwimTheirSpeedAndSometimesOneMore) {
  Sprite sprite;
  int extra = 0;
  for (int i = 0; i < 1000; ++i) {
    const int right = AdvanceX(sprite, 100, 3, kHeadingRight) - 100;
    const int left = AdvanceX(sprite, 100, 3, kHeadingLeft) - 100;
    ASSERT_TRUE(right == 3 || right == 4) << right;
    ASSERT_TRUE(left == -3 || left == -4) << left;
    // Each pass makes two draws, 2000 in all; at one in twenty about 100 carry the extra pixel,
    // and the bounds below leave wide room on both sides.
    extra += (right == 4) + (left == -4);
  }
  EXPECT_GT(extra, 40);  // about one step in twenty
  EXPECT_LT(extra, 200);
  sprite.Scene().settings.speedScale = 50;
  EXPECT_EQ(AdvanceX(sprite, 100, 0, kHeadingRight), 100);  // 50 % of 0 or 1
}

TEST(Advance, StrokeKindsTruncateBeforeScaling) {
  struct Case {
    WORD scale;
    float speed;
    std::int16_t moved;
  };
  // 2.9 at 150 % moves 3, because it is cut to 2 first; scaling first would give 4.35 and move 4.
  // Negative speeds are cut toward zero as well, so -0.1 does not move.
  const Case cases[] = {{100, 2.9f, 2}, {150, 2.9f, 3}, {100, -2.9f, -2}, {150, -2.9f, -3},
                        {50, 12.1f, 6}, {100, 0.3f, 0}, {100, -0.1f, 0}};
  Sprite sprite;
  for (const Case& c : cases) {
    sprite.Scene().settings.speedScale = c.scale;
    EXPECT_EQ(AdvanceX(sprite, 100, c.speed) - 100, c.moved) << c.speed << " at " << c.scale << "%";
  }
}

class PingPong : public cast_test::CastFixture {};

TEST_F(PingPong, SequencesByFrameCount) {
  struct Case {
    const char* stem;
    std::int16_t frames;
    std::vector<std::int16_t> sequence;  // after each advance from a restart
  };
  const Case cases[] = {
      {"bubble1", 1, {0, 0, 0, 0}},
      {"hunterl", 2, {1, 0, 1, 0, 1}},
      {"pimsyl", 3, {1, 2, 1, 0, 1, 2, 1, 0}},
      {"grondell", 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8}},
  };
  for (const Case& c : cases) {
    ImageStrip strip;
    Sprite& sprite = Add<Sprite>();
    EnsureStripNamed(sprite, strip, c.stem, c.frames);
    ASSERT_TRUE(strip.Loaded()) << c.stem;
    sprite.UseStrip(&strip);
    std::int16_t forward = 0;
    // The restart shows frame 0 without counting as an advance, so the first recorded frame is the
    // one after it.
    AdvancePingPong(sprite, forward, true);
    EXPECT_EQ(sprite.currentFrame, 0);
    std::vector<std::int16_t> seen;
    for (std::size_t i = 0; i < c.sequence.size(); ++i) {
      AdvancePingPong(sprite, forward, false);
      seen.push_back(sprite.currentFrame);
    }
    EXPECT_EQ(seen, c.sequence) << c.frames << " frames";
    // A restart from anywhere, either way; a single frame has no direction to set.
    forward = 0;
    AdvancePingPong(sprite, forward, true);
    EXPECT_EQ(sprite.currentFrame, 0);
    // With a single frame the restart leaves the 0 that was put there; with more it has to set the
    // direction to forward.
    EXPECT_EQ(forward, c.frames > 1 ? 1 : 0);
    // The sprite points at strip, which is destroyed at the end of this pass, so it has to leave
    // the stage first.
    stage.Remove(&sprite);
  }
}

class StripCache : public cast_test::CastFixture {};

TEST_F(StripCache, FillsOnceAndKeepsWhatIsLoaded) {
  const Sprite& sprite = Add<Sprite>();
  ImageStrip strip;
  EnsureStrip(sprite, strip, "SQUIDL_IMAGE", "SQUIDL_MASK", 3);
  ASSERT_TRUE(strip.Loaded());
  EXPECT_EQ(strip.frameCount, 3);
  EXPECT_EQ(strip.ownership, kHandedOver);
  EXPECT_NE(strip.mask, nullptr);
  EXPECT_EQ(strip.bitmapInfo.bmWidth, 93);
  // The three frames lie one above the other in a single bitmap, so its height is three times that
  // of a frame.
  EXPECT_EQ(strip.bitmapInfo.bmHeight, 3 * 55);
  const HBITMAP first = strip.image;
  // Asking again for a loaded strip must keep the same handle; sprites may already be drawing from
  // it.
  EnsureStrip(sprite, strip, "SQUIDL_IMAGE", "SQUIDL_MASK", 3);
  EXPECT_EQ(strip.image, first);

  ImageStrip missing;
  EnsureStrip(sprite, missing, "NOSUCH_IMAGE", "NOSUCH_MASK", 3);
  EXPECT_FALSE(missing.Loaded());
}

// These types are never defined. They serve only as template arguments that tell one kind's strips
// from another's.
struct OneKind;
struct OtherKind;

TEST_F(StripCache, AKindsPicturesAreSharedInTheSceneAndGoWithIt) {
  const Sprite& first = Add<Sprite>();
  const Sprite& second = Add<Sprite>();
  const Sprite unstaged;  // a scene of its own
  std::array<ImageStrip, 2>& strips = KindStrips<OneKind, 2>(first);
  const void* const others[] = {
      &KindStrips<OneKind, 2, 1>(first),  // the kind's other set
      &KindStrips<OtherKind, 2>(first),
      &KindStrips<OneKind, 2>(unstaged),
  };
  const void* const kindOfSecond = &KindStrips<OneKind, 2>(second);
  EXPECT_EQ(kindOfSecond, &strips);
  for (const void* other : others) EXPECT_NE(other, &strips);

  EnsureStripNamed(first, strips[0], "preyl", 3);
  ASSERT_TRUE(strips[0].Loaded());
  // A debug build stops at a dead handle, so the bitmaps are counted rather than asked after.
  const int loaded = platform::GdiObjectCount(platform::GdiKind::Bitmap);
  ASSERT_GT(loaded, 0);
  // Ends the scene that holds the strips, so the reference must not be used below this line.
  stage.Shutdown();
  EXPECT_LT(platform::GdiObjectCount(platform::GdiKind::Bitmap), loaded);
}

TEST_F(StripCache, ReleasesItsBitmapsBeforeTheGraphicsObjectsGoAtExit) {
  // The object table is built on first use, after the cache: it is destroyed before it. A
  // strip that is gone by then is not touched.
  EXPECT_EXIT(
      {
        const Sprite sprite;
        auto gone = std::make_unique<ImageStrip>();
        EnsureStripNamed(sprite, *gone, "squidl", 3);
        gone.reset();
        EnsureStripNamed(sprite, earlyStrip, "squidr", 3);
        if (earlyStrip.Loaded()) std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
