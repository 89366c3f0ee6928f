// The trace's view of a sprite: its kind, named after its class ("HunterSprite" is
// "hunter"), and its place, so that the trace itself never needs to know what a sprite is.
#pragma once

#include "diagnostics/trace.h"

class Sprite;

// An event of a sprite: {"event":..., "kind":..., "x":..., "y":...}.
void TraceSprite(const char* event, const Sprite& sprite);
