// What every kind of the cast shares: the codes sprites send each other, the step gate, the
// integer scaling of speeds and offsets, the ping-pong frame sequence, the kinds' picture
// caches, and the pieces of the side entry and the swim step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/windows.h"
#include "stage/image_strip.h"
#include "stage/sprite.h"

// Codes sent from one sprite to another during its step; arg is 0 and data null.
enum CastNotifyCode : std::int16_t {
  NotifyQueryKind = 4,     // a QuarryKind
  NotifyStrike = 5,        // a swordfish's sword touched a blowfish
  NotifyEaten = 6,         // a hunter bites a prey: 1 when it was swimming and is gone now
  NotifyQueryHeading = 7,  // a SwimHeading
};

// The answers to NotifyQueryKind, which are also the kinds the stage lists these sprites under
// (Sprite::kind), so that a hunter or a swordfish looks only at its quarry.
enum QuarryKind : std::int16_t {
  kKindOther = 0,  // everything that is nobody's quarry
  kKindBlowfish = 1,
  kKindPrey = 2,
};

// The answers to NotifyQueryHeading.
enum SwimHeading : std::int16_t {
  kNotSwimming = 0,
  kSwimmingLeftward = 1,
  kSwimmingRightward = 2,
};

// Heading 0 swims leftward and shows the "L" pictures, 1 rightward and the "R" ones.
inline constexpr std::int16_t kHeadingLeft = 0;
inline constexpr std::int16_t kHeadingRight = 1;

// value scaled by percent, rounded to nearest with exact halves toward zero; 100 % is exact.
std::int16_t ScaleByPercent(std::uint16_t percent, std::int16_t value);

// The next frame of the sequence 0, 1, ..., n-1, n-2, ..., 1, 0, 1, ... (ends not repeated);
// restart shows frame 0 moving forward.
void AdvancePingPong(Sprite& sprite, std::int16_t& forward, bool restart);

// Euclidean distance, rounded to nearest.
std::int16_t PointDistance(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// True (and lastStep set to now) when at least the scene's "Speed" interval less 10 ms has
// passed since lastStep on the scene's clock. Compares elapsed time, so the gate keeps working
// across the clock's wrap.
bool IsStepDue(const Sprite& sprite, DWORD& lastStep);
// How long from now until IsStepDue(sprite, lastStep) passes; 0 when it would pass now.
DWORD MillisecondsToStepDue(const Sprite& sprite, DWORD lastStep, DWORD now);
// True when the clock has reached `due`, across its wrap (for times less than 24 days apart).
bool ClockReached(DWORD now, DWORD due);

// Fills entry from the named image and mask, scaled by the scene's size scale, unless it is
// loaded. The entry owns the pictures.
void EnsureStrip(const Sprite& sprite, ImageStrip& entry, LPCSTR imageName, LPCSTR maskName,
                 std::int16_t frameCount);
// EnsureStrip from "<stem>_image" and "<stem>_mask".
void EnsureStripNamed(const Sprite& sprite, ImageStrip& entry, std::string_view stem,
                      std::int16_t frameCount);

// The pictures of a kind in the sprite's scene, loaded once and lent to every sprite of the
// kind there: `count` strips, keyed by the kind's class and, for a kind with more than one set,
// the set's number. They go with the scene.
template <class Kind, std::size_t count, int set = 0>
std::array<ImageStrip, count>& KindStrips(const Sprite& sprite) {
  struct Strips {
    std::array<ImageStrip, count> strips;
  };
  return sprite.Scene().KindState<Strips>().strips;
}

// 1 when rand() is even, else 0.
std::int16_t ChooseHeading();
char HeadingLetter(std::int16_t heading);

// The stage's client rectangle.
RECT StageBounds(const Sprite& sprite);
// Just beyond the side the sprite enters from: a full width past the right edge for heading
// 0, a width before the left edge for heading 1.
std::int16_t EntryX(const RECT& stage, std::int16_t heading, std::int16_t width);
// A random height at which the whole sprite fits; the top when it is at least as tall as
// the stage.
std::int16_t EntryY(const RECT& stage, std::int16_t height);

// The sprite's scene's size scale applied to an offset into its pictures at 100 %.
std::int16_t SizeScaled(const Sprite& sprite, std::int16_t offset);
// The scene's speed scale applied to a move.
std::int16_t SpeedScaled(const Sprite& sprite, std::int16_t move);

// x after one step of an integer kind: swimSpeed, now and then one more, in the heading's
// direction, scaled by the scene's speed scale.
std::int16_t AdvanceX(const Sprite& sprite, std::int16_t x, std::int16_t swimSpeed, std::int16_t heading);
// x after one step of a floating-point kind: the signed speed truncated, then scaled.
std::int16_t AdvanceX(const Sprite& sprite, std::int16_t x, float swimSpeed);
// y after a random wander of 0 to amplitude - 1 pixels up or down, scaled, kept inside the stage.
std::int16_t Wander(const Sprite& sprite, std::int16_t y, std::int16_t amplitude, std::int16_t height,
                    const RECT& stage);
// The wander's clamp: y just below the top when above it, the sprite's bottom just above the
// stage's bottom when below it, y itself otherwise.
std::int16_t KeepInsideStage(int y, std::int16_t height, const RECT& stage);
// Wholly past the edge the sprite swims toward.
bool HasLeft(const RECT& stage, std::int16_t heading, std::int16_t x, std::int16_t width);
