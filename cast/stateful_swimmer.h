// What the prey, the hunter and the blowfish share: the same fields in the same order, an
// entry from a random side that takes the swimming picture from the kind's strips, and a new
// ping-pong frame at every step.
#pragma once

#include <cstdint>

#include "cast/cast_helpers.h"
#include "platform/windows.h"
#include "stage/image_strip.h"
#include "stage/sprite.h"

class StatefulSwimmer : public Sprite {
 public:
  // The kind's values drawn at each entry, and its swimming picture.
  struct Entry {
    std::int16_t state;       // the state the sprite waits in
    std::int16_t delayRange;  // entryDelay = rand() mod delayRange
    std::int16_t speedBase;   // swimSpeed = rand() mod speedRange + speedBase
    std::int16_t speedRange;
    ImageStrip* strips;        // one entry per heading
    const char* const* stems;  // "<stem>_image" / "<stem>_mask", per heading
    std::int16_t frames;
  };

  // The fields start at 0 (a step before the first entry sees state 0), and the kinds'
  // constructors leave them so; every entry sets them afresh.
  // Every kind of these begins its step with the step gate.
  DWORD MillisecondsToStep(DWORD now) const override { return MillisecondsToStepDue(*this, lastStep, now); }
  bool StepMayLag() const override { return true; }

  DWORD lastStep = 0;
  std::int16_t state = 0;
  std::int16_t heading = 0;
  std::int16_t swimSpeed = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t frameCountdown = 0;
  std::int16_t pingPongForward = 0;
  std::int16_t entryDelay = 0;

 protected:
  // Hidden, placed just beyond the side it comes from at a random height, and shown there.
  void EnterFromSide(const Entry& entry);
  // The swimming frame timing: a new ping-pong frame at every step.
  void NextSwimFrame();
};
