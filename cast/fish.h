// The regular fish: a plain swimmer that takes one of six looks at every entry. Looks 0 to 3
// and 5 stroke with the ping-pong; look 4 rests on frame 0 and now and then gestures.
#pragma once

#include <array>
#include <cstdint>

#include "stage/sprite.h"

class FishSprite final : public Sprite {
 public:
  void Step() override;
  DWORD MillisecondsToStep(DWORD now) const override;
  bool StepMayLag() const override { return true; }
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;
  void Enter();

  static constexpr std::int16_t kLooks = 6;
  static constexpr std::int16_t kGesturingLook = 4;
  static constexpr std::int16_t kFastLook = 5;  // 3 pixels per step faster

  // Gesture states of the gesturing look.
  enum : std::int16_t { kResting = 1, kRaising = 2, kHolding = 3, kLowering = 4 };

  // The kind's pictures in the scene, by look * 2 + heading.
  std::array<ImageStrip, 2 * kLooks>& Strips() const;

  DWORD lastStep = 0;
  std::int16_t state = 0;
  std::int16_t fishKind = 0;
  std::int16_t heading = 0;
  std::int16_t swimSpeed = 0;
  std::int16_t framePeriod = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t frameCountdown = 0;
  std::int16_t pingPongForward = 0;
  std::int16_t entryDelay = 0;

 private:
  void Gesture();
};
