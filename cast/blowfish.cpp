/*
 * Drives a blowfish through a cycle of states, advanced in Step whenever the step gate opens.
 * Notify merely marks a strike; the next step swaps in the blown-up strip through Pop, and two
 * further states time its frames. Leaving the stage and finishing the pop both lead back to Enter.
 */
#include "cast/blowfish.h"

#include "cast/cast_helpers.h"
#include "cast/swim_step.h"
#include "media/sound_effects.h"
#include "stage/sprite_trace.h"

namespace {

constexpr const char* kStems[2] = {"blowfishL", "blowfishR"};
constexpr const char* kBlowupStems[2] = {"blowupL", "blowupR"};
constexpr std::int16_t kBlowupFrames = 2;

}  // namespace

BlowfishSprite::BlowfishSprite() {
  kind = kKindBlowfish;
}

std::array<ImageStrip, 2>& BlowfishSprite::Strips() const {
  return KindStrips<BlowfishSprite, 2>(*this);
}

std::array<ImageStrip, 2>& BlowfishSprite::BlowupStrips() const {
  // Set number 1 gives these strips a storage type of their own, apart from the swimming ones in
  // set 0.
  return KindStrips<BlowfishSprite, 2, 1>(*this);
}

LONG BlowfishSprite::Notify(std::int16_t code, std::int16_t, void*) {
  switch (code) {
    case NotifyReset:
      ResetSwimmer(*this);
      return 0;
    case NotifyStart:
      Enter();
      return 0;
    case NotifyQueryKind:
      return kind;
    case NotifyStrike:
      // Only a swimming blowfish can be struck, so a second strike cannot restart the pop.
      if (state == kSwimming) state = kStruck;
      return 0;
    default:
      return 0;
  }
}

void BlowfishSprite::Enter() {
  EnterFromSide({.state = kSwimming,
                 .delayRange = 150,
                 .speedBase = 2,
                 .speedRange = 3,
                 .strips = Strips().data(),
                 .stems = kStems,
                 .frames = 3});
}

void BlowfishSprite::Pop() {
  PlaySoundResource(Scene().settings, "POP");
  TraceSprite("pop", *this);
  // Taken before UseStrip changes the size: going from 40 to 60 pixels wide shifts the picture by
  // (40 - 60) / 2 = -10.
  const std::int16_t oldWidth = width;
  const std::int16_t oldHeight = height;
  ImageStrip& blowup = BlowupStrips()[static_cast<std::size_t>(heading)];
  EnsureStripNamed(*this, blowup, kBlowupStems[heading], kBlowupFrames);
  UseStrip(&blowup);
  // Centred on the blowfish; x and y stay where the blowfish is.
  MoveTo(static_cast<std::int16_t>(x + (oldWidth - width) / 2),
         static_cast<std::int16_t>(y + (oldHeight - height) / 2));
  SetFrame(0);
  state = kPopped;
  frameCountdown = 1;
}

void BlowfishSprite::Step() {
  if (!IsStepDue(*this, lastStep)) return;
  if (entryDelay > 0) {
    --entryDelay;
    return;
  }
  // x and y move on in every state, unseen while the blowfish is popped.
  const RECT stage = StageBounds(*this);
  x = AdvanceX(*this, x, swimSpeed, heading);
  y = Wander(*this, y, 2, height, stage);
  // Tested in every state, so a popped blowfish that drifts past the edge enters again without
  // finishing its pop.
  if (HasLeft(stage, heading, x, width)) state = kGone;
  switch (state) {
    case kGone:
      Enter();
      return;
    case kSwimming:
      MoveTo(x, y);
      NextSwimFrame();
      return;
    case kStruck:
      Pop();
      return;
    case kPopped:
      // Pop sets the countdown to 1, so frame 0 lasts one step; the 2 set below keeps frame 1 for
      // two.
      if (--frameCountdown > 0) return;
      SetFrame(1);
      frameCountdown = 2;
      state = kFading;
      return;
    case kFading:
      if (--frameCountdown <= 0) Enter();
      return;
    default:
      return;
  }
}
