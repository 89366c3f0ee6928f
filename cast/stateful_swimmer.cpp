/*
 * Enters a swimmer from a random side and turns its pictures. The heading is chosen before the
 * placing, since it selects the strip, the stem and the side to start from.
 */
#include "cast/stateful_swimmer.h"

#include "cast/swim_step.h"
#include "platform/crt.h"

void StatefulSwimmer::EnterFromSide(const Entry& entry) {
  Hide();
  state = entry.state;
  heading = ChooseHeading();
  entryDelay = static_cast<std::int16_t>(crt::rand() % entry.delayRange);
  swimSpeed = static_cast<std::int16_t>(crt::rand() % entry.speedRange + entry.speedBase);
  PlaceAtSide(*this, entry.strips[heading], entry.stems[heading], entry.frames);
  frameCountdown = 1;
  ShowAtSide(*this);
}

void StatefulSwimmer::NextSwimFrame() {
  if (--frameCountdown > 0) return;
  AdvancePingPong(*this, pingPongForward, false);
  frameCountdown = 1;
}
