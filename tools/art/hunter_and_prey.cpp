// The hunter, its meal and the nervous little fish it chases. The hunter's mouth opens at its
// front edge 54 pixels below the top of its frame; the eating frames show it lunging forward
// from where it was to where it will swim on, jaws wide, gulping and chewing.
#include "catalogue.h"

namespace art {

namespace {

constexpr Pt kHinge{44, 52};  // where the lower jaw swings, in the hunting frame

struct HunterPose {
  double x = 0;  // top-left of the hunting frame
  double y = 0;
  double jaw = 4;  // degrees the lower jaw hangs open
  double tail = 0;
  double flex = 0;     // how far the rear of the body bends with the stroke
  double bulge = 0;    // a full belly, 0 to 1
  double stretch = 1;  // body stretched forward in the lunge
  int preyShown = 0;   // 1: the prey's tail between open jaws, 2: sticking out of the shut mouth
};

void PreyTail(Ink& ink, Pt root, double angle) {
  ink.Tail(root, 16, 12, angle, kOrange);
}

void Hunter(Ink& ink, const HunterPose& p) {
  ink.Save();
  ink.Translate(p.x, p.y);
  // A wide bite lifts the whole head as well as dropping the jaw.
  ink.RotateAbout(kHinge.x, kHinge.y, p.jaw * 0.3);
  const Flex flex{58, 114, p.flex};
  ink.SweptTail(flex({110, 44}), 24, 21, p.tail * 0.6 + p.flex, kOlive);
  ink.OutlinedBlob(flex({{40, 18}, {50, 3}, {60, 12}, {70, 2.5}, {80, 10}, {92, 5}, {104, 30}, {70, 26}}),
                   kDarkOlive);
  ink.OutlinedBlob(flex({{70, 70}, {92, 62}, {100, 80}, {84, 78}}), kDarkOlive);
  const double s = p.stretch;
  const double b = p.bulge * 8;
  if (p.jaw > 8) {
    // The gaping inside of the mouth, seen between the jaws.
    ink.OutlinedBlob({{-1 / s, 47}, {24, 47}, {50, 52}, {24, 55 + p.jaw * 0.3}, {4, 53 + p.jaw * 0.45}},
                     kDarkRed);
  }
  if (p.preyShown == 1) PreyTail(ink, {22, 54 + p.jaw * 0.2}, 165);
  // The lower jaw swings from the hinge; its top edge is the mouth line.
  ink.Save();
  ink.RotateAbout(kHinge.x, kHinge.y, -p.jaw * 0.7);
  ink.OutlinedBlob(
      {{2.2, 52.5}, {10, 52}, {46, 50}, {58, 60}, {52, 74}, {30, 72}, {10, 68}, {3.2, 61}, {2.2, 56.5}},
      kKhaki);
  if (p.jaw > 8) {
    ink.OutlinedBlob({{8, 55}, {26, 54}, {42, 56}, {26, 59}}, kPink, 1.2);
  }
  for (int i = 0; i < 5; ++i) {
    const double x = 4 + i * 7.5;
    ink.Polygon({{x, 53}, {x + 5, 52.5}, {x + 2.5, 46.5}});
    ink.Outlined(kWhite, 1);
  }
  ink.Restore();
  // Head and body; at the front the underside is the mouth line, the chin is the jaw.
  const std::vector<Pt> body = flex({{8 / s, 50},
                                     {10, 30},
                                     {36, 16},
                                     {78, 16},
                                     {114, 36},
                                     {114, 52},
                                     {88, 70 + b},
                                     {56, 76 + b},
                                     {46, 60},
                                     {24, 52}});
  ink.OutlinedBlob(body, kOlive, 1.8);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.Blob(flex({{30, 62}, {60, 56 + b}, {90, 56}, {120, 50}, {120, 100}, {30, 100}}));
  ink.Fill(kKhaki);
  for (int i = 0; i < 4; ++i) {
    const double x = 60 + i * 12;
    ink.Polygon(flex({{x, 14}, {x + 6, 14}, {x + 2, 40}, {x - 3, 38}}));
    ink.Fill(kDarkOlive);
  }
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.8);
  // Gum line and the upper teeth hanging from it.
  ink.Curve({{8 / s, 51}, {16, 52}, {30, 52}, {44, 51}});
  ink.Stroke(kRed, 2.4);
  for (int i = 0; i < 5; ++i) {
    const double x = 7 + i * 7.5;
    ink.Polygon({{x, 51}, {x + 5, 51.5}, {x + 2.5, 57}});
    ink.Outlined(kWhite, 1);
  }
  if (p.preyShown == 2) PreyTail(ink, {6, 54}, 175);
  // Gill, a scowling yellow eye and a heavy brow.
  ink.Curve({{56, 34}, {62, 48}, {58, 62}});
  ink.Stroke(kBlack, 1.5);
  ink.OutlinedEllipse(32, 34, 8, 7, kYellow, 1.4);
  ink.Ellipse(30, 35, 2.2, 4.5);
  ink.Fill(kBlack);
  ink.Ellipse(34, 32, 1.4, 1.4);
  ink.Fill(kWhite);
  ink.Polygon({{18, 24}, {44, 28}, {42, 33}, {20, 30}});
  ink.Outlined(kDarkOlive, 1.4);
  ink.Save();
  ink.RotateAbout(70, 56, -p.tail * 1.4);
  ink.Fin({68, 52}, {70, 60}, {90, 64}, kDarkOlive);
  ink.Restore();
  ink.Restore();
}

void Hunting(Ink& ink, int frame) {
  Hunter(ink, {.tail = (frame - 1) * 15.0, .flex = (frame - 1) * 4.0});
}

// Frame by frame: the lunge, jaws wide round the prey, the gulp, and the chew back to a shut
// mouth, the body travelling from the back of the picture (where the hunting frame was) to
// the front (where it swims on).
void Eating(Ink& ink, int frame) {
  struct Step {
    double x, jaw, tail, bulge, stretch;
    int prey;
  };
  // The lunge eases in: the first frame stays close to where the hunting picture was (x 123),
  // the bite covers the most ground, and the chew slows to a stop at the front.
  const Step steps[] = {{108, 24, -14, 0, 1.2, 0}, {76, 50, 8, 0, 1.4, 1}, {56, 2, -10, 1, 1, 2},
                        {42, 14, 12, 1, 1, 0},     {26, 4, -8, 0.7, 1, 0}, {12, 10, 6, 0.4, 1, 0},
                        {0, 4, 0, 0.1, 1, 0}};
  const Step& s = steps[frame];
  if (frame == 2) {
    // A puff of scales where the prey was.
    for (Pt b : {Pt{44, 58}, Pt{30, 70}, Pt{50, 78}}) ink.OutlinedEllipse(b.x, b.y, 3, 3, kPaleYellow, 1);
  }
  if (frame >= 3 && frame <= 5) {
    // Bubbles of a satisfied chew.
    ink.OutlinedEllipse(s.x + 2, 50 - frame * 4, 3.5, 3.5, kSkyBlue, 1);
    ink.OutlinedEllipse(s.x + 8, 40 - frame * 5, 2.5, 2.5, kSkyBlue, 1);
  }
  Hunter(ink, {.x = s.x,
               .y = 11,
               .jaw = s.jaw,
               .tail = s.tail,
               .bulge = s.bulge,
               .stretch = s.stretch,
               .preyShown = s.prey});
  if (s.bulge > 0.5) {
    // The meal shows through as a lump with a stripe.
    ink.Curve({{s.x + 50, 11 + 76}, {s.x + 62, 11 + 80}, {s.x + 76, 11 + 76}});
    ink.Stroke(kYellow, 2);
  }
}

// A nervous little fish: wide eyes glancing back over its shoulder, a bead of sweat.
void Prey(Ink& ink, int frame) {
  const double stroke = frame - 1.0;
  const Flex flex{28, 66, 3 * stroke};
  ink.Tail(flex({64, 31}), 18.5, 14.5, stroke * 16 + flex.Degrees(64) * 0.5, kOrange);
  ink.OutlinedBlob(flex({{24, 14}, {36, 2.5}, {52, 8}, {58, 20}}), kOrange);
  ink.OutlinedBlob(flex({{36, 46}, {50, 42}, {48, 54}}), kOrange);
  const std::vector<Pt> body =
      flex({{2, 30}, {8, 18}, {28, 12}, {50, 16}, {66, 28}, {66, 34}, {50, 44}, {28, 48}, {8, 42}});
  ink.OutlinedBlob(body, kYellow);
  ink.Save();
  ink.Blob(body);
  cairo_clip(ink.cairo());
  ink.Ellipse(30, 48, 30, 10);
  ink.Fill(kPaleYellow);
  ink.Restore();
  ink.Blob(body);
  ink.Stroke(kBlack, 1.6);
  // Wobbly worried mouth and raised brows.
  ink.Curve({{3, 33}, {6, 35}, {9, 33}, {12, 35}});
  ink.Stroke(kBlack, 1.3);
  ink.Eye(22, 24, 7.5, 8.5, 0.7, -0.2);
  ink.Eye(12, 25, 6.5, 8, 0.7, -0.2);
  ink.Curve({{8, 13}, {12, 11}, {16, 13}});
  ink.Stroke(kBlack, 1.4);
  ink.Curve({{19, 12}, {24, 10}, {29, 13}});
  ink.Stroke(kBlack, 1.4);
  const double drop = frame * 1.5;
  ink.OutlinedBlob({{38, 4 + drop}, {40.5, 9 + drop}, {38, 11 + drop}, {35.5, 9 + drop}}, kSkyBlue, 1.1);
  ink.Save();
  ink.RotateAbout(34, 32, (1 - frame) * 15.0);
  ink.Fin({32, 28}, {34, 36}, {46, 38}, kOrange);
  ink.Restore();
}

}  // namespace

std::vector<PictureSpec> HunterAndPrey() {
  return {
      {"HUNTER", true, 142, 264, 4, 3, {kBlack, kWhite, kOlive, kDarkOlive, kKhaki, kRed, kYellow}, Hunting},
      {"EATING",
       true,
       265,
       798,
       4,
       7,
       {kBlack, kWhite, kOlive, kDarkOlive, kKhaki, kRed, kYellow, kDarkRed, kPink, kOrange, kPaleYellow,
        kSkyBlue},
       Eating},
      {"PREY", true, 88, 180, 4, 3, {kBlack, kWhite, kYellow, kOrange, kSkyBlue, kPaleYellow}, Prey},
  };
}

}  // namespace art
