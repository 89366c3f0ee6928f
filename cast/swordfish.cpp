#include "cast/swordfish.h"

#include "cast/cast_helpers.h"

void SwordfishSprite::Strike() {
  if (currentFrame < 0 || currentFrame >= 3) return;
  const RECT stage = StageBounds(*this);
  const int tipX = bounds.left + SizeScaled(*this, kTipX[heading][currentFrame]);
  const int tipY = bounds.top + SizeScaled(*this, kTipY);
  if (tipX < 0 || tipX >= stage.right || tipY < 0 || tipY >= stage.bottom) return;
  // Every blowfish under the tip is struck, not only the first.
  // Only blowfish are hit-tested. A strike changes only the blowfish's state, so the list
  // stays as it is meanwhile.
  for (Sprite* s : KindOnStage(kKindBlowfish)) {
    if (s == this || s->showCount < 1) continue;
    if (s->HitTest(static_cast<std::int16_t>(tipX), static_cast<std::int16_t>(tipY)) != 0)
      s->Notify(NotifyStrike, 0, nullptr);
  }
}

void SwordfishSprite::Step() {
  if (!SwimAndMove(*this, kSwimmerWander)) return;
  PingPongTiming(*this);
  Strike();
}
