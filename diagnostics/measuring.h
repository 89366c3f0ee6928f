// Measuring aids for the benchmark scripts, off unless their environment variable is set:
// MARBECK_FULL_REDRAW recomposes and copies the whole stage on every tick, the cost that
// composing only the changed rectangles saves; MARBECK_COMPOSE_MERGED composes every merged
// rectangle whole instead of the pieces of it that changed; MARBECK_TRACE_TICKS traces the first paint,
// stamped with the wall clock, and the end of every tick's steps.
#pragma once

namespace measuring {

bool FullRedraw();
bool ComposeMerged();
bool TraceTicks();

// The "first-paint" line of the trace, once a run, when ticks are traced.
void FirstPaint();
// The "tick" line, at the end of a tick's steps.
void TickStepped();

}  // namespace measuring
