#include "tools/comics/cast_art.h"

#include <cmath>
#include <numbers>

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

// Goofy, tall and upright: a goby standing on its tail with eyes on stalks of cheerfulness.
void Grondel(cairo_t* cr, const Actor& a) {
  TailFin(cr, -0.05, 0.42, 0.28, 0.14, kLight);
  Ellipse(cr, 0, 0.05, 0.22, 0.42);
  FillAndInk(cr, kLight);
  Ellipse(cr, 0.05, 0.12, 0.12, 0.28);  // pale belly
  SetGrey(cr, kWhite);
  cairo_fill(cr);
  for (double y : {-0.1, 0.12, 0.3}) {  // spots along the back
    Ellipse(cr, -0.13, y, 0.035, 0.045);
    SetGrey(cr, kDark);
    cairo_fill(cr);
  }
  SideFin(cr, 0.0, 0.05, 0.2, kDark);
  // Dorsal crest, a floppy one.
  cairo_move_to(cr, -0.2, -0.15);
  cairo_curve_to(cr, -0.35, -0.25, -0.3, -0.05, -0.21, 0.0);
  FillAndInk(cr, kDark);
  // Head: big eyes sit on top.
  Eye(cr, -0.04, -0.4, 0.12, 0.6, 0.0, a.mood);
  Eye(cr, 0.14, -0.38, 0.11, 0.6, 0.0, a.mood);
  Mouth(cr, 0.12, -0.18, 0.2, a.mood);
  if (a.mood != Mood::Shocked && a.mood != Mood::Sad) {  // the buck tooth
    cairo_rectangle(cr, 0.1, -0.17, 0.045, 0.05);
    FillAndInk(cr, kWhite, 1.4);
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
      return 1.0;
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
