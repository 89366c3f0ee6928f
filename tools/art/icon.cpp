// The saver's icon: Grondel peering out of a porthole of sea, with a bubble rising.
#include "catalogue.h"

namespace art {

void DrawIcon(Ink& ink, double size) {
  ink.Scale(size / 32, size / 32);
  ink.OutlinedEllipse(16, 16, 15, 15, kSea, 1.4);
  ink.Save();
  ink.Ellipse(16, 16, 14.3, 14.3);
  cairo_clip(ink.cairo());
  ink.Polygon({{0, 26}, {10, 24}, {20, 27}, {32, 25}, {32, 32}, {0, 32}});
  ink.Fill(kSand);
  ink.Tail({24, 19}, 8, 6, 10, kTeal, false);
  ink.OutlinedBlob({{7, 16}, {10, 9}, {17, 7}, {24, 12}, {25, 20}, {20, 27}, {12, 27}, {7, 22}}, kOrange,
                   1.2);
  ink.OutlinedBlob({{7, 20}, {12, 21}, {16, 20}, {14, 24}, {9, 24}}, kRed, 1);
  ink.Restore();
  ink.Ellipse(16, 16, 15, 15);
  ink.Stroke(kNavy, 1.4);
  ink.Eye(16, 8, 4.2, 4.8, -0.5, 0.1);
  ink.Eye(10, 9.5, 4.4, 5, -0.5, 0.1);
  ink.OutlinedEllipse(26, 7, 2.6, 2.6, kPaleBlue, 0.9);
}

std::vector<Rgb> IconColours() {
  return {kBlack,    kWhite, kOrange, kRed,  kTeal,    kSea,   kSand,   kNavy,
          kPaleBlue, kCream, kYellow, kBlue, kSkyBlue, kGreen, kSilver, kGrey};
}

}  // namespace art
