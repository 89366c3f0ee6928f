// Where the lettering of a panel lies, and the rules it must keep to read well: balloons in the
// order they are spoken, left to right and top to bottom, clear of every head and of each other.
#pragma once

#include <string>
#include <vector>

namespace comics {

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

struct PanelLayout {
  Rect panel;
  std::vector<Rect> heads;     // one per actor
  std::vector<Rect> balloons;  // in the order they are spoken
};

// The room a balloon keeps from another balloon; a head may not be touched at all.
constexpr double kBalloonGap = 4;

// True when `next` is read after `previous`: it starts no higher, and when the two share a row
// it stands to the right.
bool ReadsAfter(const Rect& previous, const Rect& next);

// What is wrong with a panel's lettering, one line per fault; empty when it reads well.
std::vector<std::string> LayoutFaults(const PanelLayout& layout);

}  // namespace comics
