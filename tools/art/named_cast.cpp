// The cartoon's named characters: Grondel, tall and goofy; Drubble, stocky and gruff; Pimsy,
// small and quick; Wobbin, round and wobbly.
#include <cmath>
#include <numbers>

#include "catalogue.h"

namespace art {

namespace {

double Wave(double phase) {
  return std::sin(phase * 2 * std::numbers::pi);
}

// Frames 0 to 5 glide with the fins trailing; frames 6 to 10 are one sweep of the big tail.
void Grondel(Ink& ink, int frame) {
  const bool kick = frame >= 6;
  const double kickAngles[] = {-34, -14, 10, 30, 12};
  const double tail = kick ? kickAngles[frame - 6] : 5 * Wave(frame / 6.0);
  const double bob = kick ? 0 : std::round(1.2 * Wave(frame / 6.0 + 0.25));
  const double fin = kick ? kickAngles[frame - 6] * -0.8 : 6 * Wave(frame / 6.0 + 0.5);
  ink.Translate(0, bob);

  // Long dangling belly fins, dragged back by the stroke.
  const double drag = kick ? 6 : 2 * Wave(frame / 6.0);
  ink.OutlinedBlob({{40, 114}, {48, 114}, {54 + drag, 128}, {50 + drag, 137}, {44 + drag, 131}}, kTeal);
  ink.OutlinedBlob({{54, 116}, {62, 114}, {72 + drag, 126}, {70 + drag, 135}, {62 + drag, 131}}, kTeal);
  ink.Tail({78, 96}, 25, 20, tail, kTeal, false);
  // Tall crest along the back of the head.
  ink.OutlinedBlob(
      {{54, 34}, {62, 12 - fin * 0.1}, {70, 24}, {80, 16 - fin * 0.1}, {84, 38}, {80, 56}, {64, 44}}, kTeal);
  // The tall egg of a body.
  const std::vector<Pt> body = {{18, 62}, {28, 38},  {50, 30},  {72, 40},  {84, 64},
                                {84, 92}, {74, 112}, {52, 122}, {30, 116}, {17, 94}};
  ink.OutlinedBlob(body, kOrange);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.OutlinedBlob({{8, 96}, {30, 100}, {50, 108}, {72, 108}, {66, 130}, {20, 130}}, kCream);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.8);
  // Freckle stripes on the back.
  ink.Curve({{62, 52}, {70, 62}, {74, 76}});
  ink.Stroke(kBlack, 1.3);
  ink.Curve({{70, 46}, {78, 58}, {81, 72}});
  ink.Stroke(kBlack, 1.3);
  // A wide goofy grin with one buck tooth.
  ink.OutlinedBlob({{16, 76}, {28, 82}, {42, 80}, {44, 86}, {36, 96}, {24, 98}, {16, 90}}, kRed);
  ink.Polygon({{22, 80.5}, {29, 82}, {28.5, 88}, {22.5, 87.5}});
  ink.Outlined(kWhite, 1.2);
  // Pop eyes on top of the head, the far one a little higher.
  const double look = kick ? -0.7 : -0.5;
  ink.Eye(50, 26, 12, 14, look, 0.1);
  ink.Eye(30, 32, 13, 15, look, 0.15);
  // Side fin paddling with the stroke.
  ink.Save();
  ink.RotateAbout(52, 80, fin);
  ink.Fin({50, 76}, {54, 88}, {70, 92}, kTeal);
  ink.Restore();
}

// Frames 0 to 6 are one powerful sweep of the tail; frames 7 to 11 coast with it trailing.
void Drubble(Ink& ink, int frame) {
  const bool kick = frame <= 6;
  const double kickAngles[] = {-30, -20, -5, 10, 24, 32, 18};
  const double tail = kick ? kickAngles[frame] : 4 * Wave((frame - 7) / 5.0);
  const double fin = kick ? -tail * 0.6 : 4 * Wave((frame - 7) / 5.0 + 0.5);
  const double bob = kick ? 0 : std::round(1.2 * Wave((frame - 7) / 5.0 + 0.25));
  ink.Translate(0, bob);

  ink.Tail({100, 62}, 28, 24, tail, kYellow);
  // Spiny back fin and the fin beneath.
  ink.OutlinedBlob({{40, 32}, {46, 14}, {56, 22}, {64, 10}, {74, 20}, {84, 12}, {92, 30}, {96, 44}, {60, 40}},
                   kYellow);
  ink.OutlinedBlob({{64, 92}, {84, 90}, {92, 106}, {76, 104}}, kYellow);
  const std::vector<Pt> body = {{14, 58},  {22, 36}, {50, 26},  {82, 30}, {104, 50},
                                {106, 72}, {88, 92}, {56, 100}, {28, 96}, {14, 80}};
  ink.OutlinedBlob(body, kBlue);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.OutlinedBlob({{4, 78}, {40, 76}, {80, 82}, {110, 80}, {100, 110}, {10, 110}}, kSkyBlue);
  for (int i = 0; i < 3; ++i) {
    const double x = 56 + i * 15;
    ink.Polygon({{x, 20}, {x + 7, 20}, {x + 4, 80}, {x - 2, 80}});
    ink.Fill(kNavy);
  }
  ink.Ellipse(48, 48, 3, 3);
  ink.Fill(kOrange);
  ink.Ellipse(90, 60, 3, 2.5);
  ink.Fill(kOrange);
  ink.Ellipse(72, 50, 2.5, 2.5);
  ink.Fill(kOrange);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.8);
  // Thick lips and a big lower jaw, set in a grumble.
  ink.OutlinedBlob({{8, 66}, {20, 62}, {34, 66}, {32, 72}, {16, 72}}, kPink);
  ink.OutlinedBlob({{6, 74}, {18, 72}, {36, 74}, {34, 84}, {14, 84}}, kPink);
  ink.Curve({{12, 73}, {24, 74}, {34, 73}});
  ink.Stroke(kRed, 1.6);
  // Heavy brow over a small, squinting pair of eyes.
  ink.Eye(40, 46, 9, 9, -0.6, 0.2, 0.35, kBlue);
  ink.Eye(24, 48, 8, 8.5, -0.6, 0.2, 0.35, kBlue);
  ink.Curve({{14, 38}, {26, 36}, {36, 38}, {50, 34}});
  ink.Stroke(kNavy, 3.2);
  // Gill line and side fin.
  ink.Curve({{54, 50}, {58, 64}, {54, 78}});
  ink.Stroke(kBlack, 1.4);
  ink.Save();
  ink.RotateAbout(62, 66, fin);
  ink.Fin({60, 60}, {62, 74}, {82, 78}, kYellow);
  ink.Restore();
}

// A three-frame flick of the tail, read 0, 1, 2, 1.
void Pimsy(Ink& ink, int frame) {
  const double tail = (frame - 1) * 20.0;
  ink.Tail({52, 34}, 19, 15, tail, kYellow);
  ink.OutlinedBlob({{30, 16}, {40, 4}, {52, 14}, {50, 24}}, kYellow);
  ink.Save();
  ink.RotateAbout(36, 50, -tail * 0.5);
  ink.OutlinedBlob({{30, 48}, {40, 50}, {44, 62}, {34, 58}}, kYellow);
  ink.Restore();
  const std::vector<Pt> body = {{5, 36},  {14, 20}, {34, 16}, {52, 26},
                                {56, 36}, {48, 46}, {28, 52}, {10, 48}};
  ink.OutlinedBlob(body, kMagenta);
  // A little stripe, a grin, and an eye half the size of her head.
  ink.Curve({{38, 20}, {42, 34}, {38, 48}});
  ink.Stroke(kYellow, 2.4);
  ink.Curve({{7, 40}, {12, 43}, {18, 42}});
  ink.Stroke(kBlack, 1.4);
  ink.Eye(20, 29, 10, 11, -0.7, -0.1);
}

// Round as a ball and never quite still: the body squashes and stretches with the stroke.
void Wobbin(Ink& ink, int frame) {
  const double rx = 36 - frame * 2.5;
  const double ry = 29 + frame * 2.5;
  const double cx = 50;
  const double cy = 41;
  const double flap = (frame - 1) * 25.0;
  ink.Tail({cx + rx - 4, cy}, 17, 13, -flap * 0.6, kOrange, false);
  // Tuft on top.
  ink.OutlinedBlob({{cx - 8, cy - ry + 4},
                    {cx - 10, cy - ry - 9},
                    {cx - 2, cy - ry - 4},
                    {cx + 4, cy - ry - 10},
                    {cx + 6, cy - ry + 4}},
                   kYellow);
  ink.OutlinedEllipse(cx, cy, rx, ry, kLime, 1.8);
  ink.Save();
  ink.Ellipse(cx, cy, rx, ry);
  cairo_clip(ink.cairo());
  ink.Ellipse(cx - 2, cy + ry * 0.75, rx * 0.85, ry * 0.5);
  ink.Outlined(kPaleLime, 1.2);
  for (Pt spot : {Pt{12, -14}, Pt{24, -2}, Pt{16, 10}, Pt{28, -20}})
    ink.OutlinedEllipse(cx + spot.x * rx / 36, cy + spot.y * ry / 30, 3.5, 3, kDarkGreen, 1);
  ink.Restore();
  ink.Ellipse(cx, cy, rx, ry);
  ink.Stroke(kBlack, 1.8);
  // Rosy cheek, a little round "oh" of a mouth, and two wobbly eyes looking different ways.
  ink.Ellipse(cx - rx * 0.5, cy + 8, 6, 4);
  ink.Fill(kPink);
  ink.OutlinedEllipse(cx - rx + 8, cy + 10, 4, 4.5 + frame * 0.5, kRed, 1.4);
  ink.Eye(cx - 4, cy - 12, 9.5, 11, -0.4 + frame * 0.2, -0.3);
  ink.Eye(cx - 20, cy - 10, 9.5, 11, -0.7, 0.3 - frame * 0.2);
  // Stubby side fin.
  ink.Save();
  ink.RotateAbout(cx + 6, cy + 6, flap);
  ink.Fin({cx + 2, cy + 2}, {cx + 4, cy + 12}, {cx + 20, cy + 12}, kOrange);
  ink.Restore();
}

}  // namespace

std::vector<PictureSpec> NamedCast() {
  return {
      {"GRONDEL", true, 104, 1540, 4, 11, {kBlack, kWhite, kOrange, kCream, kRed, kTeal}, Grondel},
      {"DRUBBLE",
       true,
       129,
       1392,
       4,
       12,
       {kBlack, kWhite, kBlue, kNavy, kSkyBlue, kYellow, kOrange, kPink, kRed},
       Drubble},
      {"PIMSY", true, 74, 195, 4, 3, {kBlack, kWhite, kMagenta, kYellow}, Pimsy},
      {"WOBBIN",
       true,
       100,
       240,
       4,
       3,
       {kBlack, kWhite, kLime, kDarkGreen, kPaleLime, kOrange, kPink, kYellow, kRed},
       Wobbin},
  };
}

}  // namespace art
