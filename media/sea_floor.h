// The scene's static backdrop: the sea colour, the sea floor tiled along the bottom edge and
// a few corals standing on it, painted into the stage's background so that the sprites are
// composed in front of it. With "ClearScreen" on, the backdrop is blacked out for a minute
// every fifteen minutes and then painted afresh with newly placed corals.
#pragma once

#include <cstdint>

#include "platform/windows.h"
#include "stage/sprite.h"

// A coral chosen for one painting: which of the two pictures, and where.
struct CoralPlacement {
  std::int16_t kind;  // 0 or 1
  RECT area;
};

class SeaFloorSprite : public Sprite {
 public:
  enum State : std::int16_t {
    kRedraw = 0,
    kArm = 1,
    kWait = 2,
    kBlackout = 3,
    kBlackWait = 4,
  };

  static constexpr DWORD kSceneMilliseconds = 900000;  // 15 minutes of scene
  static constexpr DWORD kBlackMilliseconds = 60000;   // 1 minute of black backdrop
  static constexpr int kMaxCorals = 5;
  static constexpr int kPlacementTries = 500;  // the last draw is not tested

  SeaFloorSprite() = default;

  // One state of the cycle per tick; no step gate.
  void Step() override;
  DWORD MillisecondsToStep(DWORD now) const override;
  // NotifyStart makes the sprite image-less and arms the first fifteen minutes.
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;

  // Paints the backdrop into the stage's background and marks the whole stage. With fill
  // 0 the sea colour is left out and the floor and corals go over what the background holds.
  void DrawSeaBackground(WORD fill, COLORREF seaColor);

  // Chooses and places 2 to 5 corals on a stage whose floor is floorHeight tall, so that
  // none overlaps another; a coral that finds no free place in its tries is left out.
  // Returns how many were placed into `placed`, in drawing order.
  static int PlaceCorals(const RECT& stageBounds, int floorHeight, const SIZE (&coralSizes)[2],
                         CoralPlacement (&placed)[kMaxCorals]);

  DWORD deadline = 0;
  std::int16_t state = kRedraw;
};
