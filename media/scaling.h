// Scaling a picture once, after loading, so that drawing blits it one to one.
#pragma once

#include "platform/windows.h"

// The size of a W x H picture of `frameCount` stacked frames at `percent`: the
// same rounding as ScaleByPercent, then the height made a whole number of equal
// frames.
SIZE ScaledBitmapSize(int width, int height, WORD percent, WORD frameCount);

// A new bitmap of the same format holding the picture at `percent`, or 0 when
// it cannot be made; the input stays the caller's. A mask is reduced by ANDing
// the dropped pixels, so its black (opaque) parts survive however thin they are;
// a colour picture by averaging into its own colours, keeping black ink where it
// covers much of a pixel.
//
// A sprite's image is black wherever its mask lets the background through;
// shrunk as Masked it stays black wherever the shrunk mask does. An Opaque
// picture, drawn without a mask, has no such pixels.
enum class Backing { Masked, Opaque };
HBITMAP ScaleBitmap(HBITMAP bitmap, WORD percent, WORD frameCount, Backing backing = Backing::Masked);
