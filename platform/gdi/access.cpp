/*
 * Gives drawing code outside the raster calls what lies behind a handle: pixel memory, clip,
 * origin and colour conversion. Such code takes Pixels and the clip rectangles, writes the memory
 * itself and then reports the area through NotifyChanged, since writes made through the pointer
 * record no damage. Font and pen objects share the handle table through a Foreign wrapper.
 */
#include "platform/gdi_access.h"

#include "platform/gdi/objects.h"

namespace platform::gdi {

namespace {

Pixels FromTarget(const Target& t) {
  return Pixels{t.bits, t.width, t.height, t.pitchBytes, t.mono ? PixelFormat::Mono : PixelFormat::Rgb32};
}

}  // namespace

bool GetTarget(HDC handle, Pixels* out) {
  Dc* dc = LookupDc(handle, "GetTarget");
  Target t;
  if (!dc || !out || !ResolveTarget(*dc, &t)) return false;
  *out = FromTarget(t);
  return true;
}

bool GetBitmapPixels(HBITMAP handle, Pixels* out) {
  Bitmap* b = LookupBitmap(handle, "GetBitmapPixels");
  if (!b || !out) return false;
  *out = FromTarget(Target{b->bytes(), b->width, b->height, b->pitchBytes, b->mono()});
  return true;
}

// Rectangles are in device coordinates; a bad handle or a context without a target gives an empty
// list, so a loop over it draws nothing.
std::vector<RECT> ClipRects(HDC handle) {
  Dc* dc = LookupDc(handle, "ClipRects");
  Target t;
  if (!dc || !ResolveTarget(*dc, &t)) return {};
  return DeviceClip(*dc, t);
}

POINT GetOrigin(HDC handle) {
  Dc* dc = LookupDc(handle, "GetOrigin");
  return dc ? dc->origin : POINT{0, 0};
}

void NotifyChanged(HDC handle, const RECT& area) {
  Dc* dc = LookupDc(handle, "NotifyChanged");
  Target t;
  if (!dc || !ResolveTarget(*dc, &t)) return;
  // No origin is added, so the area must be in device coordinates: (-5, 0, 10, 10) on a 100 x 100
  // target is recorded as (0, 0, 10, 10).
  RECT bounds{0, 0, std::int16_t(t.width), std::int16_t(t.height)}, clipped;
  if (IntersectRect(&clipped, &area, &bounds)) Damage(*dc, clipped);
}

void SetOrigin(HDC handle, int x, int y) {
  if (Dc* dc = LookupDc(handle, "SetOrigin")) dc->origin = POINT{std::int16_t(x), std::int16_t(y)};
}

void SetSystemClip(HDC handle, const std::vector<RECT>& rects) {
  if (Dc* dc = LookupDc(handle, "SetSystemClip"); dc && dc->surface) dc->system = rects;
}

void ResetSystemClip(HDC handle) {
  // Empties the optional itself, which is a different state from a stored empty list.
  if (Dc* dc = LookupDc(handle, "ResetSystemClip")) dc->system.reset();
}

std::uint32_t ColorToPixel(HDC handle, COLORREF color) {
  Dc* dc = LookupDc(handle, "ColorToPixel");
  Target t;
  if (!dc) return 0;
  bool mono = ResolveTarget(*dc, &t) && t.mono;
  return PixelFor(*dc, color, mono);
}

COLORREF PixelToColor(HDC handle, std::uint32_t pixel) {
  Dc* dc = LookupDc(handle, "PixelToColor");
  Target t;
  if (dc && ResolveTarget(*dc, &t) && t.mono) return pixel ? RGB(255, 255, 255) : RGB(0, 0, 0);
  return PixelToRgb(pixel);
}

HGDIOBJ AddForeignObject(GdiKind kind, std::unique_ptr<ForeignObject> object) {
  if ((kind != GdiKind::Font && kind != GdiKind::Pen) || !object) return nullptr;
  auto holder = std::make_unique<Foreign>();
  holder->object = std::move(object);
  return Insert(kind, std::move(holder));
}

ForeignObject* LookupForeign(HGDIOBJ handle, GdiKind kind) {
  // Settling the kind first gives null for any other handle, so LookupAs is reached only with a
  // matching one.
  if (KindOf(handle) != kind || (kind != GdiKind::Font && kind != GdiKind::Pen)) return nullptr;
  return LookupAs<Foreign>(handle, kind, "LookupForeign")->object.get();
}

}  // namespace platform::gdi
