// Pixel memory that a device context can draw on but does not own: a window's backing store,
// the headless screen, a test's buffer. The raster module draws into it; whoever owns it
// learns of every change through Damaged, so that only changed rectangles are presented.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace platform {

// Pixels are 32 bits, 0x00RRGGBB (the top byte is ignored on reads and written as 0).
struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels from one row to the next

  virtual ~Surface() = default;
  // Called after each drawing call with the clipped rectangle it may have changed.
  virtual void Damaged(const RECT& /*area*/) {}
};

// A device context that draws on the surface, in the display's colour format. The surface must
// outlive the context; DeleteSurfaceDC frees it (DeleteDC refuses it, as ReleaseDC would be
// the right call for a window's context).
HDC CreateSurfaceDC(Surface* surface);
void DeleteSurfaceDC(HDC dc);

}  // namespace platform
