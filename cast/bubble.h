// A bubble rises from below the stage to above its top, drifting a pixel aside now and then,
// and starts again from the bottom at a new place after a random pause.
#pragma once

#include <array>
#include <cstdint>

#include "stage/sprite.h"

class BubbleSprite final : public Sprite {
 public:
  void Step() override;
  DWORD MillisecondsToStep(DWORD now) const override;
  bool StepMayLag() const override { return true; }
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;
  void Enter();

  // The kind's pictures in the scene, by bubbleKind.
  std::array<ImageStrip, 2>& Strips() const;

  DWORD lastStep = 0;
  std::int16_t bubbleKind = 0;  // which of the two pictures
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t entryDelay = 0;
  std::int16_t riseSpeed = 0;  // pixels per step before speed scaling
};
