// The swordfish: swims across the stage like the plain swimmers and, at every step, strikes
// every blowfish whose opaque pixels the tip of its sword touches.
#pragma once

#include <cstdint>

#include "cast/plain_swimmer.h"

inline constexpr SwimmerStyle kSwordfishStyle{
    .stem = "sword", .slowestSpeed = 5, .speedChoices = 2, .delayChoices = 75, .framePeriod = 1};

class SwordfishSprite : public PlainSwimmer<kSwordfishStyle> {
 public:
  // The sword tip in each frame at 100 %, from the frame's top-left corner.
  static constexpr std::int16_t kTipX[2][3] = {{6, 1, 7}, {144, 149, 143}};
  static constexpr std::int16_t kTipY = 38;

  void Step() override;

  // Sends NotifyStrike to every visible blowfish under the tip of the frame shown now.
  void Strike();
};
