// The squid crosses in spurts: a six-state cycle shows frames 2, 0 and 1 in turn and, with the
// last, jets off with a burst of speed that decays step by step before the cycle begins again.
#pragma once

#include <array>
#include <cstdint>

#include "stage/sprite.h"

class SquidSprite final : public Sprite {
 public:
  void Step() override;
  DWORD MillisecondsToStep(DWORD now) const override;
  bool StepMayLag() const override { return true; }
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;
  void Enter();

  // The jet cycle, in order.
  enum : std::int16_t {
    kDrawIn = 1,      // frame 2 shown
    kDrawInHold = 2,  // ... for frameCountdown steps
    kSpread = 3,      // frame 0 shown
    kSpreadHold = 4,  // ... for frameCountdown steps
    kJet = 5,         // frame 1 and the burst
    kCoast = 6,       // decay until the speed is spent or the count runs out
  };

  // The kind's pictures in the scene, by heading.
  std::array<ImageStrip, 2>& Strips() const;

  DWORD lastStep = 0;
  std::int16_t state = 0;
  std::int16_t heading = 0;
  float swimSpeed = 0;  // signed: negative while swimming leftward
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t frameCountdown = 0;
  std::int16_t entryDelay = 0;

 private:
  float RunCycle(float s);
};
