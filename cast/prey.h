// The prey fish: swims across the stage until a hunter swallows it, then comes back from a
// random side. Answers the hunter's queries about what it is and which way it swims.
#pragma once

#include <cstdint>

#include "cast/stateful_swimmer.h"

class PreySprite : public StatefulSwimmer {
 public:
  enum State : std::int16_t {
    kGone = 0,     // enters again at its next step
    kWaiting = 1,  // off the stage for entryDelay steps
    kSwimming = 2,
    kEaten = 3,  // hidden; gone at its next step
  };

  PreySprite();

  void Step() override;
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;

  // One entry per heading, shared by every prey.
  static ImageStrip strips[2];
  static std::int16_t instanceCount;

 private:
  void Enter();
};
