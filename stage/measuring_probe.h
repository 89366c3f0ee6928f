// The measuring aids of diagnostics/measuring on a stage: a sprite added last, so that it runs
// after every other sprite's step and before the flush.
#pragma once

#include "stage/sprite.h"

class Stage;

class MeasuringProbe : public Sprite {
 public:
  MeasuringProbe();
  void Step() override;
  // The probe only watches the ticks that come; the full redraw wants every one.
  DWORD MillisecondsToStep(DWORD now) const override;

 private:
  bool fullRedraw;
  bool traceTicks;
};

// Adds a probe to the stage when a measuring aid is wanted.
void AddMeasuringProbe(Stage& stage);
