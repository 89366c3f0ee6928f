/*
 * Checks a panel's lettering against the reading and spacing rules. LayoutFaults holds each
 * balloon against the panel, the balloon just before it through ReadsAfter, the earlier balloons
 * and the heads, and numbers them from 1 in its text.
 */
#include "tools/comics/layout.h"

namespace comics {
namespace {

// A balloon may start this much higher than the one before it and still read as the same row.
constexpr double kRowSlack = 4;

}  // namespace

bool ReadsAfter(const Rect& previous, const Rect& next) {
  // With previous.top at 50, a next.top of 47 passes and one of 45 fails.
  if (next.top < previous.top - kRowSlack) return false;
  const bool sameRow = next.top < previous.bottom;
  return !sameRow || next.centreX() > previous.centreX();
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
    // Looking back only at earlier balloons names a touching pair once, under the later balloon.
    for (std::size_t j = 0; j < i; ++j)
      if (b[i].Overlaps(b[j], kBalloonGap))
        faults.push_back(name + " touches balloon " + std::to_string(j + 1));
    for (std::size_t h = 0; h < layout.heads.size(); ++h)
      if (b[i].Overlaps(layout.heads[h]))
        faults.push_back(name + " covers the head of actor " + std::to_string(h + 1));
  }
  return faults;
}

}  // namespace comics
