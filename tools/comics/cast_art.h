// The cast in the strips' greys: one function per character, each drawn around its centre,
// facing right, about one unit tall, in coordinates the caller has scaled.
#pragma once

#include "tools/comics/canvas.h"
#include "tools/comics/gag.h"

namespace comics {

// Draws the actor centred on (cx, cy), `height` pixels tall.
void DrawActor(const Canvas& canvas, const Actor& actor, double cx, double cy, double height);

}  // namespace comics
