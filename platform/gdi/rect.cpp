/*
 * Works on half-open rectangles: right and bottom lie just outside, so right <= left or bottom <=
 * top means empty. Moving and growing go through SetRect, which saturates each edge to 16 bits,
 * while intersection and union pick edges from their inputs unchanged. IsRectEmpty also counts a
 * null pointer as empty.
 */
#include <algorithm>

#include "platform/gdi.h"

namespace {

std::int16_t Clamp16(int v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}
bool Empty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

BOOL IntersectRect(LPRECT result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (Empty(r)) {
    *result = RECT{};
    return FALSE;
  }
  *result = r;
  return TRUE;
}

BOOL UnionRect(LPRECT result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  if (Empty(*a) && Empty(*b)) {
    *result = RECT{};
    return FALSE;
  }
  // An empty operand is left out whatever its coordinates, so GetClipBox can grow a box from
  // RECT{}.
  if (Empty(*a)) {
    *result = *b;
  } else if (Empty(*b)) {
    *result = *a;
  } else {
    *result = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT p) {
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

void SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (rect) *rect = RECT{Clamp16(left), Clamp16(top), Clamp16(right), Clamp16(bottom)};
}

BOOL IsRectEmpty(const RECT* rect) {
  return !rect || Empty(*rect);
}

void OffsetRect(LPRECT rect, int dx, int dy) {
  // Edges saturate one by one: left 32760 and right 32766 moved by 10 both become 32767, leaving
  // the rectangle empty.
  if (rect) SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

void InflateRect(LPRECT rect, int dx, int dy) {
  if (rect) SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
