/*
 * Drives a bubble through the fixture's Start and StepAfter and reads its public fields to check
 * how it enters, waits, rises and enters again. What an entry draws is random, so the tests either
 * repeat the entry and check ranges, or let Entered find the wanted picture and then set speed,
 * delay or position by hand. NarrowStage repeats the entry on a stage too small for the usual side
 * margins.
 */
#include "cast/bubble.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/cast_fixture.h"

namespace {

using cast_test::Start;
using cast_test::StepAfter;

class Bubbles : public cast_test::CastFixture {
 protected:
  // A bubble that has just entered with the given picture, moving at its first step.
  BubbleSprite& Entered(std::int16_t kind) {
    BubbleSprite& bubble = Add<BubbleSprite>();
    Start(bubble);
    while (bubble.bubbleKind != kind) bubble.Enter();
    bubble.entryDelay = 0;
    return bubble;
  }
};

TEST_F(Bubbles, EntersBelowTheStageBetweenTwoWidthsFromEitherSide) {
  BubbleSprite& bubble = Add<BubbleSprite>();
  std::set<std::int16_t> kinds;
  for (int i = 0; i < 100; ++i) {
    Start(bubble);
    kinds.insert(bubble.bubbleKind);
    EXPECT_EQ(bubble.width, bubble.bubbleKind == 0 ? 20 : 22);
    EXPECT_EQ(bubble.height, bubble.bubbleKind == 0 ? 37 : 22);
    EXPECT_EQ(bubble.y, 480);
    EXPECT_GE(bubble.x, 2 * bubble.width);
    // The last place is exclusive: the 20-wide picture gets 40 to 599, the 22-wide one 44 to 595.
    EXPECT_LT(bubble.x, 2 * bubble.width + 640 - 4 * bubble.width);
    EXPECT_GE(bubble.riseSpeed, 2);
    EXPECT_LE(bubble.riseSpeed, 5);
    EXPECT_GE(bubble.entryDelay, 0);
    EXPECT_LT(bubble.entryDelay, 60);
    EXPECT_EQ(bubble.showCount, 1);
  }
  EXPECT_EQ(kinds.size(), 2u);
}

TEST_F(Bubbles, RisesItsSpeedOrOneMoreAndHalfAtFiftyPercent) {
  struct Case {
    WORD scale;
    std::set<int> rises;
    std::set<int> drifts;
  };
  // At 50 % a rise of 2 becomes 1, and one of 3 becomes 1.5, which rounds toward zero to 1 as
  // well, so only one rise is left.
  const Case cases[] = {{100, {2, 3}, {-1, 0, 1}}, {50, {1}, {0}}};  // 50 % of 1 rounds to 0
  for (const auto& [scale, rises, drifts] : cases) {
    settings.speedScale = scale;
    BubbleSprite& bubble = Entered(0);
    bubble.riseSpeed = 2;
    std::set<int> seen;
    std::set<int> drifted;
    for (int i = 0; i < 100; ++i) {
      const int y = bubble.y;
      const int x = bubble.x;
      StepAfter(bubble);
      seen.insert(y - bubble.y);
      drifted.insert(bubble.x - x);
    }
    EXPECT_EQ(seen, rises) << scale << "%";
    EXPECT_EQ(drifted, drifts) << scale << "%";
  }
}

TEST_F(Bubbles, WaitsItsDelayThenMovesAtOnce) {
  BubbleSprite& bubble = Entered(1);
  bubble.entryDelay = 3;
  for (int i = 0; i < 3; ++i) {
    StepAfter(bubble);
    EXPECT_EQ(bubble.y, 480);
  }
  StepAfter(bubble);
  EXPECT_LT(bubble.y, 480);
}

TEST_F(Bubbles, EntersAgainOnlyWhenWhollyAboveTheTop) {
  settings.speedScale = 50;  // one pixel per step
  for (std::int16_t kind : {0, 1}) {
    BubbleSprite& bubble = Entered(kind);
    bubble.riseSpeed = 2;
    // One pixel short of the limit: the first step brings the bottom edge to 0, which still counts
    // as on the stage, and the second would pass it.
    bubble.y = static_cast<std::int16_t>(-bubble.height + 1);
    StepAfter(bubble);
    EXPECT_EQ(bubble.y, -bubble.height) << "bottom edge on the top edge: still there";
    EXPECT_EQ(bubble.bounds.top, -bubble.height);
    StepAfter(bubble);
    EXPECT_EQ(bubble.y, 480) << "picture " << kind << " entered again";
  }
}

class NarrowStage : public cast_test::CastFixture {
 protected:
  NarrowStage() : CastFixture(80, 300) {}
};

TEST_F(NarrowStage, ABubbleRisesInTheMiddleWhenTheMarginsLeaveNoRoom) {
  // 80 pixels leave no room between margins of two widths for either picture (20 or 22 wide).
  BubbleSprite& bubble = Add<BubbleSprite>();
  for (int i = 0; i < 20; ++i) {
    Start(bubble);
    // The 20-wide picture lands at 30, its margins taking exactly 4 * 20 = 80; the 22-wide one
    // lands at 29, where margins of 88 would make the random range negative.
    EXPECT_EQ(bubble.x, (80 - bubble.width) / 2);
  }
}

}  // namespace
