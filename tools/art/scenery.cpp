// The sea floor, which tiles seamlessly from left to right with its bottom on the bottom edge
// of the screen, and two shaded corals that stand on it.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>

#include "catalogue.h"

namespace art {

namespace {

constexpr double kFloorWidth = 307;
constexpr double kFloorHeight = 130;
constexpr double kTau = 2 * std::numbers::pi;

// Height of the sand's surface; whole periods across the picture make the two ends meet.
// No slow swell: the low hills come twice and five times a picture, so that side by side the
// copies do not show one hump every picture width.
double Surface(double x) {
  const double t = x / kFloorWidth * kTau;
  return 78 + 2.5 * std::sin(2 * t + 0.3) + 2 * std::sin(5 * t + 1.1) + 1.5 * std::sin(9 * t + 2) +
         0.8 * std::sin(17 * t + 0.5);
}

// A fixed scatter in [0, 1): the same on every run, irregular to the eye.
double Scatter(int i) {
  const std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ 0x9E3779B9u;
  return static_cast<double>((h ^ h >> 15) * 2246822519u >> 8) / (1u << 24);
}

// The place of the i-th of n things spread along the picture: one to each equal stretch, at a
// scattered spot within it, so they cover the floor evenly without falling into a row.
double Spread(int i, int n, int seed) {
  return (i + 0.15 + 0.7 * Scatter(seed * 97 + i)) * kFloorWidth / n;
}

// Draws `part` at x, and again one picture width to either side, so that anything crossing
// an edge comes back in at the other.
template <typename Part>
void Wrapped(Ink& ink, Part part) {
  for (double dx : {-kFloorWidth, 0.0, kFloorWidth}) {
    ink.Save();
    ink.Translate(dx, 0);
    part();
    ink.Restore();
  }
}

// A low tuft of two or three blades curving over with the current.
void Tuft(Ink& ink, double x, double height, double lean, int blades) {
  const double y = Surface(x) + 3;
  for (int blade = 0; blade < blades; ++blade) {
    const double b = (blade - (blades - 1) / 2.0) * 2.6;
    const double h = height * (blade % 2 ? 0.65 : 1.0 - 0.12 * blade);
    const double bend = lean + b * 0.8;
    const std::vector<Pt> line = {{x + b, y},
                                  {x + b + bend * 0.15, y - h * 0.45},
                                  {x + b + bend * 0.55, y - h * 0.8},
                                  {x + b + bend, y - h}};
    ink.Curve(line);
    ink.Stroke(kBlack, 3.8);
    ink.Curve(line);
    ink.Stroke(blade % 2 ? kWeed : kWeedLight, 2.1);
    ink.Curve({line[0], line[1], line[2]});
    ink.Stroke(blade % 2 ? kWeedDark : kWeed, 0.7);
  }
}

void Stone(Ink& ink, double x, double w, double h, double tilt, double sunk) {
  const double y = Surface(x) + h * 0.45 + sunk;
  const std::vector<Pt> outline = {{x - w, y + h * 0.3},        {x - w * 0.8, y - h * (0.5 + tilt)},
                                   {x - w * 0.2, y - h},        {x + w * 0.6, y - h * (0.8 - tilt)},
                                   {x + w, y + h * tilt * 0.5}, {x + w * 0.7, y + h * 0.4}};
  ink.OutlinedBlob(outline, kStone, 1.3);
  ink.Save();
  ink.Blob(outline);
  cairo_clip(ink.cairo());
  ink.Ellipse(x - w * 0.3, y - h * 0.55, w * 0.5, h * 0.3);
  ink.Fill(kStoneLight);
  ink.Ellipse(x + w * 0.4, y + h * 0.4, w * 0.8, h * 0.4);
  ink.Fill(kStoneDark);
  ink.Restore();
  ink.Blob(outline);
  ink.Stroke(kBlack, 1.3);
}

// A small snail shell, a curl on its side.
void Snail(Ink& ink, double x, double y, double r) {
  ink.OutlinedEllipse(x, y, r, r * 0.8, kStarfish, 1);
  ink.Curve({{x - r * 0.1, y - r * 0.1}, {x + r * 0.3, y - r * 0.4}, {x + r * 0.5, y + r * 0.1}});
  ink.Stroke(kShell, 0.9);
}

// Sand and small things only: tufts, stones, pebbles and shells, many of each and of several
// sizes, spread evenly. Nothing on it stands out alone, so the eye does not find it again one
// picture width further along; the corals are the landmarks.
void Floor(Ink& ink, int) {
  Wrapped(ink, [&] {
    for (int i = 0; i < 9; ++i)
      Tuft(ink, Spread(i, 9, 1), 9 + 16 * Scatter(200 + i), 12 * Scatter(300 + i) - 6, 2 + (i % 3 != 1));
  });
  std::vector<Pt> sand;
  for (double x = -8; x <= kFloorWidth + 8; x += 2) sand.push_back({x, Surface(x)});
  sand.push_back({kFloorWidth + 8, kFloorHeight + 4});
  sand.push_back({-8, kFloorHeight + 4});
  ink.Polygon(sand);
  ink.Fill(kSand);
  // Bands of darker sand deeper down, each following the surface with its own slow ripple.
  for (auto [depth, colour, waves] : {std::tuple{17.0, kSandDark, 7}, std::tuple{35.0, kSandShadow, 4}}) {
    std::vector<Pt> band;
    for (double x = -8; x <= kFloorWidth + 8; x += 2)
      band.push_back({x, Surface(x) + depth + 3 * std::sin(x / kFloorWidth * kTau * waves + depth)});
    band.push_back({kFloorWidth + 8, kFloorHeight + 4});
    band.push_back({-8, kFloorHeight + 4});
    ink.Polygon(band);
    ink.Fill(colour);
  }
  std::vector<Pt> top(sand.begin(), sand.end() - 2);
  cairo_new_path(ink.cairo());
  cairo_move_to(ink.cairo(), top[0].x, top[0].y);
  for (const Pt& p : top) cairo_line_to(ink.cairo(), p.x, p.y);
  ink.Stroke(kSandShadow, 1.6);
  // Ripple marks in the sand, scattered in depth and length.
  for (int i = 0; i < 16; ++i) {
    const double x = Spread(i, 16, 2);
    const double y = Surface(x) + 6 + 22 * Scatter(400 + i);
    const double len = 6 + 6 * Scatter(500 + i);
    ink.Curve({{x, y}, {x + len / 2, y - 1.5}, {x + len, y}});
    ink.Stroke(y > Surface(x) + 18 ? kSand : kSandLight, 1.3);
  }
  Wrapped(ink, [&] {
    // Stones from grit to fist size, some on the surface and some sunk into the sand.
    for (int i = 0; i < 7; ++i) {
      const double w = 3 + 8 * Scatter(600 + i) * Scatter(650 + i) + 2 * (i % 3 == 0);
      Stone(ink, Spread(i, 7, 3), w, w * (0.6 + 0.25 * Scatter(700 + i)), 0.3 * Scatter(800 + i) - 0.15,
            i % 2 ? 0 : 4 + 14 * Scatter(850 + i));
    }
    for (int i = 0; i < 5; ++i) {
      const double x = Spread(i, 5, 4);
      Snail(ink, x, Surface(x) + 10 + 30 * Scatter(900 + i), 2.2 + Scatter(1000 + i));
    }
    const Rgb pebbles[] = {kPebble, kStoneLight, kShell, kStone};
    for (int i = 0; i < 24; ++i) {
      const double x = Spread(i, 24, 5);
      const double y = Surface(x) + 8 + 42 * Scatter(1100 + i);
      const double r = 1.4 + 1.8 * Scatter(1200 + i);
      ink.OutlinedEllipse(x, y, r, r * 0.7, pebbles[i % 4], 0.9);
      if (r > 2.2) {
        ink.Ellipse(x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.25);
        ink.Fill(kWhite);
      }
    }
  });
}

void ShadedStroke(Ink& ink, const std::vector<Pt>& line, double width, Rgb dark, Rgb light, Pt lightAt,
                  double radius) {
  ink.Curve(line);
  ink.Stroke(kBlack, width + 2.4);
  ink.Curve(line);
  cairo_pattern_t* p = cairo_pattern_create_radial(lightAt.x, lightAt.y, 0, lightAt.x, lightAt.y, radius);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
  cairo_set_source(ink.cairo(), p);
  cairo_set_line_width(ink.cairo(), width);
  cairo_set_line_cap(ink.cairo(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(ink.cairo(), CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(ink.cairo());
  cairo_pattern_destroy(p);
}

void ShadedBall(Ink& ink, double cx, double cy, double r, Rgb dark, Rgb light) {
  ink.OutlinedEllipse(cx, cy, r, r, dark, 1.2);
  ink.Ellipse(cx, cy, r - 0.6, r - 0.6);
  ink.FillRadial(light, dark, cx - r * 0.35, cy - r * 0.35, r * 1.4);
}

const Rgb kCoralPinkDark{120, 20, 52};
const Rgb kCoralPink{240, 90, 120};
const Rgb kCoralPinkLight{255, 214, 220};
const Rgb kGoldDark{120, 70, 10};
const Rgb kGold{236, 170, 30};
const Rgb kGoldLight{255, 248, 190};
const Rgb kVioletDark{48, 16, 96};
const Rgb kViolet{140, 80, 220};
const Rgb kVioletLight{230, 210, 255};
const Rgb kEmberDark{110, 30, 8};
const Rgb kEmber{240, 104, 36};
const Rgb kEmberLight{255, 222, 180};

struct Shades {
  Rgb dark, mid, light;
  int count;
};

// Black, then each colony's ramp of shades; the golds are shared by both corals.
std::vector<Rgb> CoralTable(std::initializer_list<Shades> colonies) {
  std::vector<Rgb> table = {kBlack};
  for (const Shades& s : colonies)
    for (Rgb c : Ramp(s.dark, s.mid, s.light, s.count)) table.push_back(c);
  for (Rgb c : Ramp(kGoldDark, kGold, kGoldLight, 48)) table.push_back(c);
  return table;
}

// A branching pink coral with golden polyps at the tips.
void BranchCoral(Ink& ink, int) {
  struct Branch {
    std::vector<Pt> line;
    double width;
  };
  const std::vector<Branch> branches = {
      {{{70, 99}, {66, 76}, {52, 56}, {36, 34}}, 9},
      {{{70, 99}, {74, 70}, {88, 48}, {104, 30}}, 9},
      {{{68, 84}, {56, 78}, {34, 70}, {16, 56}}, 7},
      {{{72, 82}, {90, 76}, {110, 66}, {126, 48}}, 7},
      {{{54, 58}, {56, 38}, {60, 16}}, 6},
      {{{86, 52}, {80, 32}, {78, 12}}, 6},
      {{{38, 36}, {28, 22}, {22, 10}}, 5},
      {{{102, 32}, {114, 18}, {120, 8}}, 5},
      {{{24, 62}, {12, 48}, {8, 36}}, 5},
      {{{118, 58}, {130, 46}, {134, 32}}, 5},
  };
  for (const Branch& b : branches)
    ShadedStroke(ink, b.line, b.width, kCoralPinkDark, kCoralPinkLight, {50, 10}, 120);
  for (Pt tip : {Pt{36, 34}, Pt{104, 30}, Pt{60, 16}, Pt{78, 12}, Pt{22, 10}, Pt{120, 8}, Pt{8, 36},
                 Pt{134, 32}, Pt{16, 56}, Pt{126, 48}})
    ShadedBall(ink, tip.x, tip.y, 4.2, kGoldDark, kGoldLight);
  // The foot it grows from.
  ink.Blob({{50, 99}, {58, 90}, {82, 90}, {90, 99}});
  ink.Outlined(kCoralPinkDark, 1.4);
}

struct Tube {
  double x, top, w, lean;  // lean: how far the rim stands to the right of the foot
};

// One pipe from the bottom of the picture up to its rim, lit from the left, its mouth dark.
void DrawTube(Ink& ink, const Tube& t, Rgb dark, Rgb mid, Rgb light, Rgb rim) {
  const double foot = 139;
  const std::vector<Pt> side = {{t.x - t.w / 2, foot},
                                {t.x - t.w / 2 + t.lean, t.top},
                                {t.x + t.w / 2 + t.lean, t.top},
                                {t.x + t.w / 2, foot}};
  ink.Polygon(side);
  ink.Stroke(kBlack, 2.4);
  ink.Polygon(side);
  cairo_pattern_t* p = cairo_pattern_create_linear(t.x - t.w / 2, 0, t.x + t.w / 2, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, mid.r / 255.0, mid.g / 255.0, mid.b / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 0.3, light.r / 255.0, light.g / 255.0, light.b / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
  cairo_set_source(ink.cairo(), p);
  cairo_fill(ink.cairo());
  cairo_pattern_destroy(p);
  const double cx = t.x + t.lean;
  ink.OutlinedEllipse(cx, t.top, t.w / 2, t.w / 5, rim, 1.6);
  ink.Ellipse(cx, t.top + 0.5, t.w / 2 - 2.6, t.w / 5 * 0.55);
  ink.FillRadial(dark, mid, cx, t.top + t.w / 5, t.w / 2);
}

// Three colonies on one rock: tall violet organ pipes with golden rims at the back, a fan of
// short ember-orange tubes in front of them, and a golden brain coral at their foot. The
// pipes of a colony differ in girth, height and lean, as grown things do.
void TubeCoral(Ink& ink, int) {
  const Tube pipes[] = {
      {60, 8, 21, -2}, {38, 34, 16, -4}, {84, 22, 19, 3}, {104, 46, 14, 5}, {20, 62, 12, -3}};
  for (const Tube& t : pipes) DrawTube(ink, t, kVioletDark, kViolet, kVioletLight, kGold);
  const Tube embers[] = {{14, 96, 9, -6}, {27, 84, 10, -3}, {40, 92, 8, 1},
                         {52, 100, 9, 4}, {128, 78, 11, 6}, {142, 98, 8, 4}};
  for (const Tube& t : embers) DrawTube(ink, t, kEmberDark, kEmber, kEmberLight, kEmberLight);
  ink.OutlinedEllipse(100, 128, 36, 16, kGold, 1.6);
  ink.Ellipse(100, 128, 35, 15);
  ink.FillRadial(kGoldLight, kGoldDark, 90, 118, 42);
  for (int i = 0; i < 4; ++i) {
    const double y = 120 + i * 5;
    ink.Curve({{72.0 + i * 3, y}, {82, y - 3}, {92, y + 2}, {104, y - 3}, {116, y + 2}, {128.0 - i * 3, y}});
    ink.Stroke(kGoldDark, 1.2);
  }
}

}  // namespace

std::vector<PictureSpec> Scenery() {
  return {
      {"BOTTOM",
       false,
       307,
       130,
       4,
       1,
       {kBlack, kWhite, kSandLight, kSand, kSandDark, kSandShadow, kStoneLight, kStone, kStoneDark,
        kWeedLight, kWeed, kWeedDark, kShell, kPebble, kStarfish},
       Floor},
      {"CORAL1", false, 141, 99, 8, 1, CoralTable({{kCoralPinkDark, kCoralPink, kCoralPinkLight, 56}}),
       BranchCoral},
      {"CORAL2", false, 154, 139, 8, 1,
       CoralTable({{kVioletDark, kViolet, kVioletLight, 24}, {kEmberDark, kEmber, kEmberLight, 24}}),
       TubeCoral},
  };
}

}  // namespace art
