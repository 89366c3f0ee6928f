// The named characters that swim plainly: side entry, straight crossing with a small wander
// and a three-frame ping-pong stroke. Each kind is this template with its own values.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "cast/swim_step.h"
#include "platform/crt.h"
#include "stage/sprite.h"

struct SwimmerStyle {
  const char* stem;           // picture names: stem, heading letter, "_image" / "_mask"
  std::int16_t slowestSpeed;  // swimSpeed = slowestSpeed + rand() mod speedChoices
  std::int16_t speedChoices;
  std::int16_t delayChoices;  // entryDelay = rand() mod delayChoices
  std::int16_t framePeriod;   // steps per frame
};

inline constexpr std::int16_t kSwimmerFrames = 3;
inline constexpr std::int16_t kSwimmerWander = 2;

template <const SwimmerStyle& style>
class PlainSwimmer : public Sprite {
 public:
  void Step() override {
    if (SwimAndMove(*this, kSwimmerWander)) PingPongTiming(*this);
  }
  DWORD MillisecondsToStep(DWORD now) const override { return MillisecondsToStepDue(*this, lastStep, now); }
  bool StepMayLag() const override { return true; }
  LONG Notify(std::int16_t code, std::int16_t /*arg*/, void* /*data*/) override {
    if (code == NotifyReset) ResetSwimmer(*this);
    if (code == NotifyStart) Enter();
    return 0;
  }

  void Enter() {
    Hide();
    heading = ChooseHeading();
    swimSpeed = static_cast<std::int16_t>(crt::rand() % style.speedChoices + style.slowestSpeed);
    entryDelay = static_cast<std::int16_t>(crt::rand() % style.delayChoices);
    char stem[24];
    std::snprintf(stem, sizeof stem, "%s%c", style.stem, HeadingLetter(heading));
    PlaceAtSide(*this, Strips()[static_cast<std::size_t>(heading)], stem, kSwimmerFrames);
    framePeriod = style.framePeriod;
    frameCountdown = style.framePeriod;
    ShowAtSide(*this);
  }

  // The kind's pictures in the scene, by heading.
  std::array<ImageStrip, 2>& Strips() const { return KindStrips<PlainSwimmer, 2>(*this); }

  DWORD lastStep = 0;
  std::int16_t heading = 0;
  std::int16_t swimSpeed = 0;
  std::int16_t framePeriod = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t frameCountdown = 0;
  std::int16_t pingPongForward = 0;
  std::int16_t entryDelay = 0;
};
