// The side entry and the swim step of the integer swimmers, over any kind that has the fields
// lastStep, heading, swimSpeed, x, y, entryDelay, framePeriod, frameCountdown and
// pingPongForward and an Enter(): the fish, Pimsy and Wobbin each keep their own field order.
#pragma once

#include <cstdint>
#include <string_view>

#include "cast/cast_helpers.h"
#include "stage/sprite_trace.h"

// After the kind has hidden itself and chosen its heading: the heading's pictures and a place
// just beyond the side it enters from.
template <class Kind>
void PlaceAtSide(Kind& sprite, ImageStrip& strip, std::string_view stem, std::int16_t frames) {
  EnsureStripNamed(sprite, strip, stem, frames);
  sprite.UseStrip(&strip);
  const RECT stage = StageBounds(sprite);
  sprite.x = EntryX(stage, sprite.heading, sprite.width);
  sprite.y = EntryY(stage, sprite.height);
  sprite.lastStep = sprite.Scene().Now();
}

// The end of every side entry of a ping-pong kind: frame 0, the place, visible.
template <class Kind>
void ShowAtSide(Kind& sprite) {
  AdvancePingPong(sprite, sprite.pingPongForward, true);
  sprite.MoveTo(sprite.x, sprite.y);
  TraceSprite("enter", sprite);
  sprite.Show();
}

// The swim step up to and including the move; false when the step ends before it (not due,
// still waiting off the stage, or gone past the far edge and entered again).
template <class Kind>
bool SwimAndMove(Kind& sprite, std::int16_t wanderAmplitude) {
  if (!IsStepDue(sprite, sprite.lastStep)) return false;
  if (sprite.entryDelay > 0) {
    --sprite.entryDelay;
    return false;
  }
  const RECT stage = StageBounds(sprite);
  sprite.x = AdvanceX(sprite, sprite.x, sprite.swimSpeed, sprite.heading);
  sprite.y = Wander(sprite, sprite.y, wanderAmplitude, sprite.height, stage);
  if (HasLeft(stage, sprite.heading, sprite.x, sprite.width)) {
    sprite.Enter();
    return false;
  }
  sprite.MoveTo(sprite.x, sprite.y);
  return true;
}

// One frame of the ping-pong every framePeriod steps.
template <class Kind>
void PingPongTiming(Kind& sprite) {
  if (--sprite.frameCountdown <= 0) {
    AdvancePingPong(sprite, sprite.pingPongForward, false);
    sprite.frameCountdown = sprite.framePeriod;
  }
}

// NotifyReset of the kinds that wait after entering.
template <class Kind>
void ResetSwimmer(Kind& sprite) {
  sprite.lastStep = 0;
  sprite.x = 0;
  sprite.y = 0;
  sprite.entryDelay = 0;
}
