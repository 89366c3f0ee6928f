#include "platform/gdi_access.h"

#include <algorithm>

#include "platform/gdi/objects.h"

namespace platform::gdi {

RasterTarget::RasterTarget(HDC handle) {
  Dc* dc = LookupDc(handle, "RasterTarget");
  Target t;
  if (!dc || !ResolveTarget(*dc, &t)) return;
  Adopt(t.bits, t.width, t.height, t.pitchBytes, t.mono);
  clips_ = DeviceClip(*dc, t);
  origin_ = dc->origin;
  dc_ = handle;
}

RasterTarget::RasterTarget(HBITMAP handle) {
  if (Bitmap* b = LookupBitmap(handle, "RasterTarget"))
    Adopt(b->bytes(), b->width, b->height, b->pitchBytes, b->mono());
}

RasterTarget::RasterTarget(Surface& surface) : surface_(&surface) {
  Adopt(reinterpret_cast<std::uint8_t*>(surface.pixels), surface.width, surface.height, surface.pitch * 4,
        false);
}

void RasterTarget::Adopt(std::uint8_t* bits, int width, int height, int pitchBytes, bool mono) {
  bits_ = bits;
  width_ = width;
  height_ = height;
  pitchBytes_ = pitchBytes;
  format_ = mono ? PixelFormat::Mono : PixelFormat::Rgb32;
  bounds_ = RECT{0, 0, std::int16_t(std::min(width, 32767)), std::int16_t(std::min(height, 32767))};
  clips_.assign(1, bounds_);
}

RasterTarget::~RasterTarget() {
  if (IsRectEmpty(&changed_)) return;
  if (surface_ != nullptr) {
    surface_->Damaged(changed_);
  } else if (Dc* dc = dc_ ? LookupDc(dc_, "RasterTarget") : nullptr) {
    Damage(*dc, changed_);
  }
}

std::uint32_t RasterTarget::ColorFor(COLORREF color) const {
  const bool mono = format_ == PixelFormat::Mono;
  if (Dc* dc = dc_ ? LookupDc(dc_, "RasterTarget") : nullptr) return PixelFor(*dc, color, mono);
  return mono ? MonoBit(color) : RgbToPixel(color);
}

void RasterTarget::Changed(const RECT& area) {
  RECT clipped;
  if (!bits_ || !IntersectRect(&clipped, &area, &bounds_)) return;
  if (IsRectEmpty(&changed_)) {
    changed_ = clipped;
  } else {
    UnionRect(&changed_, &changed_, &clipped);
  }
}

void SetOrigin(HDC handle, int x, int y) {
  if (Dc* dc = LookupDc(handle, "SetOrigin")) dc->origin = POINT{std::int16_t(x), std::int16_t(y)};
}

void SetSystemClip(HDC handle, const std::vector<RECT>& rects) {
  if (Dc* dc = LookupDc(handle, "SetSystemClip"); dc && dc->surface) dc->system = rects;
}

}  // namespace platform::gdi
