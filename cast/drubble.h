// Drubble: a stroke swimmer that kicks on frames 0 to 6 and glides on 7 to 11.
#pragma once

#include "cast/stroke_sprite.h"

inline constexpr StrokeStyle kDrubbleStroke{
    .stem = "drubble",
    .frames = 12,
    .firstGlideFrame = 7,
    .lastGlideFrame = 11,
    .glideChange = 0.6f,
    .floor = 1.0f,
    .kickChange = 0.5f,
    .kickExtra = 1.0f,
    .kickExtraModulus = 8,  // one kick in eight
    .kickExtraRemainder = 0,
};

class DrubbleSprite final : public StrokeSprite<kDrubbleStroke> {};

extern template class StrokeSprite<kDrubbleStroke>;
