// The title character: a stroke swimmer that glides on frames 0 to 5 and kicks on 6 to 10.
#pragma once

#include "cast/stroke_sprite.h"

inline constexpr StrokeStyle kGrondelStroke{
    .stem = "grondel",
    .frames = 11,
    .firstGlideFrame = 0,
    .lastGlideFrame = 5,
    .glideChange = 0.5f,
    .floor = 2.0f,
    .kickChange = 0.8f,
    .kickExtra = 1.0f,
    .kickExtraModulus = 2,  // rand() odd: every other kick on average
    .kickExtraRemainder = 1,
};

class GrondelSprite final : public StrokeSprite<kGrondelStroke> {};

extern template class StrokeSprite<kGrondelStroke>;
