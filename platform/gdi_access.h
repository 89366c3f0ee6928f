// The raster module's inside view for the other platform modules (text, controls, window
// presentation, screenshots) and for the stage, which reads its strips' pixels once: the
// pixels a device context draws on, its clipping, its colours, and the way to report changes
// so that a surface learns of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi.h"
#include "platform/surface.h"

namespace platform::gdi {

// Pixel memory. Colour pixels are 32-bit 0x00RRGGBB; monochrome rows hold one bit per pixel,
// most significant bit first, 1 for white, rows padded to 16 bits.
enum class PixelFormat { Mono, Rgb32 };
struct Pixels {
  void* bits = nullptr;
  int width = 0;
  int height = 0;
  int pitchBytes = 0;
  PixelFormat format = PixelFormat::Rgb32;
};

// What a context draws on: its selected bitmap or its surface. False for an invalid handle.
bool GetTarget(HDC dc, Pixels* out);
// A bitmap's own pixels by handle (for screenshots, recorders and the stage's frame boxes).
// False for an invalid handle.
bool GetBitmapPixels(HBITMAP bitmap, Pixels* out);

// Where drawing in the context may change pixels, in target (device) coordinates: the target's
// bounds, the system clip of a surface context and the selected clip region, intersected.
std::vector<RECT> ClipRects(HDC dc);
// Logical (0, 0) of the context sits at this point of its target.
POINT GetOrigin(HDC dc);

// Called by code that wrote into GetTarget's pixels directly: fires Surface::Damaged for a
// surface context (the rectangle is in target coordinates and is clipped to the target).
void NotifyChanged(HDC dc, const RECT& area);

// For the window system: a surface context drawing at an origin inside its surface, limited to
// the given rectangles of the surface (the visible part of a window). No rectangles: nothing.
void SetOrigin(HDC dc, int x, int y);
void SetSystemClip(HDC dc, const std::vector<RECT>& rects);
void ResetSystemClip(HDC dc);  // the whole surface

// A colour as the context stores it in its target: the 0x00RRGGBB pixel for a colour target
// (mapped to the realised palette when one is selected), 0 or 1 for a monochrome target.
std::uint32_t ColorToPixel(HDC dc, COLORREF color);
COLORREF PixelToColor(HDC dc, std::uint32_t pixel);

// Objects of other modules (fonts, pens) live in the same handle table, so that SelectObject,
// DeleteObject and GetStockObject work on them too. Deleting the handle destroys the object.
struct ForeignObject {
  virtual ~ForeignObject() = default;
};
HGDIOBJ AddForeignObject(GdiKind kind, std::unique_ptr<ForeignObject> object);  // Font or Pen
ForeignObject* LookupForeign(HGDIOBJ handle, GdiKind kind);  // null when the handle is not of that kind
void RegisterStockObject(int index, HGDIOBJ object);         // GetStockObject(index) gives it
// The font or pen selected in a context (null when none was ever selected).
HGDIOBJ SelectedObject(HDC dc, GdiKind kind);

}  // namespace platform::gdi
