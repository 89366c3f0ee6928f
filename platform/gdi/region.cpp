#include <algorithm>

#include "platform/gdi/objects.h"

using namespace platform::gdi;
using platform::GdiKind;

namespace {

RECT Ordered(int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
  return r;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<Region>();
  region->rect = Ordered(left, top, right, bottom);
  return static_cast<HRGN>(Insert(GdiKind::Region, std::move(region)));
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  Region* region = LookupAs<Region>(handle, GdiKind::Region, "SetRectRgn");
  if (!region) return FALSE;
  region->rect = Ordered(left, top, right, bottom);
  return TRUE;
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
  dc->clip = region->rect;
  return IsRectEmpty(&region->rect) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC handle, LPRECT rect) {
  Dc* dc = LookupDc(handle, "GetClipBox");
  Target target;
  if (!dc || !rect || !ResolveTarget(*dc, &target)) return ERROR;
  RECT box{};
  for (const RECT& r : DeviceClip(*dc, target)) UnionRect(&box, &box, &r);
  OffsetRect(&box, -dc->origin.x, -dc->origin.y);
  *rect = box;
  return IsRectEmpty(&box) ? NULLREGION : SIMPLEREGION;
}
