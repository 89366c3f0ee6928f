// The cast in the strips' greys, drawn after their sprites: each character is drawn in the
// pixels of its sprite's frame, facing left as the sprites are, and mapped onto the actor's
// box in the strip.
#pragma once

#include "tools/comics/canvas.h"
#include "tools/comics/gag.h"
#include "tools/comics/layout.h"

namespace comics {

// Draws the actor centred on (cx, cy), `height` pixels to its unit.
void DrawActor(const Canvas& canvas, const Actor& actor, double cx, double cy, double height);

// Where the actor's head (eyes, mouth, Grondel's tuft) lies when drawn as above: balloons keep
// clear of it.
Rect HeadBox(const Actor& actor, double cx, double cy, double height);

}  // namespace comics
