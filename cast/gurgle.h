// A member of the cast without pictures that makes the sea audible: now and then it plays one
// of two gurgles, timed from the moment the last one played.
#pragma once

#include <cstdint>

#include "stage/sprite.h"

class GurgleSprite final : public Sprite {
 public:
  void Step() override;
  DWORD MillisecondsToStep(DWORD now) const override;
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;

  DWORD nextGurgle = 0;  // clock time at which the next gurgle is due
};
