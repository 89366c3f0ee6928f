// Pimsy: a plain swimmer of speed 4 or 5 that changes frame at every step.
#pragma once

#include "cast/plain_swimmer.h"

inline constexpr SwimmerStyle kPimsyStyle{
    .stem = "pimsy",
    .slowestSpeed = 4,
    .speedChoices = 2,
    .delayChoices = 75,
    .framePeriod = 1,
};

class PimsySprite final : public PlainSwimmer<kPimsyStyle> {};

extern template class PlainSwimmer<kPimsyStyle>;
