/*
 * Runs a bubble's endless climb: Enter picks a picture, a pause, a speed and a place below the
 * stage, and Step counts the pause down, then moves the bubble until it is above the top and calls
 * Enter again. The pause is counted in steps, not milliseconds, so it stretches with the scene's
 * step interval.
 */
#include "cast/bubble.h"

#include <cstdio>

#include "cast/cast_helpers.h"
#include "cast/swim_step.h"
#include "platform/crt.h"
#include "stage/sprite_trace.h"

namespace {

constexpr int kDelayChoices = 60;
constexpr int kSlowestRise = 2;
constexpr int kRiseChoices = 4;
constexpr int kMargins = 2;  // picture widths kept free at either side

// Somewhere between two picture widths from either edge; the middle when the stage is too
// narrow for that.
std::int16_t StartX(const RECT& stage, std::int16_t width) {
  // With a stage from 0 to 800 and a width of 20, range is 720 and x falls in 40 to 759. A range
  // of 0 or less must not reach the modulus.
  const int range = stage.right - 2 * kMargins * width;
  if (range <= 0) return static_cast<std::int16_t>((stage.left + stage.right - width) / 2);
  return static_cast<std::int16_t>(kMargins * width + crt::rand() % range);
}

}  // namespace

std::array<ImageStrip, 2>& BubbleSprite::Strips() const {
  return KindStrips<BubbleSprite, 2>(*this);
}

void BubbleSprite::Enter() {
  Hide();
  bubbleKind = static_cast<std::int16_t>(crt::rand() % 2);
  char stem[16];
  std::snprintf(stem, sizeof stem, "bubble%d", bubbleKind + 1);
  ImageStrip& strip = Strips()[static_cast<std::size_t>(bubbleKind)];
  EnsureStripNamed(*this, strip, stem, 1);
  UseStrip(&strip);
  lastStep = Scene().Now();
  entryDelay = static_cast<std::int16_t>(crt::rand() % kDelayChoices);
  riseSpeed = static_cast<std::int16_t>(crt::rand() % kRiseChoices + kSlowestRise);
  const RECT stage = StageBounds(*this);
  // Needs the width of the strip chosen above, so it has to follow UseStrip.
  x = StartX(stage, width);
  y = stage.bottom;
  MoveTo(x, y);
  TraceSprite("enter", *this);
  Show();
}

DWORD BubbleSprite::MillisecondsToStep(DWORD now) const {
  return MillisecondsToStepDue(*this, lastStep, now);
}

void BubbleSprite::Step() {
  if (!IsStepDue(*this, lastStep)) return;
  if (entryDelay > 0) {
    --entryDelay;
    return;
  }
  // riseSpeed is 2 to 5, so a step climbs 2 to 6 pixels before scaling; negative is up.
  const auto rise = static_cast<std::int16_t>(-(crt::rand() % 2 + riseSpeed));
  y = static_cast<std::int16_t>(y + SpeedScaled(*this, rise));
  // Half the steps drift by 0, the others by one pixel left or right with equal chance.
  int drift = crt::rand() % 2;
  if (crt::rand() % 2 == 0) drift = -drift;
  x = static_cast<std::int16_t>(x + SpeedScaled(*this, static_cast<std::int16_t>(drift)));
  const RECT stage = StageBounds(*this);
  if (y < stage.top - height) {
    Enter();
    return;
  }
  MoveTo(x, y);
}

LONG BubbleSprite::Notify(std::int16_t code, std::int16_t /*arg*/, void* /*data*/) {
  if (code == NotifyReset) ResetSwimmer(*this);
  if (code == NotifyStart) Enter();
  return 0;
}
