/*
 * Keeps regions as lists of non-empty, non-overlapping rectangles with the height of the tallest
 * one beside them, and applies them to device contexts. Regions enter either as one rectangle
 * through SetOrdered or as a checked list through ExtCreateRegion, and SelectClipRgn hands the
 * list to a context. The queries work on what DeviceClip yields, in target coordinates, and shift
 * by the context's origin to get to or from logical ones.
 */
#include <algorithm>
#include <cstring>

#include "platform/gdi/objects.h"

using namespace platform::gdi;
using platform::GdiKind;

namespace {

// Corners may come in either order: (10, 10, 0, 0) becomes (0, 0, 10, 10). A rectangle without
// area leaves the list empty, which KindOf reports as NULLREGION.
void SetOrdered(ClipRects& clip, int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
  clip.rects.clear();
  clip.tallest = 0;
  if (IsRectEmpty(&r)) return;
  clip.rects.push_back(r);
  clip.tallest = r.bottom - r.top;
}

int KindOf(const ClipRects& clip) {
  return clip.rects.empty() ? NULLREGION : clip.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<Region>();
  SetOrdered(region->clip, left, top, right, bottom);
  return static_cast<HRGN>(Insert(GdiKind::Region, std::move(region)));
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  Region* region = LookupAs<Region>(handle, GdiKind::Region, "SetRectRgn");
  if (!region) return FALSE;
  SetOrdered(region->clip, left, top, right, bottom);
  return TRUE;
}

HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data) {
  // The order matters: `size` must cover the header before its fields are read, and dwSize <= size
  // keeps the unsigned subtraction from wrapping. Dividing the remaining bytes by sizeof(RECT)
  // avoids the overflow that multiplying nCount could cause.
  if (transform != nullptr || data == nullptr || size < sizeof(RGNDATAHEADER) ||
      data->rdh.dwSize < sizeof(RGNDATAHEADER) || data->rdh.dwSize > size ||
      data->rdh.iType != RDH_RECTANGLES || data->rdh.nCount > (size - data->rdh.dwSize) / sizeof(RECT))
    return nullptr;
  auto region = std::make_unique<Region>();
  std::vector<RECT>& rects = region->clip.rects;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data) + data->rdh.dwSize;
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    RECT r;
    // Copied bytewise because dwSize need not leave the rectangles aligned for RECT.
    std::memcpy(&r, bytes + i * sizeof(RECT), sizeof r);
    if (IsRectEmpty(&r)) continue;
    rects.push_back(r);
    region->clip.tallest = std::max(region->clip.tallest, r.bottom - r.top);
  }
  std::sort(rects.begin(), rects.end(),
            [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
  // A clip region is a set of pixels: a rectangle overlapping another would draw its pixels
  // twice, so such a list is refused.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // The sort by top lets this stop early: once a rectangle starts at or below the bottom of
    // rects[i], so do all later ones.
    for (std::size_t k = i + 1; k < rects.size() && rects[k].top < rects[i].bottom; ++k) {
      RECT both;
      if (IntersectRect(&both, &rects[i], &rects[k])) return nullptr;
    }
  }
  return static_cast<HRGN>(Insert(GdiKind::Region, std::move(region)));
}

int SelectClipRgn(HDC handle, HRGN regionHandle) {
  Dc* dc = LookupDc(handle, "SelectClipRgn");
  if (!dc) return ERROR;
  if (!regionHandle) {
    dc->clip.reset();
    return SIMPLEREGION;
  }
  Region* region = LookupAs<Region>(regionHandle, GdiKind::Region, "SelectClipRgn");
  if (!region) return ERROR;
  // An empty region still leaves dc->clip engaged, unlike a null handle, which removes the clip.
  if (!dc->clip) dc->clip.emplace();
  dc->clip->Assign(region->clip.rects, region->clip.tallest);
  return KindOf(region->clip);
}

int GetClipBox(HDC handle, LPRECT rect) {
  Dc* dc = LookupDc(handle, "GetClipBox");
  Target target;
  if (!dc || !rect || !ResolveTarget(*dc, &target)) return ERROR;
  RECT box{};
  for (const RECT& r : DeviceClip(*dc, target)) UnionRect(&box, &box, &r);
  OffsetRect(&box, -dc->origin.x, -dc->origin.y);
  *rect = box;
  if (IsRectEmpty(&box)) return NULLREGION;
  // The kind follows the rectangle count of the selected region, not the number DeviceClip
  // returned.
  return dc->clip && dc->clip->rects.size() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

BOOL RectVisible(HDC handle, const RECT* rect) {
  Dc* dc = LookupDc(handle, "RectVisible");
  Target target;
  if (!dc || !rect || !ResolveTarget(*dc, &target)) return FALSE;
  RECT area = *rect;
  OffsetRect(&area, dc->origin.x, dc->origin.y);
  for (const RECT& r : DeviceClip(*dc, target, &area)) {
    RECT both;
    if (IntersectRect(&both, &r, &area)) return TRUE;
  }
  return FALSE;
}
