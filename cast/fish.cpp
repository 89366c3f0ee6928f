/*
 * A NotifyStart leads to Enter, which draws a look, a speed, a delay and a side and takes the
 * strip that matches look and heading. Step leaves the swimming to SwimAndMove and touches the
 * animation only when that returns true. One look then runs a four-state gesture and the others
 * the ping-pong timing, both off the sprite's own fields.
 */
#include "cast/fish.h"

#include <cstdio>

#include "cast/swim_step.h"
#include "platform/crt.h"

namespace {

constexpr std::int16_t kFrames = 3;
constexpr std::int16_t kWander = 2;
constexpr std::int16_t kFramePeriod = 2;
constexpr int kDelayChoices = 200;
constexpr int kGestureChance = 60;      // one step in this many starts a gesture
constexpr int kHoldChoices = 16;        // steps on the raised frame: rand() mod this
constexpr std::int16_t kTurnSteps = 2;  // steps on the middle frame, either way

}  // namespace

std::array<ImageStrip, 2 * FishSprite::kLooks>& FishSprite::Strips() const {
  return KindStrips<FishSprite, 2 * kLooks>(*this);
}

void FishSprite::Enter() {
  Hide();
  state = kResting;
  heading = ChooseHeading();
  fishKind = static_cast<std::int16_t>(crt::rand() % kLooks);
  const int r = crt::rand();
  // With draws of 0 to 3 this gives speeds 2 to 5, or 5 to 8 for the fast look.
  swimSpeed = static_cast<std::int16_t>(r % 4 + (fishKind == kFastLook ? 5 : 2));
  entryDelay = static_cast<std::int16_t>(crt::rand() % kDelayChoices);
  char stem[16];
  std::snprintf(stem, sizeof stem, "fish%d%c", fishKind + 1, HeadingLetter(heading));
  // Two strips per look: look 4 with heading 1 takes strip 9 and a stem that starts with "fish5".
  PlaceAtSide(*this, Strips()[static_cast<std::size_t>(fishKind * 2 + heading)], stem, kFrames);
  framePeriod = kFramePeriod;
  frameCountdown = kFramePeriod;
  ShowAtSide(*this);
}

DWORD FishSprite::MillisecondsToStep(DWORD now) const {
  return MillisecondsToStepDue(*this, lastStep, now);
}

void FishSprite::Step() {
  if (!SwimAndMove(*this, kWander)) return;
  if (fishKind == kGesturingLook) {
    Gesture();
  } else {
    PingPongTiming(*this);
  }
}

void FishSprite::Gesture() {
  switch (state) {
    case kResting:
      SetFrame(0);
      if (crt::rand() % kGestureChance == 0) {
        // Frame 1 appears only at the next step, when kRaising runs.
        state = kRaising;
        frameCountdown = kTurnSteps;
      }
      break;
    case kRaising:
      SetFrame(1);
      if (--frameCountdown <= 0) {
        state = kHolding;
        // The count drops before it is tested, so draws of 0 and 1 both hold for one step, and 15
        // holds for fifteen.
        frameCountdown = static_cast<std::int16_t>(crt::rand() % kHoldChoices);
      }
      break;
    case kHolding:
      SetFrame(2);
      if (--frameCountdown <= 0) {
        state = kLowering;
        frameCountdown = kTurnSteps;
      }
      break;
    case kLowering:
      SetFrame(1);
      if (--frameCountdown <= 0) {
        state = kResting;
        frameCountdown = kTurnSteps;
      }
      break;
    default:
      break;
  }
}

LONG FishSprite::Notify(std::int16_t code, std::int16_t /*arg*/, void* /*data*/) {
  if (code == NotifyReset) ResetSwimmer(*this);
  if (code == NotifyStart) Enter();
  return 0;
}
