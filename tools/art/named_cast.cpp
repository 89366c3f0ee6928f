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

// Grondel swims head up, a lanky goby leaning into the water: a big head with a grin that
// splits it, a spiky tuft, and a long body curling down to the tail. Frames 0 to 5 glide
// with the fins swept back; frames 6 to 10 are one whip of the whole lower body.
void Grondel(Ink& ink, int frame) {
  const bool kick = frame >= 6;
  const double kickBends[] = {-11, -3, 10, 22, 12};
  const double phase = frame / 6.0;
  const double bend = kick ? kickBends[frame - 6] : 4 * Wave(phase);
  const double tailSwing = kick ? bend * 1.3 : 7 * Wave(phase - 0.15);
  const double paddle = kick ? -bend * 1.4 : 4 * Wave(phase + 0.5);
  const double sweep = kick ? 0 : 1;  // fins lie back along the body while gliding
  ink.Translate(0, kick ? 0 : std::round(1.4 * Wave(phase + 0.25)));

  const std::vector<Pt> spine = Bend({{42, 56}, {50, 71}, {56, 85}, {61, 98}, {64, 109}}, bend);
  const std::vector<double> widths = {20, 18, 14, 10, 6};
  const std::vector<Pt> body = Ribbon(spine, widths);
  const Pt root = spine.back();
  const double heading = std::atan2(root.y - spine[3].y, root.x - spine[3].x) * 180 / std::numbers::pi;

  ink.Tail(root, 22, 14, heading + tailSwing, kTeal);
  // A long ragged fin all down the back.
  std::vector<Pt> dorsal;
  for (size_t i = 0; i < spine.size(); ++i) {
    const Pt n = Normal(spine, i);
    const double reach = widths[i] + (i % 2 == 0 ? 11 : 6) - i * 0.8;
    dorsal.push_back({spine[i].x - n.x * reach, spine[i].y - n.y * reach});
  }
  dorsal.push_back(root);
  dorsal.insert(dorsal.begin(), spine[0]);
  ink.OutlinedBlob(dorsal, kTeal);
  // Two long dangling belly fins, the far one first; they trail further back in a glide.
  for (int side = 0; side < 2; ++side) {
    const Pt n = Normal(spine, 2);
    const Pt base{spine[2].x + n.x * 10 - side * 6, spine[2].y + n.y * 10 - side * 4};
    const double trail = 6 * sweep + (kick ? -bend * 0.3 : 0) + side * 3;
    ink.OutlinedBlob({{base.x - 4, base.y - 2},
                      {base.x + 3, base.y - 3},
                      {base.x + 4 + trail, base.y + 18},
                      {base.x + trail, base.y + 26},
                      {base.x - 5 + trail * 0.6, base.y + 16}},
                     kTeal);
  }
  ink.OutlinedBlob(body, kOrange);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  std::vector<Pt> belly;
  for (size_t i = 0; i < spine.size(); ++i) {
    const Pt n = Normal(spine, i);
    belly.push_back({spine[i].x + n.x * widths[i] * 0.45, spine[i].y + n.y * widths[i] * 0.45});
  }
  for (size_t i = spine.size(); i-- > 0;) {
    const Pt n = Normal(spine, i);
    belly.push_back({spine[i].x + n.x * (widths[i] + 8), spine[i].y + n.y * (widths[i] + 8)});
  }
  ink.OutlinedBlob(belly, kCream, 1.2);
  // Two saddle stripes across the back.
  for (size_t i : {2, 3}) {
    const Pt n = Normal(spine, i);
    ink.Curve({{spine[i].x - n.x * widths[i] * 1.2, spine[i].y - n.y * widths[i] * 1.2},
               {spine[i].x - n.x * widths[i] * 0.1 + 1, spine[i].y - n.y * widths[i] * 0.1 + 2}});
    ink.Stroke(kTeal, 3.2);
  }
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.8);

  // A tuft of three curling spikes, fluttering with the stroke.
  const double flutter = kick ? bend * 0.1 : Wave(phase);
  ink.OutlinedBlob({{40, 24},
                    {36, 7 + flutter},
                    {45, 14},
                    {50, 4.5 - flutter},
                    {54, 15},
                    {64, 8 + flutter},
                    {60, 24},
                    {52, 32}},
                   kTeal);
  // The big head, with a cream chin.
  const std::vector<Pt> head = {{6, 50},  {10, 32}, {24, 20}, {44, 18}, {58, 28},
                                {62, 48}, {56, 66}, {40, 74}, {20, 72}, {8, 64}};
  ink.OutlinedBlob(head, kOrange);
  ink.Save();
  ink.Blob(head);
  cairo_clip(ink.cairo());
  ink.OutlinedBlob({{0, 62}, {20, 60}, {44, 64}, {60, 70}, {40, 84}, {0, 84}}, kCream, 1.2);
  ink.Restore();
  ink.Blob(head);
  ink.Stroke(kBlack, 1.8);
  // The grin: wide open, from the snout almost to the gill, with two buck teeth.
  const double open = kick ? 1.25 : 1.0;
  ink.OutlinedBlob(
      {{5, 48}, {18, 51}, {34, 50}, {46, 45}, {44, 54}, {34, 56 + 6 * open}, {20, 58 + 8 * open}, {9, 56}},
      kRed);
  ink.Polygon({{13, 50}, {19, 51}, {19, 56}, {13.5, 55.5}});
  ink.Outlined(kWhite, 1.1);
  ink.Polygon({{19, 51}, {25, 51.2}, {24.5, 56}, {19, 56}});
  ink.Outlined(kWhite, 1.1);
  // The gill's curve where head meets body.
  ink.Curve({{52, 40}, {56, 52}, {52, 62}});
  ink.Stroke(kBlack, 1.4);
  // Goggle eyes on top, the far one higher, staring ahead harder in the kick.
  const double look = kick ? -0.85 : -0.55;
  ink.Eye(36, 20, 10.5, 12.5, look, 0.15);
  ink.Eye(18, 26, 11, 13, look, 0.2);
  // The long side fin: swept back while gliding, paddling in the kick.
  ink.Save();
  ink.RotateAbout(50, 66, paddle - 10 * sweep);
  ink.OutlinedBlob({{46, 61}, {56, 60}, {76, 68}, {88, 80}, {74, 84}, {50, 73}}, kTeal);
  ink.Curve({{54, 66}, {76, 78}});
  ink.Stroke(kBlack, 1.1);
  ink.Restore();
}

// Frames 0 to 6 are one powerful sweep of the tail; frames 7 to 11 coast with it trailing.
void Drubble(Ink& ink, int frame) {
  const bool kick = frame <= 6;
  const double kickAngles[] = {-34, -20, -4, 12, 26, 38, 18};
  const double tail = kick ? kickAngles[frame] : 9 * Wave((frame - 7) / 5.0);
  const double fin = kick ? -tail * 0.6 : 14 * Wave((frame - 7) / 5.0 + 0.5);
  const double bob = kick ? 0 : std::round(1.6 * Wave((frame - 7) / 5.0 + 0.25));
  ink.Translate(0, bob);
  // The whole stocky body heaves against the stroke of the tail, and rolls as it coasts.
  ink.RotateAbout(60, 60, kick ? -tail * 0.12 : 3 * Wave((frame - 7) / 5.0 + 0.35));

  ink.Tail({99, 62}, 22, 18, tail, kYellow);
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
  // The brow stays on the head, and the head's outline is inked again over its ends.
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.Curve({{14, 38}, {26, 36}, {36, 38}, {50, 34}});
  ink.Stroke(kNavy, 3.2);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.8);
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
  const double stroke = frame - 1.0;
  const Flex flex{24, 56, 3 * stroke};
  const double tail = stroke * 18;
  ink.Tail(flex({52, 34}), 16.5, 14.5, tail + flex.Degrees(52) * 0.5, kYellow);
  ink.OutlinedBlob(flex({{30, 16}, {40, 4}, {52, 14}, {50, 24}}), kYellow);
  ink.Save();
  ink.RotateAbout(36, 50, -tail * 0.7);
  ink.OutlinedBlob({{30, 48}, {40, 50}, {44, 60.5}, {34, 57}}, kYellow);
  ink.Restore();
  const std::vector<Pt> body =
      flex({{5, 36}, {14, 20}, {34, 16}, {52, 26}, {56, 36}, {48, 46}, {28, 52}, {10, 48}});
  ink.OutlinedBlob(body, kMagenta);
  // A little stripe, a grin, and an eye half the size of her head.
  ink.Curve(flex({{38, 20}, {42, 34}, {38, 48}}));
  ink.Stroke(kYellow, 2.4);
  ink.Curve({{7, 40}, {12, 43}, {18, 42}});
  ink.Stroke(kBlack, 1.4);
  ink.Eye(20, 29, 10, 11, -0.7, -0.1);
}

// Round as a ball and never quite still: the body squashes and stretches with the stroke and
// rocks from one side to the other, his tuft lagging behind.
void Wobbin(Ink& ink, int frame) {
  const double rx = 37 - frame * 2.5;
  const double ry = 30 + frame * 2;
  const double cx = 47;
  const double cy = 44;
  const double flap = (frame - 1) * 25.0;
  const double rock = (frame - 1) * 9.0;
  ink.RotateAbout(cx, cy, rock);
  ink.Tail({cx + rx - 4, cy}, 15, 12, -flap * 0.6, kOrange, false);
  // Tuft on top.
  const double lag = -rock * 0.4;
  ink.OutlinedBlob({{cx - 8, cy - ry + 4},
                    {cx - 10 + lag, cy - ry - 6},
                    {cx - 2 + lag * 0.5, cy - ry - 3},
                    {cx + 4 + lag, cy - ry - 7},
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
