/*
 * Plays one of two sounds once the scene clock reaches nextGurgle, then draws the next due time,
 * which MillisecondsToStep turns into a wait. NotifyStart draws the first one.
 */
#include "cast/gurgle.h"

#include "cast/cast_helpers.h"
#include "media/sound_effects.h"
#include "platform/crt.h"

namespace {

constexpr DWORD kSecond = 1000;
constexpr int kFirstChoices = 10;  // the first gurgle after 0 to 9 seconds
constexpr DWORD kShortestPause = 5 * kSecond;
constexpr int kPauseChoices = 25;  // later ones 5 to 29 seconds after the previous

}  // namespace

DWORD GurgleSprite::MillisecondsToStep(DWORD now) const {
  // Without the test first, the unsigned subtraction would wrap to a huge wait once now has passed
  // nextGurgle.
  return ClockReached(now, nextGurgle) ? 0 : nextGurgle - now;
}

void GurgleSprite::Step() {
  if (!ClockReached(Scene().Now(), nextGurgle)) return;
  PlaySoundResource(Scene().settings, crt::rand() % 2 != 0 ? "SHORTGURGLE" : "LONGGURGLE");
  nextGurgle = Scene().Now() + kShortestPause + static_cast<DWORD>(crt::rand() % kPauseChoices) * kSecond;
}

LONG GurgleSprite::Notify(std::int16_t code, std::int16_t /*arg*/, void* /*data*/) {
  if (code == NotifyStart) {
    ClearImages();
    nextGurgle = Scene().Now() + static_cast<DWORD>(crt::rand() % kFirstChoices) * kSecond;
  }
  return 0;
}
