// The squid, which jets mantle first with its arms trailing, and the two rising bubbles.
#include <cmath>

#include "catalogue.h"

namespace art {

namespace {

// Frames in jet order 2, 0, 1: arms spread open, arms closing in, arms swept together behind
// a slim mantle with the two long feeding arms streaming out past them.
void Squid(Ink& ink, int frame) {
  // Indexed by frame, so only 0, 1 and 2 are valid. Frame 2 fans widest (28) with the shortest
  // reach (24), frame 1 narrowest (12) with the longest (31).
  const double spread[] = {18, 12, 28};
  const double reach[] = {30, 31, 24};
  const double curl[] = {3, 1.5, 6};
  const double s = spread[frame];
  const double r = reach[frame];
  const Pt root{56, 28};
  // Strokes the same path twice, black first and 1.8 wider, which leaves 0.9 of outline on each
  // side of the pink.
  auto arm = [&](const std::vector<Pt>& path, double width) {
    ink.Curve(path);
    ink.Stroke(kBlack, width + 1.8);
    ink.Curve(path);
    ink.Stroke(kPink, width);
  };
  if (frame == 1)
    for (int side : {-1, 1}) {
      const Pt club{root.x + 31.5, root.y + side * 4};
      arm({{root.x - 2, root.y + side * 2}, {root.x + 16, root.y + side * 1}, club}, 1.4);
      ink.OutlinedEllipse(club.x, club.y, 2.4, 1.6, kPink, 1);
    }
  for (int i = 0; i < 6; ++i) {
    // t runs from -1 to 1 in steps of 0.4, so the arms fan evenly about the root, and wave flips
    // sign so that neighbours bend opposite ways. In frame 0 the last arm has t 1 and wave 3: mid
    // is (71, 40), end (86, 41.2) and tip (89, 42.7).
    const double t = (i - 2.5) / 2.5;
    const double wave = (i % 2 ? 1 : -1) * curl[frame];
    const Pt mid{root.x + r * 0.5, root.y + t * s * 0.5 + wave};
    const Pt end{root.x + r, root.y + t * s * 0.8 - wave * 0.4};
    const Pt tip{end.x + 3, end.y + (t >= 0 ? 1 : -1) * curl[frame] * 0.5};
    arm({{root.x - 2, root.y + t * 6}, mid, end, tip}, frame == 1 ? 1.6 : 2.4);
  }
  // Mantle, pointed at the front with fins at the point.
  ink.OutlinedBlob({{4, 20}, {12, 8}, {18, 20}}, kPalePink);
  ink.OutlinedBlob({{4, 34}, {12, 46}, {18, 34}}, kPalePink);
  // Lowers the upper edge and raises the lower one: at x 30 the mantle is 27 deep in frame 2 but
  // 19 in frame 1. The points at x 60 stay put, and being drawn later they cover the arm roots at
  // x 54.
  const double squeeze = frame == 1 ? 4 : frame == 0 ? 2 : 0;
  ink.OutlinedBlob({{2.2, 27},
                    {10, 19 + squeeze},
                    {30, 14 + squeeze},
                    {50, 16 + squeeze},
                    {60, 22},
                    {60, 34},
                    {50, 40 - squeeze},
                    {30, 41 - squeeze},
                    {10, 35 - squeeze}},
                   kPink);
  for (Pt spot : {Pt{16, 24}, Pt{26, 20}, Pt{36, 22}, Pt{24, 32}, Pt{40, 31}}) {
    ink.Ellipse(spot.x, spot.y, 2, 1.6);
    ink.Fill(kMagenta);
  }
  ink.Eye(52, 26, 6, 7, frame == 1 ? -0.6 : 0.2, 0.1);
}

// The shading ring is centred off the ball and would spill past its edge, so it is clipped; the
// outline follows after Restore to keep its full width.
void BubbleBall(Ink& ink, double cx, double cy, double r) {
  ink.Ellipse(cx, cy, r, r);
  ink.Fill(kPaleBlue);
  ink.Save();
  ink.Ellipse(cx, cy, r, r);
  cairo_clip(ink.cairo());
  ink.Ellipse(cx + r * 0.35, cy + r * 0.35, r * 0.85, r * 0.85);
  ink.Stroke(kSkyBlue, r * 0.35);
  ink.Restore();
  ink.Ellipse(cx, cy, r, r);
  ink.Stroke(kBlue, r > 6 ? 1.5 : 1.2);
  ink.Curve({{cx - r * 0.6, cy - r * 0.05}, {cx - r * 0.45, cy - r * 0.45}, {cx - r * 0.05, cy - r * 0.6}});
  ink.Stroke(kWhite, r * 0.22);
  ink.Ellipse(cx + r * 0.4, cy + r * 0.45, r * 0.12, r * 0.12);
  ink.Fill(kTeal);
}

void RisingTrio(Ink& ink, int) {
  BubbleBall(ink, 10, 27.6, 7.9);
  BubbleBall(ink, 7, 13.5, 5);
  BubbleBall(ink, 13.5, 4.6, 3.2);
}

void OneBubble(Ink& ink, int) {
  BubbleBall(ink, 11, 11, 9.6);
}

}  // namespace

std::vector<PictureSpec> SquidAndBubbles() {
  // ValidateSpec wants black first, even though no bubble is painted with it.
  const std::vector<Rgb> bubble = {kBlack, kWhite, kPaleBlue, kSkyBlue, kBlue, kTeal};
  return {
      {"SQUID", true, 93, 165, 4, 3, {kBlack, kWhite, kPink, kMagenta, kPalePink}, Squid},
      {"BUBBLE1", false, 20, 37, 4, 1, bubble, RisingTrio},
      {"BUBBLE2", false, 22, 22, 4, 1, bubble, OneBubble},
  };
}

}  // namespace art
