/*
 * Builds and combines rectangles with exclusive right and bottom edges, saturating computed
 * coordinates at the 16-bit range so that a large sum cannot wrap to the other side.
 */
#include <algorithm>
#include <cstdint>

#include "platform/window/window_system.h"

namespace platform::window {

namespace {
std::int16_t Clamp16(int v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}
}  // namespace

RECT MakeRect(int left, int top, int right, int bottom) {
  return RECT{Clamp16(left), Clamp16(top), Clamp16(right), Clamp16(bottom)};
}

bool IsEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r = MakeRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom));
  // Rectangles that only touch count as disjoint.
  return IsEmpty(r) ? RECT{} : r;
}

// Gaps are included: 0,0,10,10 with 20,20,30,30 gives 0,0,30,30.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return MakeRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
}

RECT Offset(const RECT& r, int dx, int dy) {
  return MakeRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

}  // namespace platform::window
