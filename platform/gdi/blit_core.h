// The one loop behind BitBlt, StretchBlt, PatBlt and the fills: clipping, format conversion and
// the raster operation, row by row.
#pragma once

#include "platform/gdi/objects.h"

namespace platform::gdi {

// A source of pixels: a context's target, or a temporary picture (a stretched copy).
struct SourceView {
  Target target;
  POINT origin{0, 0};            // where logical (0, 0) of the source lies in its target
  std::uint32_t background = 0;  // the source's background colour, for colour to monochrome
};

bool SourceOf(Dc& dc, SourceView* out);
// Applies rop to the logical rectangle (x, y, w, h) of dest with the source's (sx, sy) and the
// brush; only the part inside dest's clip and the source's bounds changes.
bool Blit(Dc& dest, int x, int y, int w, int h, const SourceView* source, int sx, int sy, DWORD rop,
          HBRUSH brush);
// (dest AND mask) XOR image over the logical rectangle, as the two Blits of SRCAND and SRCINVERT.
bool MaskedImage(Dc& dest, int x, int y, int w, int h, Dc& mask, Dc& image, int sx, int sy);

}  // namespace platform::gdi
