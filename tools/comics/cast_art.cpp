#include "tools/comics/cast_art.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <tuple>
#include <vector>

#include "tools/comics/toolkit.h"

namespace comics {
namespace {

constexpr double kPi = std::numbers::pi;

// A fish's tail fin behind (x, y), pointing left.
void TailFin(cairo_t* cr, double x, double y, double length, double spread, Grey g) {
  cairo_move_to(cr, x + length * 0.2, y);
  cairo_curve_to(cr, x - length * 0.4, y - spread * 0.3, x - length, y - spread, x - length * 0.9,
                 y - spread);
  cairo_curve_to(cr, x - length * 0.7, y, x - length * 0.7, y, x - length * 0.9, y + spread);
  cairo_curve_to(cr, x - length, y + spread, x - length * 0.4, y + spread * 0.3, x + length * 0.2, y);
  FillAndInk(cr, g);
}

// A little side fin: a leaf from (x, y) pointing down and back.
void SideFin(cairo_t* cr, double x, double y, double length, Grey g) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - length * 0.2, y + length * 0.6, x - length * 0.8, y + length * 0.8, x - length,
                 y + length * 0.5);
  cairo_curve_to(cr, x - length * 0.7, y + length * 0.2, x - length * 0.4, y, x, y);
  FillAndInk(cr, g);
}

// Grondel is drawn in a frame of his own, 88 wide and about 134 tall, with his snout to the
// left; Grondel() turns it to face right and fits it to the unit box.
constexpr double kGrondelUnit = 1.0 / 124;
constexpr double kThinLine = 1.5;  // inner details, which a bold line would choke at strip sizes

// The long body's spine, head end first, and its half width at each joint.
constexpr Pt kSpine[] = {{42, 56}, {50, 71}, {56, 85}, {60, 98}, {61, 110}};
constexpr double kHalfWidth[] = {20, 18, 14, 10, 6};
constexpr std::size_t kJoints = std::size(kSpine);

// The unit normal at a joint, pointing to the belly side.
Pt SpineNormal(std::size_t i) {
  const Pt& a = kSpine[i == 0 ? 0 : i - 1];
  const Pt& b = kSpine[std::min(i + 1, kJoints - 1)];
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  return {-(b.y - a.y) / len, (b.x - a.x) / len};
}

// The point `offset` from the spine at joint i, toward the belly when positive.
Pt Beside(std::size_t i, double offset) {
  const Pt n = SpineNormal(i);
  return {kSpine[i].x + n.x * offset, kSpine[i].y + n.y * offset};
}

// Fills the current path with g, paints `inner` over it clipped to it, and inks the outline.
void FillWithPatch(cairo_t* cr, Grey g, const std::vector<Pt>& inner, Grey innerGrey) {
  cairo_path_t* outline = cairo_copy_path(cr);
  SetGrey(cr, g);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  Blob(cr, inner);
  FillAndInk(cr, innerGrey, kThinLine);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, outline);
  cairo_path_destroy(outline);
  Ink(cr);
}

// The grin and its two buck teeth; the mood changes its shape, never the teeth.
void GrondelMouth(cairo_t* cr, Mood mood) {
  switch (mood) {
    case Mood::Shocked:  // dropped open
      Blob(cr, {{6, 49}, {20, 49}, {34, 50}, {42, 55}, {36, 68}, {22, 73}, {10, 66}});
      FillAndInk(cr, kBlack);
      break;
    case Mood::Sad:
    case Mood::Angry:  // the corners pulled down
      Blob(cr, {{7, 55}, {16, 50}, {30, 49}, {44, 56}, {32, 57}, {18, 58}});
      FillAndInk(cr, kDark);
      break;
    case Mood::Sleepy:  // shut, the teeth resting on the lower lip
      cairo_move_to(cr, 6, 50);
      cairo_curve_to(cr, 18, 53, 34, 52, 45, 46);
      Ink(cr);
      break;
    default: {  // the wide grin from the snout almost to the gill
      const double open = mood == Mood::Happy ? 1.6 : mood == Mood::Smug ? 0.4 : 1.0;
      Blob(cr, {{5, 48},
                {18, 51},
                {34, 50},
                {46, 44},
                {44, 54},
                {34, 56 + 6 * open},
                {20, 58 + 8 * open},
                {9, 56}});
      FillAndInk(cr, kDark);
    }
  }
  for (const double x : {11.0, 19.0}) {
    cairo_move_to(cr, x, 50.5);
    cairo_line_to(cr, x + 8, 51);
    cairo_line_to(cr, x + 7.6, 59);
    cairo_line_to(cr, x + 0.4, 58.6);
    cairo_close_path(cr);
    FillAndInk(cr, kWhite, kThinLine);
  }
}

// Goofy and lanky: a goby swimming head up, a big grinning head on a long body curling down to
// the tail, goggle eyes on top.
void Grondel(cairo_t* cr, const Actor& a) {
  cairo_save(cr);
  cairo_scale(cr, -kGrondelUnit, kGrondelUnit);
  cairo_translate(cr, -44, -68);

  // The tail, spread below the body's end.
  cairo_save(cr);
  cairo_translate(cr, kSpine[kJoints - 1].x, kSpine[kJoints - 1].y);
  cairo_rotate(cr, 1.45);
  Blob(cr, {{-2, -3}, {12, -10}, {22, -14}, {19, 0}, {22, 14}, {12, 10}, {-2, 3}});
  FillAndInk(cr, kDark);
  cairo_restore(cr);

  // The ragged fin all down the back.
  std::vector<Pt> dorsal{kSpine[0]};
  for (std::size_t i = 0; i < kJoints; ++i)
    dorsal.push_back(Beside(i, -(kHalfWidth[i] + (i % 2 == 0 ? 11 : 5) - static_cast<double>(i))));
  dorsal.push_back(kSpine[kJoints - 1]);
  Blob(cr, dorsal);
  FillAndInk(cr, kDark);

  // Two long belly fins dangling under the chin, the far one first.
  for (int side = 0; side < 2; ++side) {
    const Pt n = SpineNormal(2);
    const double bx = kSpine[2].x + n.x * 16 - side * 7, by = kSpine[2].y + n.y * 16 - side * 4;
    const double trail = 6 + side * 3;
    Blob(cr, {{bx - 4, by - 2},
              {bx + 3, by - 3},
              {bx + 4 + trail, by + 18},
              {bx + trail, by + 27},
              {bx - 5 + trail * 0.6, by + 16}});
    FillAndInk(cr, kDark);
  }

  // The body, with a pale belly along its front.
  std::vector<Pt> body, belly;
  for (std::size_t i = 0; i < kJoints; ++i) body.push_back(Beside(i, kHalfWidth[i]));
  for (std::size_t i = kJoints; i-- > 0;) body.push_back(Beside(i, -kHalfWidth[i]));
  for (std::size_t i = 0; i < kJoints; ++i) belly.push_back(Beside(i, kHalfWidth[i] * 0.4));
  for (std::size_t i = kJoints; i-- > 0;) belly.push_back(Beside(i, kHalfWidth[i] + 8));
  Blob(cr, body);
  FillWithPatch(cr, kLight, belly, kWhite);

  // The tuft of three spikes: bristling in a fright, limp when low.
  const double lift = a.mood == Mood::Shocked ? -6 : (a.mood == Mood::Sad || a.mood == Mood::Sleepy) ? 5 : 0;
  const double splay = a.mood == Mood::Shocked ? 3 : (a.mood == Mood::Sad || a.mood == Mood::Sleepy) ? 6 : 0;
  Blob(cr, {{40, 24},
            {36 - splay, 6 + lift},
            {45, 15},
            {50, 1 + lift},
            {54, 15},
            {64 + splay, 8 + lift},
            {60, 24},
            {52, 32}});
  FillAndInk(cr, kDark);

  // The big head with a pale chin, the gill where it meets the body.
  Blob(cr,
       {{6, 50}, {10, 32}, {24, 20}, {44, 18}, {58, 28}, {62, 48}, {56, 66}, {40, 74}, {20, 72}, {8, 64}});
  FillWithPatch(cr, kLight, {{0, 62}, {20, 61}, {44, 65}, {62, 72}, {40, 86}, {0, 86}}, kWhite);
  cairo_move_to(cr, 52, 38);
  cairo_curve_to(cr, 57, 48, 57, 56, 51, 63);
  Ink(cr, kThinLine);
  GrondelMouth(cr, a.mood);

  // The long side fin, swept back along the body.
  cairo_save(cr);
  cairo_translate(cr, 50, 66);
  cairo_rotate(cr, -0.17);
  cairo_translate(cr, -50, -66);
  Blob(cr, {{46, 61}, {56, 60}, {76, 68}, {88, 80}, {74, 84}, {50, 73}});
  FillAndInk(cr, kLight);
  for (const double y : {0.0, 6.0}) {  // its rays
    cairo_move_to(cr, 54, 65 + y * 0.4);
    cairo_line_to(cr, 76, 74 + y);
    Ink(cr, kThinLine);
  }
  cairo_restore(cr);

  cairo_restore(cr);

  // Goggle eyes on top, the far one higher, drawn unturned so brows slant the right way.
  // Grondel's glee shows in his grin, so his eyes stay open goggles and smile inside.
  for (const auto& [fx, fy, fr] : {std::tuple{36.0, 17.0, 13.0}, std::tuple{17.0, 24.0, 13.5}}) {
    const double x = (44 - fx) * kGrondelUnit, y = (fy - 68) * kGrondelUnit, r = fr * kGrondelUnit;
    if (a.mood == Mood::Happy) {
      Ellipse(cr, x, y, r * 0.85, r);
      FillAndInk(cr, kWhite);
      cairo_new_path(cr);
      cairo_arc(cr, x, y + r * 0.35, r * 0.5, kPi * 1.15, kPi * 1.85);
      Ink(cr, kOutline * 1.1);
    } else {
      Eye(cr, x, y, r, 0.55, 0.15, a.mood);
    }
  }
}

// Stocky and gruff: a broad grouper with a heavy jaw.
void Drubble(cairo_t* cr, const Actor& a) {
  TailFin(cr, -0.55, 0.0, 0.3, 0.3, kDark);
  cairo_move_to(cr, -0.6, 0.0);
  cairo_curve_to(cr, -0.6, -0.42, 0.3, -0.5, 0.5, -0.1);
  cairo_curve_to(cr, 0.6, 0.15, 0.5, 0.4, 0.1, 0.4);
  cairo_curve_to(cr, -0.3, 0.4, -0.6, 0.3, -0.6, 0.0);
  FillAndInk(cr, kDark);
  cairo_move_to(cr, 0.0, 0.25);  // pale jaw and belly
  cairo_curve_to(cr, 0.2, 0.18, 0.45, 0.15, 0.52, 0.1);
  cairo_curve_to(cr, 0.5, 0.35, 0.3, 0.4, 0.0, 0.38);
  cairo_close_path(cr);
  FillAndInk(cr, kLight, 1.6);
  cairo_move_to(cr, -0.3, -0.3);  // dorsal fin
  cairo_line_to(cr, -0.2, -0.5);
  cairo_line_to(cr, 0.05, -0.38);
  FillAndInk(cr, kDark);
  SideFin(cr, -0.05, 0.1, 0.22, kLight);
  Eye(cr, 0.25, -0.15, 0.1, 0.5, 0.1, a.mood == Mood::Plain ? Mood::Angry : a.mood);
  Mouth(cr, 0.38, 0.1, 0.18, a.mood == Mood::Plain ? Mood::Angry : a.mood);
}

// Small and quick: a darting fish with a racing stripe.
void Pimsy(cairo_t* cr, const Actor& a) {
  TailFin(cr, -0.45, 0.0, 0.3, 0.28, kDark);
  cairo_move_to(cr, -0.5, 0.0);
  cairo_curve_to(cr, -0.3, -0.4, 0.3, -0.38, 0.55, 0.0);
  cairo_curve_to(cr, 0.3, 0.36, -0.3, 0.36, -0.5, 0.0);
  FillAndInk(cr, kWhite);
  cairo_move_to(cr, -0.42, -0.02);  // stripe
  cairo_curve_to(cr, -0.1, -0.1, 0.2, -0.1, 0.35, -0.03);
  cairo_line_to(cr, 0.33, 0.05);
  cairo_curve_to(cr, 0.1, 0.0, -0.1, 0.02, -0.42, 0.06);
  FillAndInk(cr, kDark, 1.2);
  Eye(cr, 0.22, -0.12, 0.13, 0.7, 0.0, a.mood);
  Mouth(cr, 0.42, 0.1, 0.12, a.mood);
}

// Round and wobbly, happiest when rolling.
void Wobbin(cairo_t* cr, const Actor& a) {
  TailFin(cr, -0.45, 0.02, 0.2, 0.2, kLight);
  Ellipse(cr, 0, 0, 0.48, 0.44);
  FillAndInk(cr, kLight);
  Ellipse(cr, 0.08, 0.15, 0.3, 0.22);
  SetGrey(cr, kWhite);
  cairo_fill(cr);
  cairo_move_to(cr, -0.1, -0.43);  // a tuft on top
  cairo_curve_to(cr, -0.05, -0.6, 0.1, -0.6, 0.05, -0.45);
  FillAndInk(cr, kDark, 1.6);
  SideFin(cr, -0.05, 0.05, 0.18, kDark);
  Eye(cr, 0.12, -0.15, 0.12, 0.4, 0.0, a.mood);
  Eye(cr, 0.32, -0.14, 0.1, 0.4, 0.0, a.mood);
  Mouth(cr, 0.26, 0.1, 0.2, a.mood);
  // Wobble marks.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.58, s > 0 ? -0.5 : kPi - 0.5, s > 0 ? 0.5 : kPi + 0.5);
    Ink(cr, 1.4);
  }
}

void Fish(cairo_t* cr, const Actor& a) {
  TailFin(cr, -0.4, 0.0, 0.3, 0.3, kLight);
  Ellipse(cr, 0.05, 0, 0.45, 0.3);
  FillAndInk(cr, kWhite);
  for (double x : {-0.15, 0.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, 0, 0.2, -0.9, 0.9);
    Ink(cr, 1.3);
  }
  Eye(cr, 0.28, -0.07, 0.1, 0.5, 0.0, a.mood);
  Mouth(cr, 0.42, 0.1, 0.1, a.mood);
}

// Menacing but comic: all jaw.
void Hunter(cairo_t* cr, const Actor& a) {
  const double puff = a.puffed ? 1.5 : 1.0;
  TailFin(cr, -0.55, 0.0, 0.35, 0.35, kDark);
  cairo_move_to(cr, -0.1, -0.3 * puff);  // dorsal fin
  cairo_line_to(cr, -0.3, -0.55 * puff);
  cairo_line_to(cr, 0.1, -0.32 * puff);
  FillAndInk(cr, kDark);
  Ellipse(cr, 0, 0, 0.6, 0.35 * puff);
  FillAndInk(cr, kDark);
  const bool open = a.mood != Mood::Happy && a.mood != Mood::Sleepy && !a.puffed;
  if (open) {  // a wide mouth full of teeth
    cairo_move_to(cr, 0.62, -0.05);
    cairo_line_to(cr, 0.2, 0.05);
    cairo_line_to(cr, 0.62, 0.25);
    cairo_close_path(cr);
    FillAndInk(cr, kBlack);
    for (int i = 0; i < 4; ++i) {
      const double x = 0.3 + i * 0.08;
      cairo_move_to(cr, x, 0.03 - i * 0.02 + 0.01);
      cairo_line_to(cr, x + 0.04, 0.0 - i * 0.02 + 0.01);
      cairo_line_to(cr, x + 0.02, 0.09 - i * 0.02);
      FillAndInk(cr, kWhite, 1.0);
      cairo_move_to(cr, x, 0.14 + i * 0.025);
      cairo_line_to(cr, x + 0.04, 0.18 + i * 0.025);
      cairo_line_to(cr, x + 0.02, 0.09 + i * 0.025);
      FillAndInk(cr, kWhite, 1.0);
    }
  } else {
    cairo_move_to(cr, 0.58, 0.05);
    cairo_curve_to(cr, 0.45, 0.2, 0.3, 0.15, 0.2, 0.08);
    Ink(cr);
    for (int i = 0; i < 3; ++i) {  // teeth still show
      cairo_move_to(cr, 0.3 + i * 0.08, 0.12);
      cairo_line_to(cr, 0.34 + i * 0.08, 0.1);
      cairo_line_to(cr, 0.32 + i * 0.08, 0.18);
      FillAndInk(cr, kWhite, 1.0);
    }
  }
  SideFin(cr, -0.05, 0.12, 0.2, kLight);
  Eye(cr, 0.3, -0.17, 0.09, 0.6, 0.1, a.mood == Mood::Plain ? Mood::Angry : a.mood);
}

// Nervous: big worried eyes, a thin body, always ready to bolt.
void Prey(cairo_t* cr, const Actor& a) {
  TailFin(cr, -0.42, 0.0, 0.25, 0.25, kLight);
  cairo_move_to(cr, -0.45, 0.0);
  cairo_curve_to(cr, -0.3, -0.35, 0.3, -0.35, 0.5, 0.0);
  cairo_curve_to(cr, 0.3, 0.3, -0.3, 0.3, -0.45, 0.0);
  FillAndInk(cr, kWhite);
  for (double x : {-0.25, -0.1, 0.05}) {  // bars
    cairo_move_to(cr, x, -0.2);
    cairo_line_to(cr, x, 0.2);
    Ink(cr, 3.0);
  }
  const Mood m = a.mood == Mood::Plain ? Mood::Shocked : a.mood;
  Eye(cr, 0.25, -0.1, 0.14, 0.8, -0.3, m);
  Mouth(cr, 0.42, 0.1, 0.1, a.mood == Mood::Plain ? Mood::Sad : a.mood);
}

// Proud: chin up, sail fin high, a sword to be admired.
void Swordfish(cairo_t* cr, const Actor& a) {
  TailFin(cr, -0.5, 0.0, 0.25, 0.28, kDark);
  cairo_move_to(cr, 0.38, -0.06);  // the sword
  cairo_line_to(cr, 1.0, -0.12);
  cairo_line_to(cr, 0.38, 0.04);
  FillAndInk(cr, kWhite);
  cairo_move_to(cr, -0.3, -0.12);  // sail
  cairo_curve_to(cr, -0.2, -0.55, 0.1, -0.5, 0.15, -0.14);
  FillAndInk(cr, kDark);
  cairo_move_to(cr, -0.55, 0.0);
  cairo_curve_to(cr, -0.3, -0.22, 0.2, -0.24, 0.42, -0.03);
  cairo_curve_to(cr, 0.2, 0.2, -0.3, 0.2, -0.55, 0.0);
  FillAndInk(cr, kLight);
  cairo_move_to(cr, -0.45, 0.04);
  cairo_curve_to(cr, -0.1, 0.12, 0.2, 0.1, 0.38, 0.02);
  Ink(cr, 1.4);
  Eye(cr, 0.22, -0.08, 0.07, 0.5, -0.3, a.mood == Mood::Plain ? Mood::Smug : a.mood);
}

// Round and spiky; puffed up it is almost all spikes.
void Blowfish(cairo_t* cr, const Actor& a) {
  const double r = a.puffed ? 0.45 : 0.3;
  TailFin(cr, -r - 0.05, 0.0, 0.18, 0.16, kLight);
  const int spikes = a.puffed ? 16 : 10;
  for (int i = 0; i < spikes; ++i) {
    const double an = 2 * kPi * i / spikes;
    cairo_move_to(cr, std::cos(an - 0.12) * r, std::sin(an - 0.12) * r);
    cairo_line_to(cr, std::cos(an) * r * 1.3, std::sin(an) * r * 1.3);
    cairo_line_to(cr, std::cos(an + 0.12) * r, std::sin(an + 0.12) * r);
    FillAndInk(cr, kWhite, 1.5);
  }
  Ellipse(cr, 0, 0, r, r);
  FillAndInk(cr, kLight);
  for (int i = 0; i < 5; ++i) {
    Ellipse(cr, -r * 0.5 + (i % 3) * r * 0.35, r * (0.35 + (i / 3) * 0.25) - r * 0.1, r * 0.06, r * 0.06);
    SetGrey(cr, kDark);
    cairo_fill(cr);
  }
  Eye(cr, r * 0.35, -r * 0.3, 0.09, 0.4, 0.0, a.mood);
  Mouth(cr, r * 0.75, r * 0.2, 0.1, a.mood);
}

// A squid jetting forward: mantle ahead, arms trailing behind.
void Squid(cairo_t* cr, const Actor& a) {
  for (int i = 0; i < 6; ++i) {  // arms first, so the head covers their roots
    const double y = -0.12 + i * 0.05;
    cairo_move_to(cr, -0.1, y);
    cairo_curve_to(cr, -0.35, y + 0.1 * ((i % 2) ? 1 : -1), -0.5, y - 0.08, -0.7 - (i % 3) * 0.08, y + 0.05);
    Ink(cr, 4.0);
    cairo_move_to(cr, -0.1, y);
    cairo_curve_to(cr, -0.35, y + 0.1 * ((i % 2) ? 1 : -1), -0.5, y - 0.08, -0.7 - (i % 3) * 0.08, y + 0.05);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 1.6);
    SetGrey(cr, kLight);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_move_to(cr, -0.12, -0.2);  // mantle
  cairo_curve_to(cr, 0.2, -0.3, 0.5, -0.15, 0.65, 0.0);
  cairo_curve_to(cr, 0.5, 0.15, 0.2, 0.3, -0.12, 0.2);
  cairo_close_path(cr);
  FillAndInk(cr, kLight);
  cairo_move_to(cr, 0.5, -0.08);  // fins at the tip
  cairo_line_to(cr, 0.7, -0.22);
  cairo_line_to(cr, 0.62, -0.02);
  FillAndInk(cr, kLight);
  Ellipse(cr, -0.1, 0.0, 0.12, 0.2);
  FillAndInk(cr, kLight);
  Eye(cr, -0.05, -0.05, 0.08, -0.4, 0.0, a.mood);
  Mouth(cr, -0.18, 0.1, 0.08, a.mood);
}

// The drawings fill their unit box unevenly; this brings them to a common visual size.
double Presence(Who who) {
  switch (who) {
    case Who::Grondel:
      return 1.1;
    case Who::Swordfish:
      return 1.1;
    case Who::Hunter:
      return 1.2;
    case Who::Drubble:
      return 1.25;
    case Who::Blowfish:
      return 1.5;
    default:
      return 1.3;
  }
}

}  // namespace

void DrawActor(const Canvas& canvas, const Actor& actor, double cx, double cy, double height) {
  cairo_t* cr = canvas.cr();
  height *= Presence(actor.who);
  if (actor.zooming) {  // speed lines trail behind
    const double back = actor.facingLeft ? 1 : -1;
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, cx + back * height * 0.55, cy + i * height * 0.15);
      cairo_line_to(cr, cx + back * height * (1.1 + 0.15 * (i == 0)), cy + i * height * 0.15);
      Ink(cr, 2.0);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, actor.facingLeft ? -height : height, height);
  cairo_new_path(cr);
  switch (actor.who) {
    case Who::Grondel:
      Grondel(cr, actor);
      break;
    case Who::Drubble:
      Drubble(cr, actor);
      break;
    case Who::Pimsy:
      Pimsy(cr, actor);
      break;
    case Who::Wobbin:
      Wobbin(cr, actor);
      break;
    case Who::Fish:
      Fish(cr, actor);
      break;
    case Who::Hunter:
      Hunter(cr, actor);
      break;
    case Who::Prey:
      Prey(cr, actor);
      break;
    case Who::Swordfish:
      Swordfish(cr, actor);
      break;
    case Who::Blowfish:
      Blowfish(cr, actor);
      break;
    case Who::Squid:
      Squid(cr, actor);
      break;
  }
  cairo_restore(cr);
}

}  // namespace comics
