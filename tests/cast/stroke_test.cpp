/*
 * Checks the two kinds that swim by strokes, Grondel and Drubble. The frame showing when a step
 * begins decides whether that step kicks, adding speed, or glides, losing 0.5 down to the kind's
 * floor; the speed is then truncated, scaled and used to move. Templates put both kinds through
 * the same measurements, and the remaining tests set frame, speed or position by hand to isolate
 * one rule. A sprite has to be started before it is stepped, and values set by hand must come
 * after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "cast/drubble.h"
#include "cast/grondel.h"
#include "platform/crt.h"
#include "tests/support/cast_fixture.h"

namespace {

using cast_test::Start;
using cast_test::StepAfter;

class Stroke : public cast_test::CastFixture {
 protected:
  // The frames shown after each of the first `steps` steps.
  template <class Kind>
  std::vector<std::int16_t> Frames(int steps) {
    Kind& sprite = Add<Kind>();
    Start(sprite);
    std::vector<std::int16_t> frames;
    for (int i = 0; i < steps; ++i) {
      StepAfter(sprite);
      frames.push_back(sprite.currentFrame);
    }
    return frames;
  }

  // |swimSpeed| after the first step of many entries.
  template <class Kind>
  std::set<float> FirstSpeeds() {
    // One sprite is started again and again, which restores the entry speed before each measured
    // step. With the stronger kick coming one time in eight, 200 entries should show it about 25
    // times.
    Kind& sprite = Add<Kind>();
    std::set<float> speeds;
    for (int i = 0; i < 200; ++i) {
      Start(sprite);
      StepAfter(sprite);
      speeds.insert(std::fabs(sprite.swimSpeed));
    }
    return speeds;
  }

  // The lowest |swimSpeed| over many steps, kept on the stage.
  template <class Kind>
  float SlowestSpeed() {
    Kind& sprite = Add<Kind>();
    Start(sprite);
    float slowest = 100;
    for (int i = 0; i < 3000; ++i) {
      // Put back before each step so that the sprite never leaves. A new entry would reset the
      // speed to 1.0, below Grondel's floor of 2.0, and falsify the minimum.
      sprite.x = 300;
      StepAfter(sprite);
      slowest = std::min(slowest, std::fabs(sprite.swimSpeed));
      EXPECT_EQ(sprite.swimSpeed < 0, sprite.heading == 0);
    }
    return slowest;
  }
};

TEST_F(Stroke, OneStrokeLastsSeventeenSteps) {
  // After an entry frame 0 shows for two steps in both kinds.
  const std::vector<std::int16_t> grondel = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 0,
                                             0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 0};
  // Both strokes add up to 17 steps: Grondel shows frames 0 to 5 twice and 6 to 10 once, 12 + 5;
  // Drubble shows 0 to 6 once and 7 to 11 twice, 7 + 10. The lists begin with a single 0 because
  // the entry's own picture is not recorded.
  const std::vector<std::int16_t> drubble = {0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11,
                                             0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11};
  EXPECT_EQ(Frames<GrondelSprite>(34), grondel);
  EXPECT_EQ(Frames<DrubbleSprite>(34), drubble);
}

TEST_F(Stroke, FirstStepReplacesTheEntrySpeed) {
  // Grondel glides first: 1.0 less 0.5, raised to its floor. Drubble kicks: 1.0 + 0.5, + 1.0
  // one time in eight.
  EXPECT_EQ(FirstSpeeds<GrondelSprite>(), std::set<float>({2.0f}));
  EXPECT_EQ(FirstSpeeds<DrubbleSprite>(), std::set<float>({1.5f, 2.5f}));
}

TEST_F(Stroke, SpeedNeverFallsBelowTheFloor) {
  // Equality also shows that the floor is reached, not merely respected; 3000 steps are about 176
  // strokes.
  EXPECT_EQ(SlowestSpeed<GrondelSprite>(), 2.0f);
  EXPECT_EQ(SlowestSpeed<DrubbleSprite>(), 1.0f);
}

TEST_F(Stroke, KicksAndGlidesByTheFrameShownWhenTheStepBegins) {
  GrondelSprite& grondel = Add<GrondelSprite>();
  Start(grondel);
  grondel.SetFrame(5);  // the last glide frame, about to change
  // A count of 1 makes the frame change in this very step. Frame 5 still rules the speed, 4.0 -
  // 0.5 = 3.5, and frame 6 gives its kick only in the next step.
  grondel.frameCountdown = 1;
  grondel.swimSpeed = grondel.heading == 0 ? -4.0f : 4.0f;
  StepAfter(grondel);
  EXPECT_EQ(std::fabs(grondel.swimSpeed), 3.5f);
  EXPECT_EQ(grondel.currentFrame, 6);
  EXPECT_EQ(grondel.frameCountdown, 1);
  StepAfter(grondel);
  const float kicked = std::fabs(grondel.swimSpeed);
  EXPECT_TRUE(kicked == 3.5f + 0.8f || kicked == 3.5f + 1.8f) << kicked;
}

TEST_F(Stroke, TruncatesTheSpeedBeforeScaling) {
  // 3.4 on a glide frame swims at 2.9: 2 pixels at 100 %, 150 % of 2 at 150 %.
  for (auto [scale, moved] : {std::pair{100, 2}, std::pair{150, 3}, std::pair{50, 1}}) {
    settings.speedScale = static_cast<WORD>(scale);
    GrondelSprite& grondel = Add<GrondelSprite>();
    Start(grondel);
    grondel.x = 300;
    // After Start frame 0 is showing, a glide frame, so the step takes 0.5 off before it moves.
    grondel.swimSpeed = grondel.heading == 0 ? -3.4f : 3.4f;
    StepAfter(grondel);
    // The 150 % case tells the order apart: 2.9 truncated to 2 and then scaled gives 3, while
    // scaling first would give 4.35 and move 4.
    EXPECT_EQ(std::abs(grondel.x - 300), moved) << scale << "%";
    EXPECT_EQ(grondel.bounds.left, grondel.x);
  }
}

TEST_F(Stroke, EntersBeyondTheSideItSwimsFrom) {
  GrondelSprite& grondel = Add<GrondelSprite>();
  std::set<std::int16_t> headings;
  for (int i = 0; i < 40; ++i) {
    Start(grondel);
    headings.insert(grondel.heading);
    ASSERT_EQ(grondel.width, 104);
    ASSERT_EQ(grondel.height, 140);
    // Heading 0 starts at 744, beyond the right edge, and the other heading at -104, just out of
    // sight on the left.
    EXPECT_EQ(grondel.x, grondel.heading == 0 ? 640 + 104 : -104);
    EXPECT_GE(grondel.y, 0);
    EXPECT_LT(grondel.y, 480 - 140);
    EXPECT_EQ(grondel.bounds.left, grondel.x);
    EXPECT_EQ(grondel.showCount, 1);
    // The heading doubles as the index into the kind's strips, so a mismatch would show the animal
    // swimming backward.
    EXPECT_EQ(grondel.image, grondel.Strips()[static_cast<std::size_t>(grondel.heading)].image);
    EXPECT_EQ(grondel.lastStep, cast_test::kStartClock);
  }
  // Makes sure that the loop above really tested both sides.
  EXPECT_EQ(headings.size(), 2u);
}

TEST_F(Stroke, EntersAgainOncePastTheFarEdge) {
  DrubbleSprite& drubble = Add<DrubbleSprite>();
  Start(drubble);
  while (drubble.heading != 1) Start(drubble);
  drubble.x = 640;  // not yet gone: its left edge is on the right edge
  drubble.SetFrame(3);
  StepAfter(drubble);  // 1.5 truncated: one pixel further, past it
  // The new entry happens within the step that took the sprite out: frame 3 is back to 0 and the
  // kicked speed back to 1.0. The new heading is random, hence the two possible places, 769 and
  // -129.
  EXPECT_EQ(drubble.currentFrame, 0);
  EXPECT_EQ(std::fabs(drubble.swimSpeed), 1.0f);
  EXPECT_EQ(drubble.x, drubble.heading == 0 ? 640 + 129 : -129);
  EXPECT_EQ(drubble.frameCountdown, 2);
}

TEST_F(Stroke, AnswersQueriesWithZeroAndResets) {
  GrondelSprite& grondel = Add<GrondelSprite>();
  Start(grondel);
  EXPECT_EQ(grondel.Notify(4, 0, nullptr), 0);
  EXPECT_EQ(grondel.Notify(7, 0, nullptr), 0);
  grondel.Notify(NotifyReset, 0, nullptr);
  EXPECT_EQ(grondel.lastStep, 0u);
  EXPECT_EQ(grondel.x, 0);
  EXPECT_EQ(grondel.y, 0);
}

class ShortStage : public cast_test::CastFixture {
 protected:
  ShortStage() : CastFixture(640, 100) {}
};

TEST_F(ShortStage, ASpriteTallerThanTheStageStartsAtTheTop) {
  GrondelSprite& grondel = Add<GrondelSprite>();
  Start(grondel);
  // With 140 rows on a stage of 100 no random height fits, so the entry falls back to 0.
  EXPECT_EQ(grondel.y, 0);
  for (int i = 0; i < 20; ++i) StepAfter(grondel);
  // That is -41, which puts the bottom edge at 99.
  EXPECT_EQ(grondel.y, 100 - 140 - 1);  // the wander's clamp holds its bottom edge near the stage's
}

}  // namespace
