// The stage's list of changed rectangles: what the next flush recomposes and copies to the window.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/wintypes.h"

namespace rects {

// Right and bottom are exclusive; rectangles that only share an edge do not overlap.
constexpr bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The bounding box of the two.
constexpr RECT Union(const RECT& a, const RECT& b) {
  return RECT{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
              a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// The intersection; false when it is empty.
constexpr bool Clip(const RECT& r, const RECT& to, RECT& out) {
  out = RECT{r.left > to.left ? r.left : to.left, r.top > to.top ? r.top : to.top,
             r.right < to.right ? r.right : to.right, r.bottom < to.bottom ? r.bottom : to.bottom};
  return out.left < out.right && out.top < out.bottom;
}

}  // namespace rects

// Room starts at one rectangle and grows four at a time, never shrinking while the stage runs.
// When it cannot grow, a new rectangle is dropped: its area is simply not recomposed.
class DirtyList {
 public:
  static constexpr std::int16_t kGrowth = 4;

  // maxCapacity bounds the growth; the counts are 16-bit, so that is the natural limit.
  explicit DirtyList(std::int16_t maxCapacity = std::numeric_limits<std::int16_t>::max());

  std::int16_t capacity() const { return capacity_; }
  std::int16_t count() const { return static_cast<std::int16_t>(rects_.size()); }
  const RECT& operator[](int i) const { return rects_[static_cast<std::size_t>(i)]; }
  const RECT* begin() const { return rects_.data(); }
  const RECT* end() const { return rects_.data() + rects_.size(); }

  // Merges r into the first entry that it overlaps (that one only) or appends it.
  // r must already be clipped to the client area and not empty.
  void Add(const RECT& r);
  // Joins overlapping entries until none overlap; returns the number left.
  std::int16_t Merge();
  void Clear() { rects_.clear(); }

 private:
  bool Grow();
  // Index of the first entry overlapping r, or -1.
  int FirstOverlap(const RECT& r, int from, int to) const;

  std::int16_t capacity_ = 0;
  std::int16_t maxCapacity_;
  std::vector<RECT> rects_;
};
