/*
 * Checks the squid's swimming cycle: it draws in, holds its poses, gains a random burst of speed,
 * then coasts while losing 0.4 a step until it draws in again. The fixture starts a squid,
 * overwrites its random entry values with a known state and speed, and the tests advance it one
 * step at a time. Since the heading stays random, speeds are compared by magnitude.
 */
#include "cast/squid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "settings/saver_settings.h"
#include "tests/support/cast_fixture.h"

namespace {

using cast_test::Start;
using cast_test::StepAfter;

class Squid : public cast_test::CastFixture {
 protected:
  // A squid in the middle of the stage, past its delay, in `state` at speed s.
  SquidSprite& Swimming(std::int16_t state, float s, std::int16_t countdown = 0) {
    // The overrides must follow Start, which picks the delay, place, heading and speed of an entry
    // and would replace them.
    SquidSprite& squid = Add<SquidSprite>();
    Start(squid);
    squid.entryDelay = 0;
    squid.x = 300;
    squid.state = state;
    // The sign of the speed has to agree with the heading: negative for heading 0, positive
    // otherwise.
    squid.swimSpeed = squid.heading == 0 ? -s : s;
    squid.frameCountdown = countdown;
    return squid;
  }
  static int Moved(SquidSprite& squid) {
    const int before = squid.x;
    StepAfter(squid);
    return std::abs(squid.x - before);
  }
};

TEST_F(Squid, EntersWithFrameZeroAndAWholeSpeed) {
  SquidSprite& squid = Add<SquidSprite>();
  // One entry proves little, as heading, speed and delay are random; a hundred cover both sides, x
  // = 733 and x = -93.
  for (int i = 0; i < 100; ++i) {
    Start(squid);
    const float s = std::fabs(squid.swimSpeed);
    EXPECT_TRUE(s >= 1 && s <= 6 && s == std::floor(s)) << s;
    EXPECT_EQ(squid.swimSpeed < 0, squid.heading == 0);
    EXPECT_EQ(squid.x, squid.heading == 0 ? 640 + 93 : -93);
    EXPECT_LT(squid.entryDelay, 75);
    EXPECT_EQ(squid.state, SquidSprite::kDrawIn);
    EXPECT_EQ(squid.currentFrame, 0);
  }
}

TEST_F(Squid, ShowsFrameZeroUntilItsFirstStepAfterTheDelay) {
  SquidSprite& squid = Swimming(SquidSprite::kDrawIn, 1.0f);
  // A delay of 2 uses up two steps without touching the frame; the third step is the first of the
  // cycle.
  squid.entryDelay = 2;
  StepAfter(squid);
  StepAfter(squid);
  EXPECT_EQ(squid.currentFrame, 0);
  StepAfter(squid);
  EXPECT_EQ(squid.currentFrame, 2);
  EXPECT_EQ(squid.frameCountdown, 1);
  EXPECT_EQ(squid.state, SquidSprite::kDrawInHold);
}

TEST_F(Squid, OneCycleOfFrames) {
  // Slower than 3: each pose for two steps, then the jet frame through the coast.
  SquidSprite& squid = Swimming(SquidSprite::kDrawIn, 2.0f);
  std::vector<std::int16_t> frames;
  std::vector<std::int16_t> states;
  for (int i = 0; i < 5; ++i) {
    StepAfter(squid);
    frames.push_back(squid.currentFrame);
    states.push_back(squid.state);
  }
  EXPECT_EQ(frames, (std::vector<std::int16_t>{2, 2, 0, 0, 1}));
  EXPECT_EQ(states, (std::vector<std::int16_t>{2, 3, 4, 5, 6}));
  // The burst adds a random 4 to 13 to the starting 2, so only the range 6 to 15 can be checked.
  const float s = std::fabs(squid.swimSpeed);
  EXPECT_GE(s, 2.0f + 4);
  EXPECT_LE(s, 2.0f + 13);
  EXPECT_LT(squid.frameCountdown, 50);
}

TEST_F(Squid, AShortCoastEndsAfterOneDecayAndTheFastCycleHoldsPosesLonger) {
  SquidSprite& squid = Swimming(SquidSprite::kCoast, 12.5f, 0);  // a burst from 2.5, count 0
  StepAfter(squid);
  EXPECT_EQ(std::fabs(squid.swimSpeed), 12.5f - 0.4f);
  EXPECT_EQ(squid.state, SquidSprite::kDrawIn);
  StepAfter(squid);
  // At 12.1 the pose gets a count of 2, where a squid slower than 3 gets 1.
  EXPECT_EQ(squid.frameCountdown, 2);
  EXPECT_EQ(std::fabs(squid.swimSpeed), 12.5f - 0.4f);  // no decay outside the coast
}

TEST_F(Squid, ASpentCoastStopsWithoutSwimmingBackward) {
  // Taking 0.4 from 0.3 would turn the speed round. The coast ends instead, although 10 counts are
  // left.
  SquidSprite& squid = Swimming(SquidSprite::kCoast, 0.3f, 10);
  EXPECT_EQ(Moved(squid), 0);
  EXPECT_EQ(squid.state, SquidSprite::kDrawIn);
  EXPECT_LT(std::fabs(squid.swimSpeed), 0.4f);
  EXPECT_EQ(Moved(squid), 0);  // only wanders until the next burst
}

TEST_F(Squid, TruncatesThenScales) {
  settings.speedScale = 50;
  // The hold with a count of 20 keeps state and speed unchanged over both steps: 12.1 becomes 12,
  // then 6 at 50 % and 12 at 100 %.
  SquidSprite& squid = Swimming(SquidSprite::kDrawInHold, 12.1f, 20);
  EXPECT_EQ(Moved(squid), 6);
  settings.speedScale = 100;
  EXPECT_EQ(Moved(squid), 12);
}

}  // namespace
