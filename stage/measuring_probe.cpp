/*
 * Puts a probe on the stage only when full redraw or tick tracing is switched on, so other runs
 * carry none.
 */
#include "stage/measuring_probe.h"

#include "diagnostics/measuring.h"
#include "stage/stage.h"

MeasuringProbe::MeasuringProbe() : fullRedraw(measuring::FullRedraw()), traceTicks(measuring::TraceTicks()) {}

void MeasuringProbe::Step() {
  if (fullRedraw) Invalidate(nullptr);
  if (traceTicks) measuring::TickStepped();
}

DWORD MeasuringProbe::MillisecondsToStep(DWORD /*now*/) const {
  // Tracing alone never asks for a step of its own.
  return fullRedraw ? 0 : kNeverDue;
}

void AddMeasuringProbe(Stage& stage) {
  if (measuring::FullRedraw() || measuring::TraceTicks()) stage.Add(new MeasuringProbe);
}
