// The swimmers that stroke: a floating-point speed that grows by a kick while the pictures
// show the kick and decays to a floor while they show the glide, so the sprite surges and
// coasts in time with its animation. Each kind is this template with its own constants.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "cast/cast_helpers.h"
#include "platform/crt.h"
#include "stage/sprite.h"
#include "stage/sprite_trace.h"

struct StrokeStyle {
  const char* stem;  // picture names: stem, heading letter, "_image" / "_mask"
  std::int16_t frames;
  std::int16_t firstGlideFrame;  // the glide frames run from here to lastGlideFrame,
  std::int16_t lastGlideFrame;   // every other frame kicks
  float glideChange;             // taken off per glide step, down to the floor
  float floor;
  float kickChange;      // added per kick step,
  float kickExtra;       // plus this when rand() mod kickExtraModulus
  int kickExtraModulus;  // equals kickExtraRemainder
  int kickExtraRemainder;
};

inline constexpr std::int16_t kGlideFramePeriod = 2;
inline constexpr std::int16_t kKickFramePeriod = 1;
inline constexpr std::int16_t kStrokeWander = 3;

template <const StrokeStyle& style>
class StrokeSprite : public Sprite {
 public:
  void Step() override;
  DWORD MillisecondsToStep(DWORD now) const override { return MillisecondsToStepDue(*this, lastStep, now); }
  bool StepMayLag() const override { return true; }
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;

  // The kind's pictures in the scene, by heading.
  std::array<ImageStrip, 2>& Strips() const { return KindStrips<StrokeSprite, 2>(*this); }

  DWORD lastStep = 0;
  std::int16_t heading = 0;
  float swimSpeed = 0;  // signed: negative while swimming leftward
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t frameCountdown = 0;

 private:
  void Enter();
  static bool IsGlideFrame(std::int16_t frame) {
    return frame >= style.firstGlideFrame && frame <= style.lastGlideFrame;
  }
};

template <const StrokeStyle& style>
void StrokeSprite<style>::Enter() {
  Hide();
  heading = ChooseHeading();
  char stem[24];
  std::snprintf(stem, sizeof stem, "%s%c", style.stem, HeadingLetter(heading));
  ImageStrip& strip = Strips()[static_cast<std::size_t>(heading)];
  EnsureStripNamed(*this, strip, stem, style.frames);
  UseStrip(&strip);
  const RECT stage = StageBounds(*this);
  x = EntryX(stage, heading, width);
  y = EntryY(stage, height);
  lastStep = Scene().Now();
  frameCountdown = kGlideFramePeriod;
  swimSpeed = heading == kHeadingLeft ? -1.0f : 1.0f;
  SetFrame(0);
  MoveTo(x, y);
  TraceSprite("enter", *this);
  Show();
}

template <const StrokeStyle& style>
void StrokeSprite<style>::Step() {
  if (!IsStepDue(*this, lastStep)) return;
  float s = std::fabs(swimSpeed);
  if (IsGlideFrame(currentFrame)) {
    s -= style.glideChange;
    if (s < style.floor) s = style.floor;
  } else {
    const bool extra = crt::rand() % style.kickExtraModulus == style.kickExtraRemainder;
    s += extra ? style.kickChange + style.kickExtra : style.kickChange;
  }
  swimSpeed = heading == kHeadingLeft ? -s : s;

  const RECT stage = StageBounds(*this);
  x = AdvanceX(*this, x, swimSpeed);
  y = Wander(*this, y, kStrokeWander, height, stage);
  if (HasLeft(stage, heading, x, width)) {
    Enter();
    return;
  }
  MoveTo(x, y);
  if (--frameCountdown == 0) {
    NextFrame();
    frameCountdown = IsGlideFrame(currentFrame) ? kGlideFramePeriod : kKickFramePeriod;
  }
}

template <const StrokeStyle& style>
LONG StrokeSprite<style>::Notify(std::int16_t code, std::int16_t /*arg*/, void* /*data*/) {
  switch (code) {
    case NotifyReset:
      lastStep = 0;
      x = 0;
      y = 0;
      break;
    case NotifyStart:
      Enter();
      break;
    default:
      break;
  }
  return 0;
}
