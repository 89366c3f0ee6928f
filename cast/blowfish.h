// The blowfish: swims slowly across the stage until a swordfish's sword touches it, then pops
// with a sound, shows its blown-up picture centred on itself for a moment, and enters again.
#pragma once

#include <array>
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

  // The kind's pictures in the scene, one per heading, shared by every blowfish.
  std::array<ImageStrip, 2>& Strips() const;        // swimming, 3 frames
  std::array<ImageStrip, 2>& BlowupStrips() const;  // popping, 2 frames

 private:
  void Enter();
  void Pop();
};
