/*
 * Step carries the fish from waiting through swimming to gone and back to Enter, while a hunter
 * steps in from outside through Notify. The shared state field joins the two: it decides both how
 * a step moves the fish and how queries and bites are answered.
 */
#include "cast/prey.h"

#include "cast/cast_helpers.h"

namespace {

constexpr const char* kStems[2] = {"preyL", "preyR"};

}  // namespace

PreySprite::PreySprite() {
  kind = kKindPrey;
}

std::array<ImageStrip, 2>& PreySprite::Strips() const {
  return KindStrips<PreySprite, 2>(*this);
}

LONG PreySprite::Notify(std::int16_t code, std::int16_t, void*) {
  switch (code) {
    case NotifyStart:
      Enter();
      return 0;
    case NotifyQueryKind:
      return kind;
    case NotifyEaten:
      // Only a swimming prey can be eaten, so two hunters never share one.
      if (state != kSwimming) return 0;
      Hide();
      state = kEaten;
      return 1;
    case NotifyQueryHeading:
      // Hunters compare this answer with the oncoming heading, so a waiting, eaten or gone prey is
      // passed over.
      if (state != kSwimming) return kNotSwimming;
      return heading == kHeadingLeft ? kSwimmingLeftward : kSwimmingRightward;
    default:
      return 0;
  }
}

// Draws a delay of 0 to 79 steps and a speed of 6 to 9.
void PreySprite::Enter() {
  EnterFromSide({.state = kWaiting,
                 .delayRange = 80,
                 .speedBase = 6,
                 .speedRange = 4,
                 .strips = Strips().data(),
                 .stems = kStems,
                 .frames = 3});
}

void PreySprite::Step() {
  if (!IsStepDue(*this, lastStep)) return;
  switch (state) {
    case kGone:
      Enter();
      return;
    case kWaiting:
      // A drawn delay of 0 still costs this one step.
      if (--entryDelay <= 0) state = kSwimming;
      return;
    case kSwimming: {
      const RECT stage = StageBounds(*this);
      x = AdvanceX(*this, x, swimSpeed, heading);
      y = Wander(*this, y, 3, height, stage);
      if (HasLeft(stage, heading, x, width)) {
        state = kGone;
        return;
      }
      MoveTo(x, y);
      NextSwimFrame();
      return;
    }
    // This step only turns the state to kGone; the new entry follows one step later.
    case kEaten:
      Hide();
      state = kGone;
      return;
    default:
      return;
  }
}
