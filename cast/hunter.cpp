/*
 * Step drives a cycle: Enter sets kWaiting, the delay runs out into kHunting, a catch leads
 * through Bite to kEating, and FinishMeal returns to kHunting. ChaseSwim moves the hunter in both
 * swimming states and sets kGone when it leaves the stage, after which the next step enters again.
 * Prey are found through the stage's list, questioned through Notify and measured by their bounds.
 */
#include "cast/hunter.h"

#include "cast/cast_helpers.h"
#include "media/sound_effects.h"
#include "platform/crt.h"
#include "stage/sprite_trace.h"

namespace {

constexpr std::int16_t kHuntingFrames = 3;
constexpr const char* kHuntingStems[2] = {"hunterL", "hunterR"};
constexpr const char* kEatingStems[2] = {"eatingL", "eatingR"};

// Takes the stage's origin as 0, 0; the right and bottom edges themselves count as outside.
bool InsideStage(const RECT& stage, int px, int py) {
  return px >= 0 && px < stage.right && py >= 0 && py < stage.bottom;
}

// The heading a prey must swim in to come at a hunter of this heading head-on.
LONG OncomingHeading(std::int16_t hunterHeading) {
  return hunterHeading == kHeadingLeft ? kSwimmingRightward : kSwimmingLeftward;
}

}  // namespace

std::array<ImageStrip, 2>& HunterSprite::Strips() const {
  return KindStrips<HunterSprite, 2>(*this);
}

std::array<ImageStrip, 2>& HunterSprite::EatingStrips() const {
  return KindStrips<HunterSprite, 2, 1>(*this);
}

LONG HunterSprite::Notify(std::int16_t code, std::int16_t, void*) {
  switch (code) {
    case NotifyStart: {
      // Both widths are measured on the heading-0 pictures but serve either heading in Bite and
      // FinishMeal, so the pictures of the two headings need matching widths.
      ImageStrip& eating = EatingStrips()[kHeadingLeft];
      EnsureStripNamed(*this, eating, kEatingStems[kHeadingLeft], kEatingFrames);
      eatingWidth = static_cast<std::int16_t>(eating.bitmapInfo.bmWidth);
      ImageStrip& hunting = Strips()[kHeadingLeft];
      EnsureStripNamed(*this, hunting, kHuntingStems[kHeadingLeft], kHuntingFrames);
      huntingWidth = static_cast<std::int16_t>(hunting.bitmapInfo.bmWidth);
      Enter();
      return 0;
    }
    case NotifyQueryKind:
      return kKindOther;  // hunters never hunt each other
    default:
      return 0;
  }
}

// Draws a delay of 0 to 119 steps and a speed of 5 to 7.
void HunterSprite::Enter() {
  EnterFromSide({.state = kWaiting,
                 .delayRange = 120,
                 .speedBase = 5,
                 .speedRange = 3,
                 .strips = Strips().data(),
                 .stems = kHuntingStems,
                 .frames = kHuntingFrames});
}

// Compares distances from the mouth to each prey's leading edge at half its height. The strict
// comparison keeps the earlier prey on a tie, and a prey at a distance of 32000 or more is not
// chosen.
Sprite* HunterSprite::FindTarget() {
  const std::int16_t mouthX = heading == kHeadingLeft ? x : static_cast<std::int16_t>(x + width);
  const std::int16_t mouthY = static_cast<std::int16_t>(y + SizeScaled(*this, kMouthHeight));
  std::int16_t best = 32000;
  Sprite* target = nullptr;
  for (Sprite* s : KindOnStage(kKindPrey)) {
    if (s == this || s->showCount < 1) continue;
    const LONG h = s->Notify(NotifyQueryHeading, 0, nullptr);
    if (h != OncomingHeading(heading)) continue;
    // A prey swimming leftward has its head at its left edge, one swimming rightward at its right
    // edge.
    const auto headX =
        static_cast<std::int16_t>(h == kSwimmingLeftward ? s->bounds.left : s->bounds.left + s->width);
    const auto headY = static_cast<std::int16_t>(s->bounds.top + s->height / 2);
    const bool ahead = heading == kHeadingLeft ? headX < mouthX : headX > mouthX;
    if (!ahead) continue;
    const std::int16_t d = PointDistance(mouthX, mouthY, headX, headY);
    if (d < best) {
      best = d;
      target = s;
    }
  }
  return target;
}

Sprite* HunterSprite::FindCatch() {
  const RECT stage = StageBounds(*this);
  // At 100 % with bounds.left at 300, the bite point lies at 261 when heading left and at 480 when
  // heading right.
  const int biteX =
      bounds.left + SizeScaled(*this, heading == kHeadingLeft ? kBiteAheadLeft : kBiteAheadRight);
  const int biteY = bounds.top + SizeScaled(*this, kMouthHeight);
  if (!InsideStage(stage, biteX, biteY)) return nullptr;
  const std::int16_t inset = SizeScaled(*this, kHeadInset);
  const std::int16_t reach = SizeScaled(*this, kReach);
  for (Sprite* s : KindOnStage(kKindPrey)) {
    if (s == this || s->showCount < 1) continue;
    if (s->Notify(NotifyQueryHeading, 0, nullptr) != OncomingHeading(heading)) continue;
    // The head of a prey coming at the hunter lies just inside its front edge.
    const int headX = heading == kHeadingLeft ? s->bounds.left + s->width - inset : s->bounds.left + inset;
    const int headY = s->bounds.top + s->height / 2;
    if (PointDistance(static_cast<std::int16_t>(biteX), static_cast<std::int16_t>(biteY),
                      static_cast<std::int16_t>(headX), static_cast<std::int16_t>(headY)) <= reach)
      return s;
  }
  return nullptr;
}

// Changes only x, y and state; the caller must check for kGone and then call MoveTo itself.
void HunterSprite::ChaseSwim() {
  const RECT stage = StageBounds(*this);
  x = AdvanceX(*this, x, swimSpeed, heading);
  int dy;
  Sprite* target = FindTarget();
  // A target whose top left corner is still off the stage is not followed, and the hunter wanders
  // instead.
  if (target != nullptr && InsideStage(stage, target->bounds.left, target->bounds.top)) {
    // Steer the mouth toward the middle of the target.
    const int goal = target->bounds.top + target->height / 2;
    // Steers by 0 to 3 before scaling; y grows downward, so a mouth at or below the goal turns the
    // step upward.
    dy = crt::rand() % 4;
    if (y + SizeScaled(*this, kMouthHeight) >= goal) dy = -dy;
  } else {
    dy = crt::rand() % 3;
    if (crt::rand() % 2 == 0) dy = -dy;
  }
  y = KeepInsideStage(static_cast<std::int16_t>(y + SpeedScaled(*this, static_cast<std::int16_t>(dy))),
                      height, stage);
  if (HasLeft(stage, heading, x, width)) state = kGone;
}

// Needs the eating strip loaded beforehand, since it is put to use here without a check.
void HunterSprite::Bite(Sprite* prey) {
  // A PreySprite hides and leaves its swimming state at once, so later heading queries no longer
  // make it a catch.
  prey->Notify(NotifyEaten, 0, nullptr);
  TraceSprite("bite", *this);
  UseStrip(&EatingStrips()[static_cast<std::size_t>(heading)]);
  SetFrame(0);
  // The edge behind the hunter stays; the larger eating picture reaches further ahead.
  if (heading == kHeadingLeft) x = static_cast<std::int16_t>(x + huntingWidth - eatingWidth);
  // FinishMeal adds the same scaled lift back, so the lunge leaves no lasting change in height.
  y = static_cast<std::int16_t>(y - SizeScaled(*this, kLungeLift));
  MoveTo(x, y);
  state = kEating;
}

// Together with Bite this carries the hunter ahead by the difference in width. With widths 180 and
// 220, a leftward hunter moves 40 left in Bite and a rightward one 40 right here.
void HunterSprite::FinishMeal() {
  ImageStrip& hunting = Strips()[static_cast<std::size_t>(heading)];
  EnsureStripNamed(*this, hunting, kHuntingStems[heading], kHuntingFrames);
  UseStrip(&hunting);
  SetFrame(0);
  // The hunting picture takes the place of the eating picture's front.
  if (heading == kHeadingRight) x = static_cast<std::int16_t>(x + eatingWidth - huntingWidth);
  y = static_cast<std::int16_t>(y + SizeScaled(*this, kLungeLift));
  MoveTo(x, y);
  state = kHunting;
}

void HunterSprite::Step() {
  if (!IsStepDue(*this, lastStep)) return;
  switch (state) {
    case kGone:
      Enter();
      return;
    case kWaiting:
      // The decrement comes before the test, so a delay of 0 or 1 takes one step.
      if (--entryDelay <= 0) state = kHunting;
      return;
    case kHunting: {
      ChaseSwim();
      if (state == kGone) return;
      MoveTo(x, y);
      NextSwimFrame();
      // FindCatch measures from bounds, not from x and y, so it has to follow the MoveTo above.
      Sprite* prey = FindCatch();
      if (prey == nullptr) return;
      // Without its eating picture the hunter's frame would never reach the end of the
      // meal: it does not bite, and the prey swims on.
      ImageStrip& eating = EatingStrips()[static_cast<std::size_t>(heading)];
      EnsureStripNamed(*this, eating, kEatingStems[heading], kEatingFrames);
      if (!eating.Loaded()) return;
      Bite(prey);
      return;
    }
    case kEating:
      ChaseSwim();
      if (state == kGone) return;
      // Bite shows frame 0 and six eating steps lead to frame 6; the seventh ends the meal.
      if (currentFrame >= kEatingFrames - 1) {
        FinishMeal();
        return;
      }
      // Tested before NextFrame, so the sound starts once per meal, at the second step after the
      // bite.
      if (currentFrame == 1) PlaySoundResource(Scene().settings, "SCREAMGULP");
      NextFrame();
      MoveTo(x, y);
      return;
    default:
      return;
  }
}
