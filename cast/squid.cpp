/*
 * Enter places the squid beyond a side and draws its delay and first speed. Once the delay is used
 * up, each due step passes the speed through RunCycle, moves by the result and wanders in height,
 * and leaving the stage enters again within the same step. The cycle's state and frameCountdown
 * carry over from step to step.
 */
#include "cast/squid.h"

#include <cmath>
#include <cstdio>

#include "cast/cast_helpers.h"
#include "cast/swim_step.h"
#include "platform/crt.h"
#include "stage/sprite_trace.h"

namespace {

constexpr std::int16_t kFrames = 3;
constexpr std::int16_t kWander = 2;
constexpr int kDelayChoices = 75;
constexpr float kSlowGlide = 3.0f;  // below it each pose lasts one step, else two
constexpr float kDecay = 0.4f;
constexpr float kSpent = 0.0f;
constexpr int kBurstChoices = 10;  // burst = 4 + rand() mod this
constexpr int kSmallestBurst = 4;
constexpr int kCoastChoices = 50;

// Sets the count for a hold state. The step that shows the frame comes on top, so a count of 2
// keeps the pose for three steps.
std::int16_t PoseSteps(float s) {
  return s < kSlowGlide ? 1 : 2;
}

}  // namespace

std::array<ImageStrip, 2>& SquidSprite::Strips() const {
  return KindStrips<SquidSprite, 2>(*this);
}

void SquidSprite::Enter() {
  Hide();
  state = kDrawIn;
  heading = ChooseHeading();
  char stem[16];
  std::snprintf(stem, sizeof stem, "squid%c", HeadingLetter(heading));
  ImageStrip& strip = Strips()[static_cast<std::size_t>(heading)];
  EnsureStripNamed(*this, strip, stem, kFrames);
  UseStrip(&strip);
  lastStep = Scene().Now();
  entryDelay = static_cast<std::int16_t>(crt::rand() % kDelayChoices);
  const RECT stage = StageBounds(*this);
  x = EntryX(stage, heading, width);
  y = EntryY(stage, height);
  const auto speed = static_cast<float>(crt::rand() % 6 + 1);
  swimSpeed = heading == kHeadingLeft ? -speed : speed;
  SetFrame(0);
  MoveTo(x, y);
  TraceSprite("enter", *this);
  Show();
}

// Works on the speed without its sign and runs one state per call; Step puts the sign back from
// the heading.
float SquidSprite::RunCycle(float s) {
  switch (state) {
    case kDrawIn:
      SetFrame(2);
      frameCountdown = PoseSteps(s);
      state = kDrawInHold;
      break;
    case kDrawInHold:
      if (--frameCountdown <= 0) state = kSpread;
      break;
    case kSpread:
      SetFrame(0);
      frameCountdown = PoseSteps(s);
      state = kSpreadHold;
      break;
    case kSpreadHold:
      if (--frameCountdown <= 0) state = kJet;
      break;
    case kJet:
      SetFrame(1);
      // The burst of 4 to 13 adds to whatever speed is left from the last coast.
      s += static_cast<float>(crt::rand() % kBurstChoices + kSmallestBurst);
      frameCountdown = static_cast<std::int16_t>(crt::rand() % kCoastChoices);
      state = kCoast;
      break;
    case kCoast:
      s -= kDecay;
      // A speed of 5 with a count of 4 coasts four steps down to about 3.4, which the next cycle
      // keeps; with a count of 30 it is spent at the thirteenth step.
      if (s <= kSpent || --frameCountdown <= 0) state = kDrawIn;
      break;
    default:
      break;
  }
  return s;
}

DWORD SquidSprite::MillisecondsToStep(DWORD now) const {
  return MillisecondsToStepDue(*this, lastStep, now);
}

void SquidSprite::Step() {
  if (!IsStepDue(*this, lastStep)) return;
  // The jet cycle stands still during the delay, and a delay of 0 swims at the first due step.
  if (entryDelay > 0) {
    --entryDelay;
    return;
  }
  const float s = RunCycle(std::fabs(swimSpeed));
  swimSpeed = heading == kHeadingLeft ? -s : s;

  const RECT stage = StageBounds(*this);
  x = AdvanceX(*this, x, swimSpeed);
  y = Wander(*this, y, kWander, height, stage);
  if (HasLeft(stage, heading, x, width)) {
    Enter();
    return;
  }
  MoveTo(x, y);
}

LONG SquidSprite::Notify(std::int16_t code, std::int16_t /*arg*/, void* /*data*/) {
  if (code == NotifyReset) ResetSwimmer(*this);
  if (code == NotifyStart) Enter();
  return 0;
}
