// The proud swordfish and the blowfish it pops. The sword's tip sits on row 38 of each frame,
// 6, 1 and 7 pixels from the front edge; the blown-up blowfish is centred on its picture as
// the swimming blowfish is on its own.
#include <cmath>
#include <numbers>

#include "catalogue.h"

namespace art {

namespace {

constexpr double kSwordTip[] = {6, 1, 7};

// The body holds still while the tail beats and the sword jabs: it slides out of the snout to
// its full reach in frame 1 and is drawn back between jabs.
void Swordfish(Ink& ink, int frame) {
  const double tip = kSwordTip[frame];
  const double swing = (frame == 1 ? -1 : frame == 2 ? 1 : 0) * 1.0;
  const Flex flex{84, 128, swing * 2};
  // The sword, behind the head that it comes out of. Its point is blunt and one pixel high,
  // so that the tip pixel is covered and the one ahead of it is not.
  ink.Polygon({{tip + 0.6, 38.1},
               {tip + 12, 37.1},
               {tip + 50, 35.2},
               {tip + 50, 41.2},
               {tip + 12, 39.9},
               {tip + 0.6, 38.9}});
  ink.Outlined(kSilver, 0.9);
  ink.Curve({{tip + 12, 39.2}, {tip + 46, 40}});
  ink.Stroke(kGrey, 0.8);
  ink.SweptTail(flex({125, 31}), 21, 15, swing * 5, kNavy);
  // A tall sail of a back fin, held high, its trailing edge rippling with the beat.
  ink.OutlinedBlob(flex({{60, 22}, {66, 7}, {78, 2.5}, {96, 4.5 - swing}, {110, 14 + swing}, {112, 24}}),
                   kNavy);
  ink.OutlinedBlob(flex({{92, 44}, {104, 42}, {106, 52}}), kNavy);
  const std::vector<Pt> body =
      flex({{44, 35}, {54, 24}, {80, 16}, {110, 20}, {128, 28}, {128, 34}, {110, 42}, {80, 48}, {56, 45}});
  ink.OutlinedBlob(body, kBlue);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.Blob(flex({{40, 38}, {80, 36}, {130, 32}, {130, 60}, {40, 60}}));
  ink.Fill(kPaleBlue);
  ink.Curve(flex({{64, 22}, {90, 20}, {126, 28}}));
  ink.Stroke(kNavy, 3);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.8);
  // Smug half-lidded eye and a confident smile that widens with the jab; a golden fin held
  // like a salute.
  const double jab = frame == 1 ? 1 : 0;
  ink.Eye(62, 29, 5.5, 6, -0.4 - jab * 0.4, 0.1, 0.45 - jab * 0.15, kBlue);
  ink.Curve({{50, 41}, {56, 43 + jab}, {62 + jab * 2, 40 - jab}});
  ink.Stroke(kBlack, 1.4);
  ink.Save();
  ink.RotateAbout(74, 38, -swing * 22);
  ink.Fin({72, 34}, {74, 42}, {92, 44}, kYellow);
  ink.Restore();
}

// A round swimmer with short spines, pouting lips and a fluttering fin. It puffs its cheeks
// with every stroke of the tail: the body swells and slims, the spines bristle with it.
void Blowfish(Ink& ink, int frame) {
  const double cx = 37;
  const double cy = 31;
  const double stroke = frame - 1.0;
  const double rx = 27 - 1.2 * stroke;
  const double ry = 24 + 1.6 * stroke;
  ink.Tail({cx + rx - 1, cy}, 12, 11, stroke * 24, kTan, false);
  for (int i = 0; i < 12; ++i) {
    const double a = (i + 0.5) * 2 * std::numbers::pi / 12;
    const Pt base{cx + (rx - 2) * std::cos(a), cy + (ry - 2) * std::sin(a)};
    const Pt tip{cx + (rx + 5.5 + stroke) * std::cos(a), cy + (ry + 5 + stroke * 0.5) * std::sin(a)};
    ink.Polygon({{base.x - 2 * std::sin(a), base.y + 2 * std::cos(a)},
                 tip,
                 {base.x + 2 * std::sin(a), base.y - 2 * std::cos(a)}});
    ink.Outlined(kBrown, 1);
  }
  ink.OutlinedEllipse(cx, cy, rx, ry, kTan, 1.8);
  ink.Save();
  ink.Ellipse(cx, cy, rx, ry);
  cairo_clip(ink.cairo());
  ink.Ellipse(cx, cy + ry - 2, rx - 1, 12);
  ink.Fill(kCream);
  for (Pt s : {Pt{10, -14}, Pt{20, -2}, Pt{4, -20}, Pt{16, -18}}) {
    ink.Ellipse(cx + s.x * rx / 27, cy + s.y * ry / 24, 2.2, 2.2);
    ink.Fill(kBrown);
  }
  ink.Restore();
  ink.Ellipse(cx, cy, rx, ry);
  ink.Stroke(kBlack, 1.8);
  // The pout opens as the cheeks fill.
  const double pout = 4 + stroke * 1.5;
  const double lips = cx - rx + 6;
  ink.OutlinedBlob({{lips - 2, 34}, {lips + 4, 34 - pout * 0.8}, {lips + 8, 34}, {lips + 4, 34 + pout}},
                   kPink, 1.3);
  ink.Eye(24, 22, 7, 8, -0.5, 0);
  ink.Eye(12 - stroke, 24, 5.5, 7.5, -0.6, 0);
  ink.Save();
  ink.RotateAbout(38, 34, -stroke * 32);
  ink.Fin({36, 30}, {38, 38}, {50, 40}, kTan);
  ink.Restore();
}

// Frame 0: blown up into a spiky ball, eyes popping. Frame 1: the pop.
void Blowup(Ink& ink, int frame) {
  const double cx = 76;
  const double cy = 62;
  if (frame == 0) {
    for (int i = 0; i < 20; ++i) {
      const double a = i * 2 * std::numbers::pi / 20;
      const Pt base{cx + 42 * std::cos(a), cy + 40 * std::sin(a)};
      const Pt tip{cx + 57 * std::cos(a), cy + 56 * std::sin(a)};
      ink.Polygon({{base.x - 3.5 * std::sin(a), base.y + 3.5 * std::cos(a)},
                   tip,
                   {base.x + 3.5 * std::sin(a), base.y - 3.5 * std::cos(a)}});
      ink.Outlined(kBrown, 1.4);
    }
    ink.OutlinedEllipse(cx, cy, 45, 43, kTan, 2);
    ink.Save();
    ink.Ellipse(cx, cy, 45, 43);
    cairo_clip(ink.cairo());
    ink.Ellipse(cx, cy + 40, 44, 20);
    ink.Fill(kCream);
    ink.Restore();
    ink.Ellipse(cx, cy, 45, 43);
    ink.Stroke(kBlack, 2);
    ink.Ellipse(cx - 24, cy - 20, 7, 5);
    ink.Fill(kWhite);
    ink.Eye(cx - 4, cy - 12, 11, 12, 0, 0);
    ink.Eye(cx - 26, cy - 8, 9, 11, 0, 0);
    ink.OutlinedEllipse(cx - 30, cy + 14, 6, 7, kPink, 1.6);
    ink.Ellipse(cx - 30, cy + 14, 2.5, 3.5);
    ink.Fill(kBlack);
    ink.OutlinedBlob({{cx + 34, cy + 2}, {cx + 52, cy - 6}, {cx + 50, cy + 10}}, kTan);
    return;
  }
  // The burst: a jagged star, a puff inside it and spines flying off.
  std::vector<Pt> star;
  for (int i = 0; i < 24; ++i) {
    const double a = i * 2 * std::numbers::pi / 24;
    const double r = i % 2 ? 34 : (i % 4 ? 50 : 58);
    star.push_back({cx + r * std::cos(a), cy + r * 0.95 * std::sin(a)});
  }
  ink.Polygon(star);
  ink.Outlined(kCream, 2);
  for (size_t i = 0; i < star.size(); ++i)
    star[i] = {cx + (star[i].x - cx) * 0.62, cy + (star[i].y - cy) * 0.62};
  ink.Polygon(star);
  ink.Outlined(kWhite, 1.6);
  ink.OutlinedBlob({{cx - 14, cy - 4},
                    {cx - 4, cy - 14},
                    {cx + 12, cy - 10},
                    {cx + 14, cy + 6},
                    {cx, cy + 14},
                    {cx - 12, cy + 10}},
                   kTan, 1.6);
  ink.Ellipse(cx - 3, cy - 1, 4, 4);
  ink.Fill(kPink);
  for (int i = 0; i < 8; ++i) {
    const double a = (i + 0.25) * 2 * std::numbers::pi / 8;
    const Pt at{cx + 52 * std::cos(a), cy + 48 * std::sin(a)};
    ink.Polygon({{at.x - 3 * std::sin(a), at.y + 3 * std::cos(a)},
                 {at.x + 8 * std::cos(a), at.y + 8 * std::sin(a)},
                 {at.x + 3 * std::sin(a), at.y - 3 * std::cos(a)}});
    ink.Outlined(kBrown, 1.2);
  }
}

}  // namespace

std::vector<PictureSpec> SwordAndBlowfish() {
  return {
      {"SWORD",
       true,
       151,
       165,
       4,
       3,
       {kBlack, kWhite, kBlue, kNavy, kPaleBlue, kSilver, kYellow, kGrey},
       Swordfish},
      {"BLOWFISH", true, 81, 186, 4, 3, {kBlack, kWhite, kTan, kBrown, kCream, kPink}, Blowfish},
      {"BLOWUP", true, 152, 248, 4, 2, {kBlack, kWhite, kTan, kBrown, kCream, kPink}, Blowup},
  };
}

}  // namespace art
