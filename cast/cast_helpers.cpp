/*
 * Small building blocks that the sprite kinds combine in their entry and step code. Timing rests
 * on one interval, shared by the gate and the forecast of when it opens. Movement is worked out in
 * whole pixels, passed through the scene's speed scale and then bounded or tested against the
 * stage. Picture loading fills a strip on first use and does nothing afterwards.
 */
#include "cast/cast_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "media/pictures.h"
#include "platform/crt.h"

namespace {

std::int16_t Clamp16(long value) {
  return static_cast<std::int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

std::int16_t ScaleByPercent(std::uint16_t percent, std::int16_t value) {
  if (percent == 100) return value;
  const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(value));
  // Rounding the magnitude treats both directions alike: 50 % of 3 is (150 + 49) / 100 = 1, and of
  // -3 it is -1. Adding 50 instead would round halves up.
  const std::int64_t scaled = (magnitude * percent + 49) / 100;
  return static_cast<std::int16_t>(value < 0 ? -scaled : scaled);
}

// With 3 frames, stepping on from frame 2 gives n = 3, which becomes 1 and turns the direction;
// stepping back from 0 gives -1, which also becomes 1. With 2 frames it simply alternates. A strip
// of one frame stays at 0 and leaves forward untouched.
void AdvancePingPong(Sprite& sprite, std::int16_t& forward, bool restart) {
  int n = 0;
  if (sprite.frameCount <= 1) {
    n = 0;
  } else if (restart) {
    forward = 1;
  } else if (forward == 1) {
    n = sprite.currentFrame + 1;
    if (n >= sprite.frameCount) {
      n = std::max(sprite.frameCount - 2, 0);
      forward = 0;
    }
  } else {
    n = sprite.currentFrame - 1;
    if (n < 0) {
      n = 1;
      forward = 1;
    }
  }
  sprite.SetFrame(static_cast<std::int16_t>(n));
}

std::int16_t PointDistance(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  const double dx = std::abs(static_cast<std::int16_t>(x1 - x2));
  const double dy = std::abs(static_cast<std::int16_t>(y1 - y2));
  return static_cast<std::int16_t>(static_cast<long>(std::sqrt(dx * dx + dy * dy) + 0.5));
}

namespace {
// A speed of 50 gives 40 ms. At 10 or below the interval is 0 and every call is due; without the
// test the unsigned subtraction would wrap to a huge interval.
DWORD StepInterval(const Sprite& sprite) {
  const WORD speed = sprite.Scene().settings.speed;
  return speed > 10 ? speed - 10u : 0u;
}
}  // namespace

bool IsStepDue(const Sprite& sprite, DWORD& lastStep) {
  const DWORD now = sprite.Scene().Now();
  if (now - lastStep < StepInterval(sprite)) return false;
  // Set to now, not to lastStep plus the interval, so steps missed during a delay are not made up
  // in a burst.
  lastStep = now;
  return true;
}

// Uses the same interval and the same wrapping subtraction as IsStepDue; change them together, or
// a caller would wake too early or too late.
DWORD MillisecondsToStepDue(const Sprite& sprite, DWORD lastStep, DWORD now) {
  const DWORD interval = StepInterval(sprite);
  const DWORD elapsed = now - lastStep;
  return elapsed < interval ? interval - elapsed : 0;
}

bool ClockReached(DWORD now, DWORD due) {
  // The signed difference handles the wrap: now = 5 and due = 0xFFFFFFFB differ by 10, so the time
  // is reached.
  return static_cast<std::int32_t>(now - due) >= 0;
}

void EnsureStrip(const Sprite& sprite, ImageStrip& entry, LPCSTR imageName, LPCSTR maskName,
                 std::int16_t frameCount) {
  if (entry.Loaded()) return;
  const auto frames = static_cast<WORD>(frameCount);
  const SceneContext& scene = sprite.Scene();
  HBITMAP image = LoadSpriteImage(imageName, frames, scene);
  HBITMAP mask = LoadSpriteMask(maskName, frames, scene);
  entry.Assign(image, mask, frameCount, kHandedOver);
}

void EnsureStripNamed(const Sprite& sprite, ImageStrip& entry, std::string_view stem,
                      std::int16_t frameCount) {
  // EnsureStrip tests this too; testing here first saves formatting the names on each later entry.
  if (entry.Loaded()) return;
  char imageName[40];
  char maskName[40];
  const int length = static_cast<int>(stem.size());
  // A string_view need not end in a null character, so its length bounds the copy.
  std::snprintf(imageName, sizeof imageName, "%.*s_image", length, stem.data());
  std::snprintf(maskName, sizeof maskName, "%.*s_mask", length, stem.data());
  EnsureStrip(sprite, entry, imageName, maskName, frameCount);
}

std::int16_t ChooseHeading() {
  return crt::rand() % 2 == 0 ? kHeadingRight : kHeadingLeft;
}

char HeadingLetter(std::int16_t heading) {
  return heading == kHeadingLeft ? 'L' : 'R';
}

RECT StageBounds(const Sprite& sprite) {
  RECT stage{};
  sprite.GetStageBounds(&stage);
  return stage;
}

std::int16_t EntryX(const RECT& stage, std::int16_t heading, std::int16_t width) {
  return static_cast<std::int16_t>(heading == kHeadingLeft ? stage.right + width : stage.left - width);
}

std::int16_t EntryY(const RECT& stage, std::int16_t height) {
  // The test also keeps zero and negative values away from the modulus.
  const int range = stage.bottom - height;
  return range > 0 ? static_cast<std::int16_t>(crt::rand() % range) : stage.top;
}

std::int16_t SizeScaled(const Sprite& sprite, std::int16_t offset) {
  return ScaleByPercent(sprite.Scene().settings.sizeScale, offset);
}

std::int16_t SpeedScaled(const Sprite& sprite, std::int16_t move) {
  return ScaleByPercent(sprite.Scene().settings.speedScale, move);
}

std::int16_t AdvanceX(const Sprite& sprite, std::int16_t x, std::int16_t swimSpeed, std::int16_t heading) {
  int v = swimSpeed;
  // One step in ten draws an extra 0 or 1, so about one in twenty is a pixel faster before
  // scaling.
  if (crt::rand() % 10 == 0) v += crt::rand() % 2;
  if (heading == kHeadingLeft) v = -v;
  return static_cast<std::int16_t>(x + SpeedScaled(sprite, Clamp16(v)));
}

std::int16_t AdvanceX(const Sprite& sprite, std::int16_t x, float swimSpeed) {
  // Converting an out-of-range float is undefined; no speed comes near the bound in practice.
  const float bounded = std::clamp(swimSpeed, static_cast<float>(INT16_MIN), static_cast<float>(INT16_MAX));
  const auto whole = static_cast<std::int16_t>(bounded);
  return static_cast<std::int16_t>(x + SpeedScaled(sprite, whole));
}

std::int16_t Wander(const Sprite& sprite, std::int16_t y, std::int16_t amplitude, std::int16_t height,
                    const RECT& stage) {
  // amplitude must not be 0. An amplitude of 2 gives -1, 0 or 1, and a speed scale of 50 % rounds
  // all of these to 0.
  int dy = crt::rand() % amplitude;
  if (crt::rand() % 2 == 0) dy = -dy;
  return KeepInsideStage(y + SpeedScaled(sprite, static_cast<std::int16_t>(dy)), height, stage);
}

// y arrives as an int so that a sum beyond 16 bits is bounded before it is narrowed. On a stage
// 600 high, a sprite of 50 at y = 560 is put at 549.
std::int16_t KeepInsideStage(int y, std::int16_t height, const RECT& stage) {
  if (y < stage.top) return static_cast<std::int16_t>(stage.top + 1);
  if (y + height > stage.bottom) return static_cast<std::int16_t>(stage.bottom - height - 1);
  return static_cast<std::int16_t>(y);
}

bool HasLeft(const RECT& stage, std::int16_t heading, std::int16_t x, std::int16_t width) {
  // Only the far edge counts, so a sprite still waiting at its EntryX, outside the opposite edge,
  // has not left.
  return heading == kHeadingLeft ? x < stage.left - width : x > stage.right;
}
