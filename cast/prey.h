// The prey fish: swims across the stage until a hunter swallows it, then comes back from a
// random side. Answers the hunter's queries about what it is and which way it swims.
#pragma once

#include <array>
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

  // The kind's pictures in the scene, one per heading, shared by every prey.
  std::array<ImageStrip, 2>& Strips() const;

 private:
  void Enter();
};
