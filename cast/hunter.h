// The hunter fish: steers its mouth toward the nearest prey swimming at it and, when the
// prey's head comes within reach of its bite point, swallows it with a seven-frame lunge.
#pragma once

#include <array>
#include <cstdint>

#include "cast/stateful_swimmer.h"

class HunterSprite : public StatefulSwimmer {
 public:
  enum State : std::int16_t {
    kGone = 0,     // enters again at its next step
    kWaiting = 1,  // off the stage for entryDelay steps
    kHunting = 2,
    kEating = 3,
  };

  // Offsets into the pictures at 100 %, scaled by the size scale where they are used.
  static constexpr std::int16_t kMouthHeight = 54;
  static constexpr std::int16_t kBiteAheadLeft = -39;   // from the left edge, heading 0
  static constexpr std::int16_t kBiteAheadRight = 180;  // from the left edge, heading 1
  static constexpr std::int16_t kReach = 12;
  static constexpr std::int16_t kHeadInset = 2;
  static constexpr std::int16_t kLungeLift = 11;
  static constexpr std::int16_t kEatingFrames = 7;

  void Step() override;
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;

  // The prey whose head the bite point reaches now, first in the stage's list; null when
  // none or when the bite point is off the stage.
  Sprite* FindCatch();
  // The nearest prey swimming head-on toward the mouth and still ahead of it; null when none.
  Sprite* FindTarget();

  // The kind's pictures in the scene, one per heading, shared by every hunter.
  std::array<ImageStrip, 2>& Strips() const;        // hunting, 3 frames
  std::array<ImageStrip, 2>& EatingStrips() const;  // eating, 7 frames

  std::int16_t eatingWidth = 0;  // frame widths of the heading-0 pictures
  std::int16_t huntingWidth = 0;

 private:
  void Enter();
  // Advance, steer or wander, clamp; state kGone when the hunter has left the stage.
  void ChaseSwim();
  void Bite(Sprite* prey);
  void FinishMeal();
};
