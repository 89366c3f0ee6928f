// Wobbin: a plain swimmer of speed 3 or 4 that changes frame every second step.
#pragma once

#include "cast/plain_swimmer.h"

inline constexpr SwimmerStyle kWobbinStyle{
    .stem = "wobbin",
    .slowestSpeed = 3,
    .speedChoices = 2,
    .delayChoices = 75,
    .framePeriod = 2,
};

class WobbinSprite final : public PlainSwimmer<kWobbinStyle> {};

extern template class PlainSwimmer<kWobbinStyle>;
