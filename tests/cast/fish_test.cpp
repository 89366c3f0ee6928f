/*
 * Steps the fish, pimsy and wobbin sprites and checks the frames they show, the ranges their
 * entries draw, the delay before they move and the gesture of one fish look. Frames and FishOfLook
 * prepare a sprite and record it, and the tests compare the recorded runs with fixed sequences or
 * with the lowest and highest values seen. NearTheWrap starts the clock just before it overflows,
 * to check that stepping goes on.
 */
#include "cast/fish.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "cast/pimsy.h"
#include "cast/wobbin.h"
#include "tests/support/cast_fixture.h"

namespace {

using cast_test::Start;
using cast_test::StepAfter;

class Swimmers : public cast_test::CastFixture {
 protected:
  // The frames shown after each of the first `steps` steps of a swimmer that moves at once.
  template <class Kind>
  std::vector<std::int16_t> Frames(Kind& sprite, int steps) {
    sprite.entryDelay = 0;
    std::vector<std::int16_t> frames;
    for (int i = 0; i < steps; ++i) {
      StepAfter(sprite);
      frames.push_back(sprite.currentFrame);
    }
    return frames;
  }

  // Enters again until chance gives the wanted look. Enter chooses picture, size and speed along
  // with the look, so setting fishKind alone would leave them out of step.
  FishSprite& FishOfLook(std::int16_t look) {
    FishSprite& fish = Add<FishSprite>();
    Start(fish);
    while (fish.fishKind != look) fish.Enter();
    return fish;
  }
};

TEST_F(Swimmers, PingPongAtEachKindsPace) {
  const std::vector<std::int16_t> everyStep = {1, 2, 1, 0, 1, 2, 1, 0};
  // A frame period of 2 shows each frame for two steps. The first step only counts, which is why
  // the sequence begins with one more 0.
  const std::vector<std::int16_t> everySecond = {0, 1, 1, 2, 2, 1, 1, 0, 0, 1};
  PimsySprite& pimsy = Add<PimsySprite>();
  Start(pimsy);
  EXPECT_EQ(pimsy.currentFrame, 0);
  EXPECT_EQ(Frames(pimsy, 8), everyStep);
  WobbinSprite& wobbin = Add<WobbinSprite>();
  Start(wobbin);
  EXPECT_EQ(Frames(wobbin, 10), everySecond);
  // Look 4 is left out because it gestures instead of going back and forth; it has its own test
  // below.
  for (std::int16_t look : {0, 1, 2, 3, 5}) {
    EXPECT_EQ(Frames(FishOfLook(look), 10), everySecond) << "look " << look;
  }
}

TEST_F(Swimmers, EntryValuesByKind) {
  struct Range {
    // Chosen so that the first value taken replaces both ends.
    int low = 1000, high = -1;
    void Take(int v) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  };
  std::map<int, Range> speeds;  // by look
  Range fishDelay;
  FishSprite& fish = Add<FishSprite>();
  // Both ends of each range must turn up. If the 200 delays are equally likely, 3000 entries miss
  // one given delay about once in three million runs, while 200 entries would miss it about every
  // third time.
  for (int i = 0; i < 3000; ++i) {
    Start(fish);
    speeds[fish.fishKind].Take(fish.swimSpeed);
    fishDelay.Take(fish.entryDelay);
    ASSERT_EQ(fish.state, FishSprite::kResting);
    ASSERT_EQ(fish.framePeriod, 2);
    // The strips lie in pairs, one per heading: look 5 uses 10 and 11.
    ASSERT_EQ(fish.image, fish.Strips()[static_cast<std::size_t>(fish.fishKind * 2 + fish.heading)].image);
  }
  ASSERT_EQ(speeds.size(), 6u);
  for (auto& [look, range] : speeds) {
    EXPECT_EQ(range.low, look == 5 ? 5 : 2) << "look " << look;
    EXPECT_EQ(range.high, look == 5 ? 8 : 5) << "look " << look;
  }
  EXPECT_EQ(fishDelay.low, 0);
  EXPECT_EQ(fishDelay.high, 199);

  const SIZE sizes[] = {{37, 42}, {35, 39}, {60, 41}, {87, 27}, {53, 42}, {135, 80}};
  for (std::int16_t look = 0; look < 6; ++look) {
    FishSprite& one = FishOfLook(look);
    EXPECT_EQ(one.width, sizes[look].cx) << "look " << look;
    EXPECT_EQ(one.height, sizes[look].cy) << "look " << look;
  }

  Range pimsySpeed, wobbinSpeed, delay;
  PimsySprite& pimsy = Add<PimsySprite>();
  WobbinSprite& wobbin = Add<WobbinSprite>();
  for (int i = 0; i < 500; ++i) {
    Start(pimsy);
    Start(wobbin);
    pimsySpeed.Take(pimsy.swimSpeed);
    wobbinSpeed.Take(wobbin.swimSpeed);
    delay.Take(pimsy.entryDelay);
  }
  EXPECT_EQ(pimsySpeed.low, 4);
  EXPECT_EQ(pimsySpeed.high, 5);
  EXPECT_EQ(wobbinSpeed.low, 3);
  EXPECT_EQ(wobbinSpeed.high, 4);
  EXPECT_EQ(delay.low, 0);
  EXPECT_EQ(delay.high, 74);
  EXPECT_EQ(pimsy.width, 74);
  EXPECT_EQ(wobbin.height, 80);
}

TEST_F(Swimmers, WaitsItsDelayOffTheStage) {
  PimsySprite& pimsy = Add<PimsySprite>();
  Start(pimsy);
  pimsy.entryDelay = 74;
  const std::int16_t start = pimsy.x;
  // A delay of 74 takes up exactly 74 steps; the 75th is the first that moves.
  for (int i = 0; i < 74; ++i) {
    StepAfter(pimsy);
    ASSERT_EQ(pimsy.x, start) << "step " << i;
  }
  StepAfter(pimsy);
  EXPECT_NE(pimsy.x, start);
}

TEST_F(Swimmers, ALookFourFishGesturesInsteadOfStroking) {
  // Kept in the middle of the stage, so that it never enters again with another look.
  FishSprite& fish = FishOfLook(FishSprite::kGesturingLook);
  fish.entryDelay = 0;
  std::vector<std::int16_t> frames;
  for (int i = 0; i < 60000; ++i) {
    fish.x = 300;
    StepAfter(fish);
    frames.push_back(fish.currentFrame);
  }
  // Runs of equal frames: rest on 0, then 1 for two steps, 2 for 1 to 15, 1 for two, rest.
  std::set<std::size_t> holds;
  std::size_t gestures = 0;
  for (std::size_t i = 0; i < frames.size();) {
    std::size_t end = i;
    while (end < frames.size() && frames[end] == frames[i]) ++end;
    // A run touching either end of the record may be cut short, so its length proves nothing. The
    // test also keeps frames[i - 1] and frames[end] within the vector below.
    const bool whole = i > 0 && end < frames.size();
    if (whole && frames[i] == 1) {
      EXPECT_EQ(end - i, 2u) << "at step " << i;
    }
    if (whole && frames[i] == 2) {
      EXPECT_EQ(frames[i - 1], 1);
      EXPECT_EQ(frames[end], 1);
      holds.insert(end - i);
      ++gestures;
    }
    i = end;
  }
  EXPECT_GT(gestures, 300u);
  // A drawn count of 0 or 1 holds for one step, 15 for fifteen.
  EXPECT_EQ(holds, (std::set<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(Swimmers, EveryEntryRestsTheGesture) {
  FishSprite& fish = FishOfLook(FishSprite::kGesturingLook);
  // Put in the middle of a gesture by hand; without the reset in Enter the old state would carry
  // over into a new entry.
  fish.state = FishSprite::kHolding;
  fish.Enter();
  EXPECT_EQ(fish.state, FishSprite::kResting);
  EXPECT_EQ(fish.currentFrame, 0);
}

}  // namespace

namespace {

class NearTheWrap : public cast_test::CastFixture {
 protected:
  // The clock wraps 101 ms after this, so the ten steps of 20 ms cross the wrap about halfway.
  NearTheWrap() : CastFixture(640, 480, 0xFFFFFFFFu - 100) {}
};

TEST_F(NearTheWrap, SwimmersKeepSteppingAcrossTheClocksWrap) {
  WobbinSprite& wobbin = Add<WobbinSprite>();
  Start(wobbin);
  wobbin.entryDelay = 0;
  int moves = 0;
  for (int i = 0; i < 10; ++i) {
    const std::int16_t x = wobbin.x;
    StepAfter(wobbin, 20);  // every second tick is due
    moves += wobbin.x != x;
  }
  // Two ticks of 20 ms make one step, so ten give five moves. A comparison that failed at the wrap
  // would freeze the swimmer or move it at every tick, and either changes the count.
  EXPECT_EQ(moves, 5);
}

}  // namespace
