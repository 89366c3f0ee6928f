/*
 * Checks a laid-out comic panel and describes each fault it finds in words; an empty list means
 * none was found. LayoutFaults takes the balloons in order, tests each against the panel, the
 * earlier balloons, the heads and the drawn pixels of actors and props, then follows its tail
 * through TailCrosses. Balloons and tails are matched by index.
 */
#include "tools/comics/layout.h"

#include <algorithm>
#include <cmath>

namespace comics {
namespace {

// A balloon may start this much higher than the one before it and still read as the same row.
constexpr double kRowSlack = 4;

Rect Grown(const Rect& r, double by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Points every half pixel from a to b.
template <typename Visit>
bool AnyAlong(Pt a, Pt b, Visit visit) {
  // Two steps to a pixel: a length of 3.2 gives 7 steps and 8 points, both ends included. At least
  // one step keeps i / steps from dividing by zero when a and b coincide.
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    if (visit(Pt{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, f * length, length)) return true;
  }
  return false;
}

// The tail's wedge as its middle and its two sides.
template <typename Visit>
bool AnyOnTail(const Tail& t, Visit visit) {
  const Pt sides[] = {t.base,
                      {t.base.x - t.along.x * t.spread, t.base.y - t.along.y * t.spread},
                      {t.base.x + t.along.x * t.spread, t.base.y + t.along.y * t.spread}};
  for (const Pt& from : sides)
    if (AnyAlong(from, t.tip, visit)) return true;
  return false;
}

}  // namespace

// floor, not a plain cast, which would round -0.5 up to pixel 0.
bool Figure::Covers(Pt p) const {
  return Covers(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

bool Figure::CoversAny(const Rect& r) const {
  // Clamping to the figure's box keeps the index inside covered; a rectangle wholly outside leaves
  // the loops empty. Pixels touched in part count: 10.6 to 12.2 tests columns 10 to 12.
  const int x0 = std::max(left, static_cast<int>(std::floor(r.left)));
  const int y0 = std::max(top, static_cast<int>(std::floor(r.top)));
  const int x1 = std::min(left + width, static_cast<int>(std::ceil(r.right)));
  const int y1 = std::min(top + height, static_cast<int>(std::ceil(r.bottom)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (covered[static_cast<std::size_t>(y - top) * width + (x - left)]) return true;
  return false;
}

bool ReadsAfter(const Rect& previous, const Rect& next) {
  // y grows downwards. After a balloon from 20 to 40, a top of 15 fails, 17 to 39 is the same row
  // and needs a centre further right, and 40 or more passes at any x.
  if (next.top < previous.top - kRowSlack) return false;
  const bool sameRow = next.top < previous.bottom;
  return !sameRow || next.centreX() > previous.centreX();
}

std::string TailCrosses(const PanelLayout& layout, const Tail& tail) {
  // Stops at the first hit, actors before props, and counts from 1 in the text.
  for (std::size_t k = 0; k < layout.actors.size(); ++k) {
    const Figure& f = layout.actors[k];
    const bool speaker = static_cast<int>(k) == tail.speaker;
    // The speaker only where the tail ends, at its outline.
    if (AnyOnTail(tail, [&](Pt p, double at, double length) {
          return f.Covers(p) && (!speaker || at < length - kTailReach);
        }))
      return "actor " + std::to_string(k + 1);
  }
  for (std::size_t k = 0; k < layout.props.size(); ++k)
    if (AnyOnTail(tail, [&](Pt p, double, double) { return layout.props[k].Covers(p); }))
      return "prop " + std::to_string(k + 1);
  return {};
}

std::vector<std::string> LayoutFaults(const PanelLayout& layout) {
  std::vector<std::string> faults;
  const auto& b = layout.balloons;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const std::string name = "balloon " + std::to_string(i + 1);
    const Rect& p = layout.panel;
    if (b[i].left < p.left || b[i].top < p.top || b[i].right > p.right || b[i].bottom > p.bottom)
      faults.push_back(name + " sticks out of the panel");
    if (i > 0 && !ReadsAfter(b[i - 1], b[i])) faults.push_back(name + " is read before the one spoken first");
    for (std::size_t j = 0; j < i; ++j)
      if (b[i].Overlaps(b[j], kBalloonGap))
        faults.push_back(name + " touches balloon " + std::to_string(j + 1));
    for (std::size_t h = 0; h < layout.heads.size(); ++h)
      if (b[i].Overlaps(layout.heads[h]))
        faults.push_back(name + " covers the head of actor " + std::to_string(h + 1));
    const Rect clear = Grown(b[i], kFigureGap);
    for (std::size_t k = 0; k < layout.actors.size(); ++k)
      if (layout.actors[k].CoversAny(clear))
        faults.push_back(name + " covers actor " + std::to_string(k + 1));
    for (std::size_t k = 0; k < layout.props.size(); ++k)
      if (layout.props[k].CoversAny(clear)) faults.push_back(name + " covers prop " + std::to_string(k + 1));
    // Comes after the balloon's own checks, so one without a tail still gets those.
    if (i >= layout.tails.size() || layout.tails[i].speaker < 0) continue;
    const Tail& t = layout.tails[i];
    if (const std::string crossed = TailCrosses(layout, t); !crossed.empty())
      faults.push_back("the tail of " + name + " runs over " + crossed);
    if (t.speaker < static_cast<int>(layout.actors.size())) {
      const Figure& speaker = layout.actors[static_cast<std::size_t>(t.speaker)];
      bool reaches = false;
      // The tip may end just off the outline: whole-pixel offsets within kTailReach are tried. The
      // loops bound the search at 3 pixels, so a larger kTailReach needs wider loops.
      for (int dy = -3; dy <= 3 && !reaches; ++dy)
        for (int dx = -3; dx <= 3 && !reaches; ++dx)
          reaches =
              dx * dx + dy * dy <= kTailReach * kTailReach && speaker.Covers(Pt{t.tip.x + dx, t.tip.y + dy});
      if (!reaches)
        faults.push_back("the tail of " + name + " stops short of actor " + std::to_string(t.speaker + 1));
    }
  }
  return faults;
}

}  // namespace comics
