#pragma once

#include "platform/gdi.h"

// A new bitmap of the same size and format holding the same pixels; null when the source is
// not a bitmap or the copy cannot be made. The caller owns the copy.
HBITMAP CopyBitmap(HBITMAP source);
