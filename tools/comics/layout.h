// Where the lettering of a panel lies, and the rules it must keep to read well: balloons in the
// order they are spoken, left to right and top to bottom, clear of each other and of every
// figure (actor or prop) in the panel, each tail reaching from its balloon to its speaker's
// outline and crossing nobody else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace comics {

struct Pt {
  double x, y;
};

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  double centreX() const { return (left + right) / 2; }
  // True when the two share area, or come closer than `gap`.
  bool Overlaps(const Rect& o, double gap = 0) const {
    return left < o.right + gap && o.left < right + gap && top < o.bottom + gap && o.top < bottom + gap;
  }
};

// The pixels of the strip that a figure covers, within a box of it.
struct Figure {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> covered;  // row-major, 1 where the figure is drawn

  bool Covers(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height &&
           covered[static_cast<std::size_t>(y - top) * width + (x - left)] != 0;
  }
  bool Covers(Pt p) const;  // the pixel the point lies in
  bool CoversAny(const Rect& r) const;
};

// A balloon's tail: a wedge from `spread` either side of `base`, along the rim, to `tip`.
// No speaker, no tail.
struct Tail {
  int speaker = -1;
  Pt base{}, tip{};
  Pt along{};  // unit vector along the rim at the base
  double spread = 0;
};

struct PanelLayout {
  Rect panel;
  std::vector<Rect> heads;     // one per actor
  std::vector<Figure> actors;  // one per actor
  std::vector<Figure> props;   // one per prop
  std::vector<Rect> balloons;  // in the order they are spoken
  std::vector<Tail> tails;     // one per balloon
};

// The room a balloon keeps from another balloon, and from any figure; a head may not be
// touched at all.
constexpr double kBalloonGap = 4;
constexpr double kFigureGap = 2;
// A tail ends this close to its speaker's outline: its ink meets the outline.
constexpr double kTailReach = 3;

// True when `next` is read after `previous`: it starts no higher, and when the two share a row
// it stands to the right.
bool ReadsAfter(const Rect& previous, const Rect& next);

// The figure a tail runs over on its way from the balloon, other than at its speaker's outline:
// "actor 2", "prop 1"; empty when its way is clear.
std::string TailCrosses(const PanelLayout& layout, const Tail& tail);

// What is wrong with a panel's lettering, one line per fault; empty when it reads well.
std::vector<std::string> LayoutFaults(const PanelLayout& layout);

}  // namespace comics
