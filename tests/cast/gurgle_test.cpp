/*
 * Sets the clock by hand, steps a gurgle sprite and looks at the captured audio to see when a
 * sound was started. The sprite draws nothing; its state of interest is nextGurgle, the clock time
 * of the next sound, which a step compares with the present and draws anew once it is reached.
 */
#include "cast/gurgle.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/sound.h"
#include "settings/saver_settings.h"
#include "tests/support/cast_fixture.h"

namespace {

using cast_test::SetClock;
using cast_test::Start;
using platform::headless::CapturedAudio;

class Gurgle : public cast_test::CastFixture {
 protected:
  Gurgle() {
    // The capture outlives a test, so sounds left by an earlier one would spoil the counts here.
    platform::headless::ForgetCapturedAudio();
    settings.sound = 1;
  }
  ~Gurgle() override { platform::sound::Shutdown(); }
};

TEST_F(Gurgle, IsNeverDrawnAndAnswersEverythingWithZero) {
  GurgleSprite& gurgle = Add<GurgleSprite>();
  Start(gurgle);
  EXPECT_EQ(gurgle.drawKind, kDrawNone);
  EXPECT_EQ(gurgle.showCount, 0);
  for (std::int16_t code = 1; code <= 7; ++code) EXPECT_EQ(gurgle.Notify(code, 0, nullptr), 0) << code;
}

TEST_F(Gurgle, FirstWithinTenSecondsThenTimedFromWhenItPlayed) {
  GurgleSprite& gurgle = Add<GurgleSprite>();
  for (int i = 0; i < 50; ++i) {
    Start(gurgle);
    const DWORD delay = gurgle.nextGurgle - cast_test::kStartClock;
    EXPECT_EQ(delay % 1000, 0u);
    EXPECT_LE(delay, 9000u);
  }
  const DWORD due = gurgle.nextGurgle;
  // One millisecond early must stay silent.
  SetClock(due - 1);
  gurgle.Step();
  EXPECT_TRUE(CapturedAudio().empty());
  // Played late, at a busy tick: the next one counts from now, not from when it was due.
  const DWORD late = due + 2500;
  SetClock(late);
  gurgle.Step();
  ASSERT_EQ(CapturedAudio().size(), 1u);
  EXPECT_EQ(CapturedAudio()[0].startTime, late);
  const DWORD pause = gurgle.nextGurgle - late;
  EXPECT_GE(pause, 5000u);
  EXPECT_LE(pause, 29000u);
  EXPECT_EQ(pause % 1000, 0u);
  // The clock has not moved since the sound, so a second step must not play it again.
  gurgle.Step();
  EXPECT_EQ(CapturedAudio().size(), 1u);
}

TEST_F(Gurgle, TimingIsTheSameWithSoundOff) {
  settings.sound = 0;
  GurgleSprite& gurgle = Add<GurgleSprite>();
  Start(gurgle);
  SetClock(gurgle.nextGurgle);
  gurgle.Step();
  EXPECT_TRUE(CapturedAudio().empty());
  // The step still draws a new time although nothing was played; otherwise the old time would stay
  // due at every tick.
  EXPECT_GE(gurgle.nextGurgle - timeGetTime(), 5000u);
}

TEST_F(Gurgle, KeepsItsTimeAcrossTheClocksWrap) {
  GurgleSprite& gurgle = Add<GurgleSprite>();
  SetClock(0xFFFFFFFFu - 3000);
  Start(gurgle);
  // The sum overflows to 1999. At 0xFFFFFFFF that number is far smaller than the clock, and
  // comparing the raw values would play 2 seconds too soon.
  gurgle.nextGurgle = 0xFFFFFFFFu - 3000 + 5000;  // due 2 seconds after the wrap
  SetClock(0xFFFFFFFFu);
  gurgle.Step();
  EXPECT_TRUE(CapturedAudio().empty());
  SetClock(1999);
  gurgle.Step();
  EXPECT_EQ(CapturedAudio().size(), 1u);
  const DWORD next = gurgle.nextGurgle;
  SetClock(2000);
  gurgle.Step();  // not again at every tick
  EXPECT_EQ(CapturedAudio().size(), 1u);
  EXPECT_EQ(gurgle.nextGurgle, next);
}

}  // namespace
