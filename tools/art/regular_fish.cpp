// The six looks of the regular fish: a tall striped angel, a round little tang, a red
// snapper, a long needlefish, a chubby purple show-off that waves, and a big fast mackerel.
#include "catalogue.h"

namespace art {

namespace {

// Centres a three-frame stroke on frame 1: with amount 14, frames 0, 1 and 2 give -14, 0 and 14.
// Frame 1 is therefore the straight pose, and the outer two lean equally far to either side.
double Swing(int frame, double amount) {
  return (frame - 1) * amount;
}

// Every stroke of a small fish bends its rear body and swings the tail further the same way,
// trails the fins after it and paddles the side fin, so that a frame is more than a new tail.
// At these sizes a pixel is a unit: mouths and side fins are drawn large enough to keep a
// colour of their own inside their outline.

// A small fish's side fin: a fan from a short base behind the eye, outlined thinly so that its
// colour shows, paddled about the base by `degrees`.
void SideFin(Ink& ink, Pt root, double length, double width, double degrees, Rgb colour) {
  ink.Save();
  ink.RotateAbout(root.x, root.y, degrees);
  ink.OutlinedBlob({{root.x, root.y - 1.4},
                    {root.x + length * 0.55, root.y - width * 0.45},
                    {root.x + length, root.y + width * 0.15},
                    {root.x + length * 0.8, root.y + width * 0.6},
                    {root.x + length * 0.3, root.y + width * 0.45},
                    {root.x - 0.5, root.y + 1.6}},
                   colour, 1.1);
  ink.Restore();
}

// A mouth at the tip of the snout: lips in `colour` parted by a black line running back.
void SnoutMouth(Ink& ink, Pt tip, double length, Rgb colour) {
  ink.OutlinedBlob({{tip.x, tip.y - 2.2},
                    {tip.x + length * 0.7, tip.y - 2.6},
                    {tip.x + length, tip.y},
                    {tip.x + length * 0.7, tip.y + 2.6},
                    {tip.x, tip.y + 2.2}},
                   colour, 1.1);
  ink.Curve({{tip.x - 0.3, tip.y}, {tip.x + length * 0.5, tip.y + 0.3}, {tip.x + length + 0.4, tip.y - 0.3}});
  ink.Stroke(kBlack, 1.2);
}

void Angel(Ink& ink, int frame) {
  const double stroke = Swing(frame, 1);
  const Flex flex{11, 27, 2.4 * stroke};
  ink.OutlinedBlob(flex({{10, 12}, {15, 3.5}, {22, 5.5}, {26, 10.5}, {24, 16}}), kYellow);
  ink.OutlinedBlob(flex({{10, 30}, {24, 26}, {26, 31.5}, {22, 36}, {15, 38}}), kYellow);
  ink.SweptTail(flex({24.5, 21}), 8.5, 8.5, 4.5 * stroke, kYellow);
  const std::vector<Pt> body = flex({{3, 22}, {10, 10}, {20, 9}, {27, 21}, {20, 33}, {9, 31}});
  ink.OutlinedBlob(body, kPaleYellow);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  for (double x : {13.0, 20.0}) {
    ink.Polygon(flex({{x, 4}, {x + 3, 4}, {x + 2, 38}, {x - 1, 38}}));
    ink.Fill(kBlue);
  }
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.4);
  SnoutMouth(ink, {2.3, 23.6}, 5, kOrange);
  ink.Eye(8.5, 17.5, 3.6, 4, -0.5, 0);
  SideFin(ink, {12, 24}, 9, 6, -12 * stroke, kYellow);
}

// A tang: an oval blue body with a pointed snout, pale fins standing clear of it, a navy
// swoosh and a yellow tail on a slim stalk.
void Tang(Ink& ink, int frame) {
  const double stroke = Swing(frame, 1);
  const Flex flex{10, 26, 2.2 * stroke};
  ink.OutlinedBlob(flex({{9, 11.5}, {12, 6.5}, {20, 6}, {25, 11}, {23, 14}}), kSkyBlue);
  ink.OutlinedBlob(flex({{12, 27}, {20, 26.5}, {23, 29.5}, {17, 32.5}}), kSkyBlue);
  ink.SweptTail(flex({23, 19.5}), 9, 8.5, 4 * stroke, kYellow);
  const std::vector<Pt> body = flex({{2.2, 20.5},
                                     {6, 13},
                                     {13, 10},
                                     {21, 10.5},
                                     {25.5, 16},
                                     {26.5, 19.5},
                                     {25, 23},
                                     {19, 27.5},
                                     {10, 28},
                                     {5, 25}});
  ink.OutlinedBlob(body, kBlue);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.Ellipse(14, 29, 13, 5);
  ink.Fill(kSkyBlue);
  ink.Curve(flex({{12, 13.5}, {18, 15}, {24.5, 19.5}, {17, 21.5}, {13, 19}}));
  ink.Stroke(kNavy, 2.4);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.4);
  ink.Ellipse(flex({24, 19.5}).x, flex({24, 19.5}).y, 1.3, 1.3);
  ink.Fill(kYellow);
  SnoutMouth(ink, {2.4, 21.4}, 4.6, kSkyBlue);
  ink.Eye(8.5, 16.5, 3.6, 4, -0.6, 0);
  SideFin(ink, {11.5, 21.5}, 8.5, 5.5, -12 * stroke, kYellow);
}

void Snapper(Ink& ink, int frame) {
  const double stroke = Swing(frame, 1);
  const Flex flex{18, 46, 2.5 * stroke};
  // The tail's angle adds half of the body's bend at x 43.5 to its own swing. That x is also the
  // tail's root, so both values must change together if the tail is moved.
  ink.Tail(flex({43.5, 21}), 11.5, 11, 12 * stroke + flex.Degrees(43.5) * 0.5, kRed);
  ink.OutlinedBlob(flex({{14, 12}, {22, 3}, {34, 5}, {44, 12}, {30, 14}}), kYellow);
  ink.OutlinedBlob(flex({{28, 30}, {40, 28}, {40, 37}}), kYellow);
  const std::vector<Pt> body = flex({{2.2, 22}, {10, 11}, {28, 9}, {46, 18}, {46, 24}, {28, 33}, {10, 32}});
  ink.OutlinedBlob(body, kRed);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.Ellipse(24, 34, 24, 8);
  ink.Fill(kPink);
  ink.Curve(flex({{8, 24}, {24, 22}, {44, 21}}));
  ink.Stroke(kDarkRed, 1.4);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.5);
  // Drawn after the clip is lifted and without flex, so the gill stays with the still head, while
  // the line along the flank above follows the bend.
  ink.Curve({{18, 14}, {20, 22}, {18, 29}});
  ink.Stroke(kDarkRed, 1.4);
  ink.Eye(11, 17, 4.4, 4.8, -0.6, 0);
  ink.Curve({{3, 24}, {6, 26}, {9, 25}});
  ink.Stroke(kBlack, 1.2);
  ink.Save();
  ink.RotateAbout(24, 22, -Swing(frame, 25));
  ink.Fin({22, 20}, {24, 26}, {34, 27}, kOrange);
  ink.Restore();
}

void Needlefish(Ink& ink, int frame) {
  // This fish bends without a Flex: each point adds a share of w to its y, nothing up to x 30, 0.4
  // at x 56 and all of it at x 77. On frame 2, w is 2, so the back moves from 8 to 8.8 at x 56 and
  // from 11 to 13 at x 77. The tail root takes the full w to stay midway between the two rear
  // corners. A new marking needs the share that fits its x, or it will slide off the body.
  const double w = Swing(frame, 2);
  ink.Tail({75, 13 + w}, 8.5, 7, Swing(frame, 14), kLime);
  ink.OutlinedBlob({{58, 8 + w * 0.5}, {66, 3.2 + w * 0.3}, {72, 8 + w * 0.7}}, kLime);
  ink.OutlinedBlob({{56, 18 + w * 0.5}, {70, 18 + w * 0.7}, {66, 23.5 + w * 0.4}}, kLime);
  // Long pointed beak, then a slim body that bends with the stroke.
  ink.OutlinedBlob({{2.2, 14},
                    {14, 11},
                    {30, 8.5},
                    {56, 8 + w * 0.4},
                    {77, 11 + w},
                    {77, 15 + w},
                    {56, 18 + w * 0.4},
                    {30, 17},
                    {14, 15.5}},
                   kGreen);
  ink.Curve({{18, 14.5}, {40, 14}, {60, 14.5 + w * 0.5}, {74, 13 + w}});
  ink.Stroke(kPaleLime, 2);
  ink.Curve({{2.8, 14}, {14, 13.5}});
  ink.Stroke(kBlack, 0.9);
  ink.Curve({{30, 10}, {50, 10}});
  ink.Stroke(kYellow, 1.4);
  ink.Eye(22, 12, 3.6, 3.6, -0.5, 0.1);
}

// Rests on frame 0; frames 1 and 2 are a wave of the fin, a wink and a grin.
void ShowOff(Ink& ink, int frame) {
  // Both waving frames hold the tail at the same angle, so between them only the fin and the face
  // change.
  ink.Tail({40, 24}, 10, 10.5, frame == 0 ? 0 : -10, kOrange);
  ink.OutlinedBlob({{16, 10}, {22, 2}, {32, 4}, {38, 14}}, kDarkPurple);
  const std::vector<Pt> body = {{3, 24}, {9, 10}, {24, 7}, {40, 16}, {42, 28}, {28, 38}, {10, 37}};
  ink.OutlinedBlob(body, kPurple);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.Ellipse(20, 38, 20, 9);
  ink.Fill(kLavender);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.5);
  ink.Ellipse(9, 28, 3, 2);
  ink.Fill(kPink);
  // The wink replaces the eye rather than covering it: Eye is called only on frames 0 and 1.
  if (frame == 2) {
    // A wide grin and a wink.
    ink.OutlinedBlob({{3, 26}, {10, 28}, {16, 27}, {11, 33}, {5, 32}}, kPink, 1.2);
    ink.Curve({{9, 16}, {13, 13.5}, {17, 16}});
    ink.Stroke(kBlack, 1.6);
  } else {
    ink.Curve({{3.5, 27}, {7, 29}, {11, 28}});
    ink.Stroke(kBlack, 1.3);
    ink.Eye(13, 17, 5, 5.5, -0.5, 0, frame == 1 ? 0.6 : 0, kPurple);
  }
  ink.Ellipse(29, 13, 2, 2);
  ink.Fill(kYellow);
  ink.Ellipse(33, 19, 1.6, 1.6);
  ink.Fill(kYellow);
  // The fin: folded at rest, half up, then raised high in a wave.
  const double raise[] = {0, -65, -110};
  ink.Save();
  // The pivot lies between the two root points of the fin. As y grows downward, a negative angle
  // lifts the tip: from (34, 31) at rest, -110 brings it almost straight above the pivot, near
  // (23, 13). The array has three entries, so the picture must not be given more frames without
  // extending it.
  ink.RotateAbout(22, 26, raise[frame]);
  ink.Fin({20, 23}, {22, 29}, {34, 31}, kOrange);
  ink.Restore();
}

void Mackerel(Ink& ink, int frame) {
  const double w = Swing(frame, 3);
  // The tail root and the two rear corners of the body all take the full w, which keeps the root
  // midway between the corners at 40 + w.
  ink.Tail({107, 40 + w}, 21, 19.5, Swing(frame, 14), kSteel);
  // Four pairs of small fins stand at x 84, 90, 96 and 102, above and below. Their bases follow
  // half of w and their rear points 0.6 of it, a little more towards the tail. The body is painted
  // later and covers whatever falls inside its outline.
  for (int i = 0; i < 4; ++i) {
    const double x = 84 + i * 6;
    ink.Polygon({{x, 26 + w * 0.5}, {x + 4, 22 + w * 0.5}, {x + 5, 28 + w * 0.6}});
    ink.Outlined(kYellow, 1);
    ink.Polygon({{x, 54 + w * 0.5}, {x + 4, 58 + w * 0.5}, {x + 5, 52 + w * 0.6}});
    ink.Outlined(kYellow, 1);
  }
  ink.OutlinedBlob({{40, 22}, {50, 8}, {62, 10}, {70, 22}}, kNavy);
  ink.OutlinedBlob({{56, 58}, {70, 58}, {64, 70}}, kNavy);
  const std::vector<Pt> body = {{3, 42},       {14, 26}, {44, 18}, {80, 20}, {110, 36 + w},
                                {110, 44 + w}, {80, 60}, {44, 64}, {14, 58}};
  ink.OutlinedBlob(body, kSteel, 1.8);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  // Only the upper edge of this shape matters. Its other sides lie outside the body, where the
  // clip cuts them off.
  ink.Blob({{0, 48}, {40, 44}, {80, 44}, {120, 42}, {120, 80}, {0, 80}});
  ink.Fill(kSilver);
  for (int i = 0; i < 6; ++i) {
    const double x = 40 + i * 12;
    ink.Curve({{x, 18}, {x + 5, 28}, {x + 1, 38}});
    ink.Stroke(kNavy, 2.6);
  }
  ink.Curve({{20, 46}, {60, 43}, {108, 40}});
  ink.Stroke(kSkyBlue, 1.6);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.8);
  ink.Curve({{30, 30}, {34, 42}, {30, 54}});
  ink.Stroke(kGrey, 1.6);
  ink.Curve({{33, 32}, {36, 42}, {33, 52}});
  ink.Stroke(kRed, 1.2);
  ink.Curve({{4, 44}, {12, 47}, {20, 46}});
  ink.Stroke(kBlack, 1.5);
  ink.Eye(18, 36, 7, 7.5, -0.6, 0, 0.25, kSteel);
  ink.Save();
  ink.RotateAbout(44, 44, -Swing(frame, 18));
  ink.Fin({42, 40}, {44, 48}, {64, 50}, kGrey);
  ink.Restore();
}

}  // namespace

// The height covers all three frames and must divide evenly by them: 126 gives 42 rows each, 117
// gives 39. A colour used in a draw function must also stand in its table, because Render would
// otherwise replace it with the nearest one listed. At 4 bits a table can hold 16 entries; the
// longest here has 9.
std::vector<PictureSpec> RegularFish() {
  return {
      {"FISH1", true, 37, 126, 4, 3, {kBlack, kWhite, kYellow, kBlue, kPaleYellow, kOrange}, Angel},
      {"FISH2", true, 35, 117, 4, 3, {kBlack, kWhite, kBlue, kNavy, kYellow, kSkyBlue}, Tang},
      {"FISH3", true, 60, 123, 4, 3, {kBlack, kWhite, kRed, kDarkRed, kYellow, kPink, kOrange}, Snapper},
      {"FISH4", true, 87, 81, 4, 3, {kBlack, kWhite, kGreen, kPaleLime, kYellow, kLime}, Needlefish},
      {"FISH5",
       true,
       53,
       126,
       4,
       3,
       {kBlack, kWhite, kPurple, kLavender, kDarkPurple, kYellow, kPink, kOrange},
       ShowOff},
      {"FISH6",
       true,
       135,
       240,
       4,
       3,
       {kBlack, kWhite, kSteel, kNavy, kSilver, kYellow, kSkyBlue, kGrey, kRed},
       Mackerel},
  };
}

}  // namespace art
