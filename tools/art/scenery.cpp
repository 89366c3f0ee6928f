// The sea floor, which tiles seamlessly from left to right with its bottom on the bottom edge
// of the screen, and two shaded corals that stand on it.
#include <cmath>
#include <numbers>

#include "catalogue.h"

namespace art {

namespace {

constexpr double kFloorWidth = 307;
constexpr double kFloorHeight = 130;
constexpr double kTau = 2 * std::numbers::pi;

// Height of the sand's surface; whole periods across the picture make the two ends meet.
double Surface(double x) {
  const double t = x / kFloorWidth * kTau;
  return 78 + 7 * std::sin(t) + 5 * std::sin(3 * t + 1) + 2.5 * std::sin(7 * t + 2);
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

void Weed(Ink& ink, double x, double height, double sway) {
  const double y = Surface(x) + 4;
  for (int blade = 0; blade < 3; ++blade) {
    const double b = (blade - 1) * 4.0;
    const std::vector<Pt> line = {{x + b, y},
                                  {x + b + sway, y - height * 0.35},
                                  {x + b - sway, y - height * 0.7},
                                  {x + b + sway * 0.5 + b, y - height + blade * 6}};
    ink.Curve(line);
    ink.Stroke(kBlack, 5.2);
    ink.Curve(line);
    ink.Stroke(blade == 1 ? kWeedLight : kWeed, 3.4);
    ink.Curve(line);
    ink.Stroke(blade == 1 ? kWeed : kWeedDark, 1);
  }
}

void Stone(Ink& ink, double x, double w, double h) {
  const double y = Surface(x) + h * 0.35;
  const std::vector<Pt> outline = {{x - w, y + h * 0.3}, {x - w * 0.8, y - h * 0.5},
                                   {x - w * 0.2, y - h}, {x + w * 0.6, y - h * 0.8},
                                   {x + w, y},           {x + w * 0.7, y + h * 0.4}};
  ink.OutlinedBlob(outline, kStone);
  ink.Save();
  ink.Blob(outline);
  cairo_clip(ink.cairo());
  ink.Ellipse(x - w * 0.3, y - h * 0.55, w * 0.5, h * 0.3);
  ink.Fill(kStoneLight);
  ink.Ellipse(x + w * 0.4, y + h * 0.4, w * 0.8, h * 0.4);
  ink.Fill(kStoneDark);
  ink.Restore();
  ink.Blob(outline);
  ink.Stroke(kBlack, 1.6);
}

void Floor(Ink& ink, int) {
  Wrapped(ink, [&] {
    Weed(ink, 40, 62, 5);
    Weed(ink, 196, 74, -6);
    Weed(ink, 262, 48, 4);
  });
  std::vector<Pt> sand;
  for (double x = -8; x <= kFloorWidth + 8; x += 2) sand.push_back({x, Surface(x)});
  sand.push_back({kFloorWidth + 8, kFloorHeight + 4});
  sand.push_back({-8, kFloorHeight + 4});
  ink.Polygon(sand);
  ink.Fill(kSand);
  // Bands of darker sand deeper down, and ripples, each following the surface.
  for (auto [depth, colour] : {std::pair{16.0, kSandDark}, std::pair{34.0, kSandShadow}}) {
    std::vector<Pt> band;
    for (double x = -8; x <= kFloorWidth + 8; x += 2)
      band.push_back({x, Surface(x) + depth + 3 * std::sin(x / kFloorWidth * kTau * 5)});
    band.push_back({kFloorWidth + 8, kFloorHeight + 4});
    band.push_back({-8, kFloorHeight + 4});
    ink.Polygon(band);
    ink.Fill(colour);
  }
  std::vector<Pt> top(sand.begin(), sand.end() - 2);
  ink.Polygon(top);
  cairo_new_path(ink.cairo());
  cairo_move_to(ink.cairo(), top[0].x, top[0].y);
  for (const Pt& p : top) cairo_line_to(ink.cairo(), p.x, p.y);
  ink.Stroke(kSandShadow, 1.6);
  for (double x = 8; x < kFloorWidth; x += 23) {
    const double y = Surface(x) + 8 + std::fmod(x * 7, 5);
    ink.Curve({{x, y}, {x + 5, y - 1.5}, {x + 10, y}});
    ink.Stroke(kSandLight, 1.4);
  }
  Wrapped(ink, [&] {
    Stone(ink, 110, 20, 16);
    Stone(ink, 300, 12, 10);
    Stone(ink, 232, 9, 7);
    // A scallop shell, a starfish and pebbles.
    const double sx = 160;
    const double sy = Surface(sx) + 14;
    ink.OutlinedBlob({{sx - 8, sy + 2}, {sx - 6, sy - 6}, {sx, sy - 9}, {sx + 6, sy - 6}, {sx + 8, sy + 2}},
                     kShell, 1.3);
    for (double a : {-50.0, -20.0, 10.0, 40.0}) {
      const double r = a * std::numbers::pi / 180;
      ink.Curve({{sx, sy + 2}, {sx + 8 * std::sin(r), sy + 2 - 9 * std::cos(r)}});
      ink.Stroke(kPebble, 0.9);
    }
    std::vector<Pt> star;
    const double fx = 70;
    const double fy = Surface(fx) + 26;
    for (int i = 0; i < 10; ++i) {
      const double a = i * kTau / 10 - std::numbers::pi / 2;
      const double r = i % 2 ? 4 : 10;
      star.push_back({fx + r * std::cos(a), fy + r * std::sin(a) * 0.7});
    }
    ink.OutlinedBlob(star, kStarfish, 1.3);
    ink.Ellipse(fx, fy, 1.5, 1.2);
    ink.Fill(kShell);
    for (Pt p : {Pt{20, 40}, Pt{128, 52}, Pt{214, 30}, Pt{286, 44}, Pt{96, 18}}) {
      ink.OutlinedEllipse(p.x, Surface(p.x) + p.y, 3.5, 2.5, kPebble, 1);
      ink.Ellipse(p.x - 1, Surface(p.x) + p.y - 1, 1.2, 0.8);
      ink.Fill(kWhite);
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

std::vector<Rgb> CoralTable(Rgb dark, Rgb mid, Rgb light, int shades, int golds) {
  std::vector<Rgb> table = {kBlack};
  for (Rgb c : Ramp(dark, mid, light, shades)) table.push_back(c);
  for (Rgb c : Ramp(kGoldDark, kGold, kGoldLight, golds)) table.push_back(c);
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
      {{{118, 58}, {132, 46}, {136, 32}}, 5},
  };
  for (const Branch& b : branches)
    ShadedStroke(ink, b.line, b.width, kCoralPinkDark, kCoralPinkLight, {50, 10}, 120);
  for (Pt tip : {Pt{36, 34}, Pt{104, 30}, Pt{60, 16}, Pt{78, 12}, Pt{22, 10}, Pt{120, 8}, Pt{8, 36},
                 Pt{136, 32}, Pt{16, 56}, Pt{126, 48}})
    ShadedBall(ink, tip.x, tip.y, 4.2, kGoldDark, kGoldLight);
  // The foot it grows from.
  ink.Blob({{50, 99}, {58, 90}, {82, 90}, {90, 99}});
  ink.Outlined(kCoralPinkDark, 1.4);
}

// Violet organ-pipe tubes with golden rims, a golden brain coral at their foot.
void TubeCoral(Ink& ink, int) {
  struct Tube {
    double x, top, w;
  };
  const Tube tubes[] = {{34, 40, 18}, {58, 8, 22}, {84, 22, 20}, {106, 52, 17}, {126, 70, 15}, {16, 74, 14}};
  for (const Tube& t : tubes) {
    ink.Polygon({{t.x - t.w / 2, 139}, {t.x - t.w / 2, t.top}, {t.x + t.w / 2, t.top}, {t.x + t.w / 2, 139}});
    ink.Stroke(kBlack, 2.4);
    ink.Polygon({{t.x - t.w / 2, 139}, {t.x - t.w / 2, t.top}, {t.x + t.w / 2, t.top}, {t.x + t.w / 2, 139}});
    cairo_pattern_t* p = cairo_pattern_create_linear(t.x - t.w / 2, 0, t.x + t.w / 2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, kViolet.r / 255.0, kViolet.g / 255.0, kViolet.b / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 0.3, kVioletLight.r / 255.0, kVioletLight.g / 255.0,
                                     kVioletLight.b / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, kVioletDark.r / 255.0, kVioletDark.g / 255.0,
                                     kVioletDark.b / 255.0);
    cairo_set_source(ink.cairo(), p);
    cairo_fill(ink.cairo());
    cairo_pattern_destroy(p);
    ink.OutlinedEllipse(t.x, t.top, t.w / 2, t.w / 5, kGold, 1.6);
    ink.Ellipse(t.x, t.top + 0.5, t.w / 2 - 3, t.w / 5 - 1.8);
    ink.FillRadial(kVioletDark, kViolet, t.x, t.top + t.w / 5, t.w / 2);
  }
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
      {"CORAL1", false, 141, 99, 8, 1, CoralTable(kCoralPinkDark, kCoralPink, kCoralPinkLight, 56, 48),
       BranchCoral},
      {"CORAL2", false, 154, 139, 8, 1, CoralTable(kVioletDark, kViolet, kVioletLight, 48, 48), TubeCoral},
  };
}

}  // namespace art
