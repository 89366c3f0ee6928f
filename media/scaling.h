// Scaling a picture once, after loading, so that drawing blits it one to one.
#pragma once

#include "platform/windows.h"

// The size of a W x H picture of `frameCount` stacked frames at `percent`: the
// same rounding as ScaleByPercent, then the height made a whole number of equal
// frames.
SIZE ScaledBitmapSize(int width, int height, WORD percent, WORD frameCount);

// A new bitmap of the same format holding the picture at `percent`, or 0 when
// it cannot be made; the input stays the caller's. Reductions AND the dropped
// pixels, so the black (opaque) parts of a mask survive however thin they are.
HBITMAP ScaleBitmap(HBITMAP bitmap, WORD percent, WORD frameCount);
