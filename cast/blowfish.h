// The blowfish: swims slowly across the stage until a swordfish's sword touches it, then pops
// with a sound, shows its blown-up picture centred on itself for a moment, and enters again.
#pragma once

#include <cstdint>

#include "cast/stateful_swimmer.h"

class BlowfishSprite : public StatefulSwimmer {
 public:
  enum State : std::int16_t {
    kGone = 0,      // enters again within the same step
    kSwimming = 1,  // also while it waits off the stage
    kStruck = 2,    // pops at its next step
    kPopped = 3,    // blown-up frame 0
    kFading = 4,    // blown-up frame 1
  };

  BlowfishSprite();

  void Step() override;
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;

  // One entry per heading, shared by every blowfish.
  static ImageStrip strips[2];        // swimming, 3 frames
  static ImageStrip blowupStrips[2];  // popping, 2 frames
  static std::int16_t instanceCount;

 private:
  void Enter();
  void Pop();
};
