#include "tools/comics/cast_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/comics/toolkit.h"

namespace comics {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kThinLine = 1.5;  // inner details, which a bold line would choke at strip sizes

using Points = std::vector<Pt>;

// How a character's frame maps onto the strip: the frame point drawn at the actor's centre, how
// many frame pixels make one unit of the actor's height, and the head, in frame pixels.
struct Frame {
  double cx, cy;
  double pixelsPerUnit;
  Rect head;
};

void Shape(cairo_t* cr, const Points& points, Grey g, double width = kOutline) {
  cairo_new_path(cr);
  Blob(cr, points);
  FillAndInk(cr, g, width);
}

void Polygon(cairo_t* cr, const Points& points) {
  cairo_new_path(cr);
  for (const Pt& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

// A smooth open curve through the points.
void Curve(cairo_t* cr, const Points& p) {
  cairo_new_path(cr);
  const std::size_t n = p.size();
  cairo_move_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Pt& a = p[i == 0 ? 0 : i - 1];
    const Pt& b = p[i];
    const Pt& c = p[i + 1];
    const Pt& d = p[std::min(i + 2, n - 1)];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
}

// Strokes the current path in g, `width` frame pixels wide, so it scales with the character.
void Brush(cairo_t* cr, Grey g, double width) {
  SetGrey(cr, g);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void RotateAbout(cairo_t* cr, double x, double y, double degrees) {
  cairo_translate(cr, x, y);
  cairo_rotate(cr, degrees * kPi / 180);
  cairo_translate(cr, -x, -y);
}

// Paints whatever `inside` draws clipped to the outline, then inks the outline over it.
template <typename Inside>
void Patterned(cairo_t* cr, const Points& outline, Grey g, Inside inside, double width = kOutline) {
  cairo_new_path(cr);
  Blob(cr, outline);
  SetGrey(cr, g);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  inside();
  cairo_restore(cr);
  cairo_new_path(cr);
  Blob(cr, outline);
  Ink(cr, width);
}

// A tail fanning out to the right of root (behind a fish facing left), swung by angle degrees.
void Tail(cairo_t* cr, Pt root, double length, double spread, double angle, Grey g, bool forked = true) {
  cairo_save(cr);
  RotateAbout(cr, root.x, root.y, angle);
  const double x = root.x, y = root.y;
  const double notch = forked ? length * 0.6 : length * 0.92;
  Shape(cr,
        {{x - 2, y - spread * 0.2},
         {x + length * 0.55, y - spread * 0.7},
         {x + length, y - spread},
         {x + notch, y},
         {x + length, y + spread},
         {x + length * 0.55, y + spread * 0.7},
         {x - 2, y + spread * 0.2}},
        g);
  cairo_restore(cr);
}

// A soft fin on the base from a to b, reaching out to tip.
void Fin(cairo_t* cr, Pt a, Pt b, Pt tip, Grey g) {
  const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Shape(cr,
        {a,
         {(a.x + tip.x) / 2 + (mid.x - b.x) * 0.15, (a.y + tip.y) / 2 + (mid.y - b.y) * 0.15},
         tip,
         {(b.x + tip.x) / 2, (b.y + tip.y) / 2},
         b},
        g);
}

// An eye in frame pixels of a character facing left: the front is toward -x, so a brow that
// scowls dips at its front end. lookX and lookY move the pupil in units of the free room.
void MoodEye(cairo_t* cr, double cx, double cy, double rx, double ry, Mood mood, double lookX = -0.55,
             double lookY = 0.1, Grey lidGrey = kLight) {
  if (mood == Mood::Happy) {  // shut and smiling
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + ry * 0.3);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 0.8, kPi * 1.1, kPi * 1.9);
    cairo_restore(cr);
    Ink(cr, kOutline * 1.1);
    return;
  }
  const double k = mood == Mood::Shocked ? 1.2 : 1.0;
  Ellipse(cr, cx, cy, rx * k, ry * k);
  FillAndInk(cr, kWhite, 2.0);
  const double pr = std::min(rx, ry) * (mood == Mood::Shocked ? 0.3 : 0.5);
  const double px = cx + lookX * (rx * k - pr - 0.6), py = cy + lookY * (ry * k - pr - 0.6);
  Ellipse(cr, px, py, pr, pr * 1.1);
  SetGrey(cr, kBlack);
  cairo_fill(cr);
  Ellipse(cr, px + pr * 0.35, py - pr * 0.4, pr * 0.38, pr * 0.38);
  SetGrey(cr, kWhite);
  cairo_fill(cr);
  const double lid = mood == Mood::Sleepy ? 0.55 : mood == Mood::Smug ? 0.4 : 0;
  if (lid > 0) {
    cairo_save(cr);
    Ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - rx - 1, cy - ry - 1, 2 * rx + 2, 2 * ry * lid + 1);
    SetGrey(cr, lidGrey);
    cairo_fill(cr);
    cairo_move_to(cr, cx - rx, cy - ry + 2 * ry * lid);
    cairo_line_to(cr, cx + rx, cy - ry + 2 * ry * lid);
    Ink(cr, 2.0);
    cairo_restore(cr);
    Ellipse(cr, cx, cy, rx, ry);
    Ink(cr, 2.0);
  }
  if (mood == Mood::Angry || mood == Mood::Sad) {
    const double front = mood == Mood::Angry ? 0.95 : 1.55, back = mood == Mood::Angry ? 1.55 : 1.05;
    cairo_move_to(cr, cx - rx * 1.1, cy - ry * front);
    cairo_line_to(cr, cx + rx, cy - ry * back);
    Ink(cr, kOutline * 1.4);
  }
}

// A small mouth at (x, y), `w` frame pixels wide, for the moods a character's own mouth lacks.
void MoodMouth(cairo_t* cr, double x, double y, double w, Mood mood) {
  cairo_new_path(cr);
  switch (mood) {
    case Mood::Shocked:
      Ellipse(cr, x, y, w * 0.3, w * 0.4);
      FillAndInk(cr, kBlack, 2.0);
      break;
    case Mood::Happy:
      cairo_move_to(cr, x - w / 2, y - w * 0.1);
      cairo_curve_to(cr, x - w / 4, y + w * 0.55, x + w / 4, y + w * 0.55, x + w / 2, y - w * 0.1);
      cairo_close_path(cr);
      FillAndInk(cr, kDark, 2.0);
      break;
    case Mood::Sad:
    case Mood::Angry:
      cairo_move_to(cr, x - w / 2, y + w * 0.2);
      cairo_curve_to(cr, x - w / 4, y - w * 0.2, x + w / 4, y - w * 0.2, x + w / 2, y + w * 0.2);
      Ink(cr, 2.0);
      break;
    default:
      cairo_move_to(cr, x - w / 2, y);
      cairo_curve_to(cr, x - w / 4, y + w * 0.25, x + w / 4, y + w * 0.25, x + w / 2, y);
      Ink(cr, 2.0);
      break;
  }
}

// Grondel swims head up, a lanky goby: a big head split by a grin with two buck teeth, a spiky
// tuft, goggle eyes, and a long body curling down to the tail.
constexpr Pt kSpine[] = {{42, 56}, {50, 71}, {56, 85}, {61, 98}, {64, 109}};
constexpr double kHalfWidth[] = {20, 18, 14, 10, 6};
constexpr std::size_t kJoints = std::size(kSpine);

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

// The grin and its two buck teeth; the mood changes its shape, never the teeth.
void GrondelMouth(cairo_t* cr, Mood mood) {
  switch (mood) {
    case Mood::Shocked:  // dropped open
      Shape(cr, {{6, 49}, {20, 49}, {34, 50}, {42, 55}, {36, 68}, {22, 73}, {10, 66}}, kBlack);
      break;
    case Mood::Sad:
    case Mood::Angry:  // the corners pulled down
      Shape(cr, {{7, 55}, {16, 50}, {30, 49}, {44, 56}, {32, 57}, {18, 58}}, kDark);
      break;
    case Mood::Sleepy:  // shut, the teeth resting on the lower lip
      cairo_move_to(cr, 6, 50);
      cairo_curve_to(cr, 18, 53, 34, 52, 45, 46);
      Ink(cr);
      break;
    default: {  // the wide grin from the snout almost to the gill
      const double open = mood == Mood::Happy ? 1.6 : mood == Mood::Smug ? 0.4 : 1.0;
      Shape(cr,
            {{5, 48},
             {18, 51},
             {34, 50},
             {46, 44},
             {44, 54},
             {34, 56 + 6 * open},
             {20, 58 + 8 * open},
             {9, 56}},
            kDark);
    }
  }
  for (const double x : {11.0, 19.0}) {
    Polygon(cr, {{x, 50.5}, {x + 8, 51}, {x + 7.6, 59}, {x + 0.4, 58.6}});
    FillAndInk(cr, kWhite, kThinLine);
  }
}

void GrondelEyes(cairo_t* cr, Mood mood) {
  for (const auto& [x, y, rx, ry] :
       {std::array{36.0, 19.0, 11.0, 13.0}, std::array{18.0, 25.0, 11.5, 13.5}}) {
    if (mood == Mood::Happy) {  // his glee is in the grin: the goggles stay open and smile inside
      Ellipse(cr, x, y, rx, ry);
      FillAndInk(cr, kWhite, 2.0);
      cairo_new_path(cr);
      cairo_arc(cr, x, y + ry * 0.35, rx * 0.5, kPi * 1.15, kPi * 1.85);
      Ink(cr, kOutline * 1.1);
    } else {
      MoodEye(cr, x, y, rx, ry, mood, -0.55, 0.15);
    }
  }
}

void Grondel(cairo_t* cr, const Actor& a) {
  if (a.variant == Variant::InTheDark) {  // the grin and the goggles are all that show
    GrondelMouth(cr, a.mood);
    GrondelEyes(cr, a.mood);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, kSpine[kJoints - 1].x, kSpine[kJoints - 1].y);
  cairo_rotate(cr, 1.45);
  Shape(cr, {{-2, -3}, {12, -10}, {22, -14}, {19, 0}, {22, 14}, {12, 10}, {-2, 3}}, kDark);
  cairo_restore(cr);

  // The ragged fin all down the back.
  Points dorsal{kSpine[0]};
  for (std::size_t i = 0; i < kJoints; ++i)
    dorsal.push_back(Beside(i, -(kHalfWidth[i] + (i % 2 == 0 ? 11 : 5) - static_cast<double>(i))));
  dorsal.push_back(kSpine[kJoints - 1]);
  Shape(cr, dorsal, kDark);

  // Two long belly fins dangling under the chin, the far one first.
  for (int side = 0; side < 2; ++side) {
    const Pt n = SpineNormal(2);
    const double bx = kSpine[2].x + n.x * 16 - side * 7, by = kSpine[2].y + n.y * 16 - side * 4;
    const double trail = 6 + side * 3;
    Shape(cr,
          {{bx - 4, by - 2},
           {bx + 3, by - 3},
           {bx + 4 + trail, by + 18},
           {bx + trail, by + 27},
           {bx - 5 + trail * 0.6, by + 16}},
          kDark);
  }

  // The body, with a pale belly along its front.
  Points body, belly;
  for (std::size_t i = 0; i < kJoints; ++i) body.push_back(Beside(i, kHalfWidth[i]));
  for (std::size_t i = kJoints; i-- > 0;) body.push_back(Beside(i, -kHalfWidth[i]));
  for (std::size_t i = 0; i < kJoints; ++i) belly.push_back(Beside(i, kHalfWidth[i] * 0.4));
  for (std::size_t i = kJoints; i-- > 0;) belly.push_back(Beside(i, kHalfWidth[i] + 8));
  Patterned(cr, body, kLight, [&] { Shape(cr, belly, kWhite, kThinLine); });

  // The tuft of three spikes: bristling in a fright, limp when low.
  if (a.variant != Variant::Trimmed) {
    const double lift = a.mood == Mood::Shocked                           ? -6
                        : (a.mood == Mood::Sad || a.mood == Mood::Sleepy) ? 5
                                                                          : 0;
    const double splay = a.mood == Mood::Shocked                           ? 3
                         : (a.mood == Mood::Sad || a.mood == Mood::Sleepy) ? 6
                                                                           : 0;
    Shape(cr,
          {{40, 24},
           {36 - splay, 6 + lift},
           {45, 15},
           {50, 1 + lift},
           {54, 15},
           {64 + splay, 8 + lift},
           {60, 24},
           {52, 32}},
          kDark);
  }

  // The big head with a pale chin, the gill where it meets the body.
  Patterned(
      cr, {{6, 50}, {10, 32}, {24, 20}, {44, 18}, {58, 28}, {62, 48}, {56, 66}, {40, 74}, {20, 72}, {8, 64}},
      kLight, [&] {
        Shape(cr, {{0, 62}, {20, 61}, {44, 65}, {62, 72}, {40, 86}, {0, 86}}, kWhite, kThinLine);
      });
  if (a.variant == Variant::Trimmed) {  // the stubble where the tuft was
    for (const double x : {42.0, 50.0, 58.0}) {
      cairo_move_to(cr, x, 22);
      cairo_line_to(cr, x + 1, 17);
      Ink(cr, kThinLine);
    }
  }
  cairo_move_to(cr, 52, 38);
  cairo_curve_to(cr, 57, 48, 57, 56, 51, 63);
  Ink(cr, kThinLine);
  GrondelMouth(cr, a.mood);

  // The long side fin, swept back along the body.
  cairo_save(cr);
  RotateAbout(cr, 50, 66, -10);
  Shape(cr, {{46, 61}, {56, 60}, {76, 68}, {88, 80}, {74, 84}, {50, 73}}, kDark);
  Curve(cr, {{54, 66}, {76, 78}});
  Ink(cr, kThinLine);
  cairo_restore(cr);
  GrondelEyes(cr, a.mood);
}

// The hunter: a striped bass, all jaw, with a scowling eye under a heavy brow.
void Hunter(cairo_t* cr, const Actor& a) {
  constexpr Pt kHinge{44, 52};
  const double jaw = a.mood == Mood::Shocked ? 30 : 4;
  const double b = a.puffed ? 16 : 0;
  cairo_save(cr);
  RotateAbout(cr, kHinge.x, kHinge.y, jaw * 0.3);
  Tail(cr, {112, 44}, 29, 24, 0, kLight);
  Shape(cr, {{40, 18}, {50, 2}, {60, 12}, {70, 0}, {80, 10}, {92, 4}, {104, 30}, {70, 26}}, kDark);
  Shape(cr, {{70, 70 + b}, {92, 62 + b}, {100, 80 + b}, {84, 78 + b}}, kDark);
  if (jaw > 8) Shape(cr, {{-1, 47}, {24, 47}, {50, 52}, {24, 64}, {4, 66}}, kBlack);
  cairo_save(cr);
  RotateAbout(cr, kHinge.x, kHinge.y, -jaw * 0.7);
  Shape(cr, {{-1, 52.5}, {10, 52}, {46, 50}, {58, 60}, {52, 74}, {30, 72}, {10, 68}, {0, 61}}, kWhite);
  for (int i = 0; i < 5; ++i) {
    const double x = 4 + i * 7.5;
    Polygon(cr, {{x, 53}, {x + 5, 52.5}, {x + 2.5, 46.5}});
    FillAndInk(cr, kWhite, 1.0);
  }
  cairo_restore(cr);
  const Points body = {{8, 50},   {10, 30},     {36, 16},     {78, 16}, {114, 36},
                       {114, 52}, {88, 70 + b}, {56, 76 + b}, {46, 60}, {24, 52}};
  Patterned(cr, body, kLight, [&] {
    cairo_new_path(cr);
    Blob(cr, {{30, 62}, {60, 56 + b}, {90, 56}, {120, 50}, {120, 100 + b}, {30, 100 + b}});
    SetGrey(cr, kWhite);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
      const double x = 60 + i * 12;
      Polygon(cr, {{x, 14}, {x + 6, 14}, {x + 2, 40}, {x - 3, 38}});
      SetGrey(cr, kDark);
      cairo_fill(cr);
    }
  });
  Curve(cr, {{8, 51}, {16, 52}, {30, 52}, {44, 51}});  // gum line
  Brush(cr, kDark, 2.4);
  for (int i = 0; i < 5; ++i) {
    const double x = 7 + i * 7.5;
    Polygon(cr, {{x, 51}, {x + 5, 51.5}, {x + 2.5, 57}});
    FillAndInk(cr, kWhite, 1.0);
  }
  Curve(cr, {{56, 34}, {62, 48}, {58, 62}});
  Ink(cr, kThinLine);
  if (a.mood == Mood::Plain || a.mood == Mood::Angry) {  // the scowl of the sprite
    Ellipse(cr, 32, 34, 8, 7);
    FillAndInk(cr, kWhite, 2.0);
    Ellipse(cr, 30, 35, 2.2, 4.5);
    SetGrey(cr, kBlack);
    cairo_fill(cr);
    Polygon(cr, {{18, 24}, {44, 28}, {42, 33}, {20, 30}});
    FillAndInk(cr, kDark, 2.0);
  } else {
    MoodEye(cr, 32, 33, 8, 8, a.mood, -0.5, 0.1);
  }
  Fin(cr, {68, 52}, {70, 60}, {90, 64}, kDark);
  cairo_restore(cr);
}

// A nervous little fish: wide eyes glancing back over its shoulder, raised brows, a bead of sweat.
void Prey(cairo_t* cr, const Actor& a) {
  Tail(cr, {64, 31}, 21, 15, 0, kDark);
  Shape(cr, {{24, 14}, {36, 2}, {52, 8}, {58, 20}}, kDark);
  Shape(cr, {{36, 46}, {50, 42}, {48, 54}}, kDark);
  const Points body = {{1, 30}, {8, 18}, {28, 12}, {50, 16}, {66, 28}, {66, 34}, {50, 44}, {28, 48}, {8, 42}};
  Patterned(cr, body, kLight, [&] {
    Ellipse(cr, 30, 48, 30, 10);
    SetGrey(cr, kWhite);
    cairo_fill(cr);
  });
  if (a.mood == Mood::Plain) {
    Curve(cr, {{3, 33}, {6, 35}, {9, 33}, {12, 35}});  // a wobbly, worried mouth
    Ink(cr, 2.0);
    MoodEye(cr, 22, 24, 7.5, 8.5, Mood::Plain, 0.7, -0.2);
    MoodEye(cr, 12, 25, 6.5, 8, Mood::Plain, 0.7, -0.2);
  } else {
    MoodMouth(cr, 7, 34, 9, a.mood);
    MoodEye(cr, 22, 24, 7.5, 8.5, a.mood, -0.5, -0.1);
    MoodEye(cr, 12, 25, 6.5, 8, a.mood, -0.5, -0.1);
  }
  if (a.mood == Mood::Plain || a.mood == Mood::Shocked) {
    Curve(cr, {{8, 13}, {12, 11}, {16, 13}});
    Ink(cr, 2.0);
    Curve(cr, {{19, 12}, {24, 10}, {29, 13}});
    Ink(cr, 2.0);
  }
  if (a.mood != Mood::Happy && a.mood != Mood::Smug)
    Shape(cr, {{38, 4}, {40.5, 9}, {38, 11}, {35.5, 9}}, kWhite, kThinLine);
  Fin(cr, {32, 28}, {34, 36}, {46, 38}, kDark);
}

// Small and quick: pink with bright fins, a stripe behind the head, an eye half her head's size.
void Pimsy(cairo_t* cr, const Actor& a) {
  Tail(cr, {52, 34}, 19, 15, 0, kWhite);
  Shape(cr, {{30, 16}, {40, 4}, {52, 14}, {50, 24}}, kWhite);
  Shape(cr, {{30, 48}, {40, 50}, {44, 62}, {34, 58}}, kWhite);
  Shape(cr, {{5, 36}, {14, 20}, {34, 16}, {52, 26}, {56, 36}, {48, 46}, {28, 52}, {10, 48}}, kDark);
  Curve(cr, {{38, 19}, {42, 34}, {38, 49}});
  Brush(cr, kWhite, 3.0);
  if (a.mood == Mood::Plain || a.mood == Mood::Smug) {
    Curve(cr, {{7, 40}, {12, 43}, {18, 42}});
    Ink(cr, 2.0);
  } else {
    MoodMouth(cr, 12, 41, 10, a.mood);
  }
  MoodEye(cr, 20, 29, 10, 11, a.mood, -0.7, -0.1, kDark);
}

// Round as a ball with a little crown of a tuft, spots, a rosy cheek and eyes that wander.
void Wobbin(cairo_t* cr, const Actor& a) {
  constexpr double cx = 47, cy = 44, rx = 34.5, ry = 32;
  if (a.variant == Variant::Wobbling) {
    for (const double s : {-1.0, 1.0}) {
      for (const double r : {1.15, 1.3}) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx * r, ry * r);
        cairo_arc(cr, 0, 0, 1, s > 0 ? -0.45 : kPi - 0.45, s > 0 ? 0.45 : kPi + 0.45);
        cairo_restore(cr);
        Ink(cr, 2.0);
      }
    }
  }
  Tail(cr, {cx + rx - 4, cy}, 15, 12, 0, kDark, false);
  Shape(cr,
        {{cx - 8, cy - ry + 4},
         {cx - 10, cy - ry - 6},
         {cx - 2, cy - ry - 3},
         {cx + 4, cy - ry - 7},
         {cx + 6, cy - ry + 4}},
        kWhite);
  Points ball;
  for (int i = 0; i < 16; ++i)
    ball.push_back({cx + rx * std::cos(kPi * i / 8), cy + ry * std::sin(kPi * i / 8)});
  Patterned(cr, ball, kLight, [&] {
    Ellipse(cr, cx - 2, cy + ry * 0.75, rx * 0.85, ry * 0.5);
    FillAndInk(cr, kWhite, kThinLine);
    for (const Pt spot : {Pt{12, -14}, Pt{24, -2}, Pt{16, 10}, Pt{28, -20}}) {
      Ellipse(cr, cx + spot.x * rx / 36, cy + spot.y * ry / 30, 3.5, 3);
      SetGrey(cr, kDark);
      cairo_fill(cr);
    }
  });
  Ellipse(cr, cx - rx * 0.5, cy + 8, 6, 4);
  SetGrey(cr, kWhite);
  cairo_fill(cr);
  if (a.mood == Mood::Happy || a.mood == Mood::Sad || a.mood == Mood::Angry) {
    MoodMouth(cr, cx - rx + 10, cy + 10, 12, a.mood);
  } else {
    Ellipse(cr, cx - rx + 8, cy + 10, a.mood == Mood::Shocked ? 5 : 4, a.mood == Mood::Shocked ? 6.5 : 5);
    FillAndInk(cr, a.mood == Mood::Shocked ? kBlack : kDark, 2.0);
  }
  MoodEye(cr, cx - 4, cy - 12, 9.5, 11, a.mood, -0.2, -0.3);
  MoodEye(cr, cx - 20, cy - 10, 9.5, 11, a.mood, -0.7, 0.3);
  Fin(cr, {cx + 2, cy + 2}, {cx + 4, cy + 12}, {cx + 20, cy + 12}, kDark);
}

// Stocky and gruff: a broad striped fish with spiny fins, thick lips and a heavy brow.
void Drubble(cairo_t* cr, const Actor& a) {
  Tail(cr, {100, 62}, 25, 23, 0, kWhite);
  Shape(cr, {{40, 32}, {46, 14}, {56, 22}, {64, 10}, {74, 20}, {84, 12}, {92, 30}, {96, 44}, {60, 40}},
        kWhite);
  Shape(cr, {{64, 92}, {84, 90}, {92, 106}, {76, 104}}, kWhite);
  const Points body = {{14, 58},  {22, 36}, {50, 26},  {82, 30}, {104, 50},
                       {106, 72}, {88, 92}, {56, 100}, {28, 96}, {14, 80}};
  Patterned(cr, body, kDark, [&] {
    Shape(cr, {{4, 78}, {40, 76}, {80, 82}, {110, 80}, {100, 110}, {10, 110}}, kLight, kThinLine);
    for (int i = 0; i < 3; ++i) {
      const double x = 56 + i * 15;
      Polygon(cr, {{x, 20}, {x + 7, 20}, {x + 4, 80}, {x - 2, 80}});
      SetGrey(cr, kBlack);
      cairo_fill(cr);
    }
    for (const Pt s : {Pt{48, 48}, Pt{90, 60}, Pt{72, 50}}) {
      Ellipse(cr, s.x, s.y, 3, 3);
      SetGrey(cr, kLight);
      cairo_fill(cr);
    }
  });
  const double gape = a.mood == Mood::Shocked ? 7 : 0;
  if (gape > 0) Shape(cr, {{10, 70}, {30, 68}, {34, 76}, {30, 84}, {12, 82}}, kBlack);
  Shape(cr,
        {{8, 66 - gape * 0.3}, {20, 62 - gape * 0.3}, {34, 66}, {32, 72 - gape * 0.3}, {16, 72 - gape * 0.3}},
        kLight);
  Shape(cr, {{6, 74 + gape}, {18, 72 + gape}, {36, 74 + gape}, {34, 84 + gape}, {14, 84 + gape}}, kLight);
  if (gape == 0) {
    const bool smile = a.mood == Mood::Happy || a.mood == Mood::Smug;
    Curve(cr, smile ? Points{{11, 71}, {22, 75}, {34, 70}} : Points{{12, 73}, {24, 74}, {34, 73}});
    Ink(cr, 2.0);
  }
  if (a.mood == Mood::Plain) {  // the sprite's half-shut squint
    for (const auto& [x, y, rx, ry] : {std::array{40.0, 46.0, 9.0, 9.0}, std::array{24.0, 48.0, 8.0, 8.5}}) {
      MoodEye(cr, x, y, rx, ry, Mood::Smug, -0.6, 0.2, kDark);
    }
  } else {
    MoodEye(cr, 40, 46, 9, 9, a.mood, -0.6, 0.2, kDark);
    MoodEye(cr, 24, 48, 8, 8.5, a.mood, -0.6, 0.2, kDark);
  }
  if (a.mood != Mood::Sad && a.mood != Mood::Angry && a.mood != Mood::Shocked) {
    Curve(cr, {{14, 38}, {26, 36}, {36, 38}, {50, 34}});
    Brush(cr, kBlack, 3.2);
  }
  Curve(cr, {{54, 50}, {58, 64}, {54, 78}});
  Ink(cr, kThinLine);
  Fin(cr, {60, 60}, {62, 74}, {82, 78}, kWhite);
}

// Proud: a tall sail held high, a smug half-lidded eye and the sword out front.
void Swordfish(cairo_t* cr, const Actor& a) {
  Tail(cr, {126, 31}, 23, 20, 0, kDark);
  Shape(cr, {{60, 22}, {66, 6}, {78, 1}, {96, 4}, {110, 14}, {112, 24}}, kDark);
  Shape(cr, {{92, 44}, {104, 42}, {106, 52}}, kDark);
  const Points body = {{44, 35},  {54, 24},  {80, 16}, {110, 20}, {128, 28},
                       {128, 34}, {110, 42}, {80, 48}, {56, 45}};
  Patterned(cr, body, kLight, [&] {
    cairo_new_path(cr);
    Blob(cr, {{40, 38}, {80, 36}, {130, 32}, {130, 60}, {40, 60}});
    SetGrey(cr, kWhite);
    cairo_fill(cr);
    Curve(cr, {{64, 22}, {90, 20}, {126, 28}});
    Brush(cr, kDark, 3);
  });
  // The sword, a little stouter than the sprite's so that it still reads at strip size.
  Polygon(cr, {{1, 38.3}, {14, 36.6}, {48, 34.6}, {48, 41.6}, {14, 40.2}, {1, 38.7}});
  FillAndInk(cr, kWhite, 2.0);
  const Mood eye = a.mood == Mood::Plain ? Mood::Smug : a.mood;
  MoodEye(cr, 62, 29, 6, 6.5, eye, -0.4, 0.1);
  if (a.mood == Mood::Plain || a.mood == Mood::Smug) {
    Curve(cr, {{50, 41}, {56, 43}, {62, 40}});
    Ink(cr, 2.0);
  } else {
    MoodMouth(cr, 56, 42, 9, a.mood);
  }
  Fin(cr, {72, 34}, {74, 42}, {92, 44}, kWhite);
}

// Round with short spines, pouting lips and two eyes; puffed up, a spiky ball with a popping stare.
void Blowfish(cairo_t* cr, const Actor& a) {
  if (a.puffed) {
    constexpr double cx = 76, cy = 62;
    for (int i = 0; i < 20; ++i) {
      const double an = i * 2 * kPi / 20;
      const Pt base{cx + 42 * std::cos(an), cy + 40 * std::sin(an)};
      const Pt tip{cx + 57 * std::cos(an), cy + 56 * std::sin(an)};
      Polygon(cr, {{base.x - 3.5 * std::sin(an), base.y + 3.5 * std::cos(an)},
                   tip,
                   {base.x + 3.5 * std::sin(an), base.y - 3.5 * std::cos(an)}});
      FillAndInk(cr, kDark, 1.6);
    }
    Shape(cr, {{cx + 34, cy + 2}, {cx + 52, cy - 6}, {cx + 50, cy + 10}}, kLight);
    Points ball;
    for (int i = 0; i < 16; ++i)
      ball.push_back({cx + 45 * std::cos(kPi * i / 8), cy + 43 * std::sin(kPi * i / 8)});
    Patterned(cr, ball, kLight, [&] {
      Ellipse(cr, cx, cy + 40, 44, 20);
      SetGrey(cr, kWhite);
      cairo_fill(cr);
    });
    Ellipse(cr, cx - 24, cy - 22, 7, 5);
    SetGrey(cr, kWhite);
    cairo_fill(cr);
    const Mood m = a.mood == Mood::Plain ? Mood::Shocked : a.mood;
    MoodEye(cr, cx - 4, cy - 12, 11, 12, m, 0, 0);
    MoodEye(cr, cx - 26, cy - 8, 9, 11, m, 0, 0);
    Ellipse(cr, cx - 30, cy + 14, 6, 7);
    FillAndInk(cr, kWhite, 2.0);
    Ellipse(cr, cx - 30, cy + 14, 2.5, 3.5);
    SetGrey(cr, kBlack);
    cairo_fill(cr);
    return;
  }
  constexpr double cx = 37, cy = 31;
  Tail(cr, {cx + 26, cy}, 15, 11, 0, kLight, false);
  for (int i = 0; i < 12; ++i) {
    const double an = (i + 0.5) * 2 * kPi / 12;
    const Pt base{cx + 25 * std::cos(an), cy + 22 * std::sin(an)};
    const Pt tip{cx + 31 * std::cos(an), cy + 28 * std::sin(an)};
    Polygon(cr, {{base.x - 2 * std::sin(an), base.y + 2 * std::cos(an)},
                 tip,
                 {base.x + 2 * std::sin(an), base.y - 2 * std::cos(an)}});
    FillAndInk(cr, kDark, 1.2);
  }
  Points ball;
  for (int i = 0; i < 16; ++i)
    ball.push_back({cx + 27 * std::cos(kPi * i / 8), cy + 24 * std::sin(kPi * i / 8)});
  Patterned(cr, ball, kLight, [&] {
    Ellipse(cr, cx, cy + 22, 26, 12);
    SetGrey(cr, kWhite);
    cairo_fill(cr);
    for (const Pt s : {Pt{10, -14}, Pt{20, -2}, Pt{4, -20}, Pt{16, -18}}) {
      Ellipse(cr, cx + s.x, cy + s.y, 2.4, 2.4);
      SetGrey(cr, kDark);
      cairo_fill(cr);
    }
  });
  if (a.mood == Mood::Shocked) {
    Ellipse(cr, 10, 34, 4, 5);
    FillAndInk(cr, kBlack, 2.0);
  } else {
    Shape(cr, {{6, 34}, {12, 31}, {16, 34}, {12, 38}}, kWhite, 2.0);
  }
  MoodEye(cr, 24, 22, 7, 8, a.mood, -0.5, 0);
  MoodEye(cr, 12, 24, 5.5, 7.5, a.mood, -0.6, 0);
  Fin(cr, {36, 30}, {38, 38}, {50, 40}, kLight);
}

// A squid jetting mantle first, fins at the point, its arms streaming out behind.
void Squid(cairo_t* cr, const Actor& a) {
  constexpr Pt root{56, 28};
  constexpr double spread = 18, reach = 30, curl = 3;
  for (int i = 0; i < 6; ++i) {
    const double t = (i - 2.5) / 2.5;
    const double wave = (i % 2 ? 1 : -1) * curl;
    const Pt mid{root.x + reach * 0.5, root.y + t * spread * 0.5 + wave};
    const Pt end{root.x + reach, root.y + t * spread * 0.8 - wave * 0.4};
    const Points arm = {
        {root.x - 2, root.y + t * 6}, mid, end, {end.x + 3, end.y + (t >= 0 ? 1 : -1) * curl * 0.8}};
    Curve(cr, arm);
    Brush(cr, kBlack, 4.8);
    Curve(cr, arm);
    Brush(cr, kLight, 2.6);
  }
  Shape(cr, {{4, 20}, {12, 8}, {18, 20}}, kWhite);
  Shape(cr, {{4, 34}, {12, 46}, {18, 34}}, kWhite);
  const Points mantle = {{1, 27},  {10, 21}, {30, 16}, {50, 18}, {60, 22},
                         {60, 34}, {50, 38}, {30, 39}, {10, 33}};
  Patterned(cr, mantle, kLight, [&] {
    for (const Pt s : {Pt{16, 24}, Pt{26, 20}, Pt{36, 22}, Pt{24, 32}, Pt{40, 31}}) {
      Ellipse(cr, s.x, s.y, 2.2, 1.8);
      SetGrey(cr, kDark);
      cairo_fill(cr);
    }
  });
  MoodEye(cr, 52, 27, 6.5, 7.5, a.mood, -0.3, 0.1);
}

// One of the regular fish, the snapper: a dark body, bright fins, a pale belly.
void Fish(cairo_t* cr, const Actor& a) {
  Tail(cr, {44, 21}, 15, 12, 0, kWhite);
  Shape(cr, {{14, 12}, {22, 2}, {34, 4}, {44, 12}, {30, 14}}, kWhite);
  Shape(cr, {{28, 30}, {40, 28}, {40, 37}}, kWhite);
  const Points body = {{2, 22}, {10, 11}, {28, 9}, {46, 18}, {46, 24}, {28, 33}, {10, 32}};
  Patterned(cr, body, kDark, [&] {
    Ellipse(cr, 24, 34, 24, 8);
    SetGrey(cr, kLight);
    cairo_fill(cr);
  });
  Curve(cr, {{18, 14}, {20, 22}, {18, 29}});
  Ink(cr, kThinLine);
  MoodEye(cr, 11, 17, 5.2, 5.6, a.mood, -0.6, 0);
  if (a.mood == Mood::Plain || a.mood == Mood::Sleepy) {
    Curve(cr, {{2.5, 24}, {6, 26}, {9, 25}});
    Ink(cr, 1.8);
  } else {
    MoodMouth(cr, 6, 25, 6, a.mood);
  }
  Fin(cr, {22, 20}, {24, 26}, {34, 27}, kLight);
}

Frame FrameOf(const Actor& a) {
  switch (a.who) {
    case Who::Grondel:
      return {44, 68, 113, {2, 0, 64, 76}};
    case Who::Drubble:
      return {60, 62, 71, {4, 30, 58, 88}};
    case Who::Pimsy:
      return {31, 34, 44, {4, 14, 36, 52}};
    case Who::Wobbin:
      return {47, 44, 64, {8, 4, 60, 64}};
    case Who::Fish:
      return {24, 21, 38, {0, 6, 26, 34}};
    case Who::Hunter:
      return {61, 44, 79, {0, 16, 60, 72}};
    case Who::Prey:
      return {34, 30, 58, {0, 2, 42, 46}};
    case Who::Swordfish:
      return {86, 30, 78, {44, 18, 78, 48}};
    case Who::Blowfish:
      return a.puffed ? Frame{76, 62, 65, {24, 30, 100, 96}} : Frame{37, 31, 54, {4, 10, 46, 48}};
    case Who::Squid:
      return {45, 28, 44, {40, 16, 64, 40}};
  }
  return {0, 0, 1, {}};
}

}  // namespace

void DrawActor(const Canvas& canvas, const Actor& actor, double cx, double cy, double height) {
  cairo_t* cr = canvas.cr();
  const Frame f = FrameOf(actor);
  const double scale = height / f.pixelsPerUnit;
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
  cairo_scale(cr, actor.facingLeft ? scale : -scale, scale);  // the frames face left
  cairo_translate(cr, -f.cx, -f.cy);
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

Rect HeadBox(const Actor& actor, double cx, double cy, double height) {
  const Frame f = FrameOf(actor);
  const double scale = height / f.pixelsPerUnit, sx = actor.facingLeft ? scale : -scale;
  const double x0 = cx + (f.head.left - f.cx) * sx, x1 = cx + (f.head.right - f.cx) * sx;
  return {std::min(x0, x1), cy + (f.head.top - f.cy) * scale, std::max(x0, x1),
          cy + (f.head.bottom - f.cy) * scale};
}

}  // namespace comics
