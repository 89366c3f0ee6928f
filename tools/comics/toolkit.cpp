/*
 * Draws the parts the strips are made of, from ellipses and blobs to eyes, mouths, balloons, props
 * and the title, as cairo paths. Shape helpers such as Ellipse and Jagged only add to the current
 * path, which is shared state on the context; Ink and FillAndInk then paint it and use it up, so
 * each shape must be painted before the next is begun. A balloon goes through three steps:
 * MeasureBalloon wraps and sizes it, TailToward aims its tail, and DrawBalloon paints from those
 * results without measuring the shape again. Text is measured in whatever font was set last, so
 * UseFont has to come before any width is taken.
 */
#include "tools/comics/toolkit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace comics {
namespace {

constexpr double kPi = std::numbers::pi;

// Splits at '\n' and wraps words so no line is wider than maxWidth at the current font.
std::vector<std::string> WrapLines(cairo_t* cr, const std::string& text, double maxWidth) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  // Empty text gives no lines at all, while a blank line between others is kept as an empty one.
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    // Reading by words also folds runs of spaces into one.
    while (words >> word) {
      const std::string candidate = line.empty() ? word : line + " " + word;
      cairo_text_extents_t e;
      cairo_text_extents(cr, candidate.c_str(), &e);
      // Breaks only before a word that would overflow. A word too wide on its own still gets a
      // line, uncut; without the test for an empty line, a blank one would be pushed ahead of it.
      if (!line.empty() && e.x_advance > maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// Uses the advance, not the extent of the ink, so spaces count too; TitleLettering relies on that
// for the gap between words.
double LineWidth(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

void RoundedBox(cairo_t* cr, double l, double t, double r, double b, double radius) {
  // Keeps the corners from overlapping in a small box: at height 20 a radius of 13 becomes 10, and
  // the short sides turn into half circles.
  radius = std::min({radius, (r - l) / 2, (b - t) / 2});
  cairo_new_sub_path(cr);
  // cairo joins each arc to the end of the one before with a straight line, which draws the sides.
  cairo_arc(cr, r - radius, t + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, r - radius, b - radius, radius, 0, kPi / 2);
  cairo_arc(cr, l + radius, b - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, l + radius, t + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A jagged star around an ellipse: shouts and bursts.
void Jagged(cairo_t* cr, double cx, double cy, double rx, double ry, int points, double depth) {
  // Even corners stick out by `depth`, odd ones lie on the ellipse itself. A depth of 0.14 thus
  // reaches 1.14 times the radii, a factor MeasureBalloon repeats.
  for (int i = 0; i < points * 2; ++i) {
    const double a = kPi * i / points;
    const double k = i % 2 == 0 ? 1.0 + depth : 1.0;
    const double x = cx + std::cos(a) * rx * k, y = cy + std::sin(a) * ry * k;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

}  // namespace

void Ink(cairo_t* cr, double width) {
  cairo_save(cr);
  // The path is already held in device space, so resetting the matrix leaves the shape alone and
  // only keeps the pen round and of even width under a caller's scale or rotation.
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, width);
  SetGrey(cr, kBlack);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Fills first, so the inner half of the ink stays visible on top. The path is gone afterwards.
void FillAndInk(cairo_t* cr, Grey g, double width) {
  SetGrey(cr, g);
  cairo_fill_preserve(cr);
  Ink(cr, width);
}

// Draws a unit circle under a scale, so both radii must be above zero. The scale is undone before
// anything is painted, and so does not squash the outline.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// Needs at least one point. Indices wrap round, so the curve closes smoothly, and the last segment
// ends on the first point.
void Blob(cairo_t* cr, const std::vector<Pt>& p) {
  const std::size_t n = p.size();
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 0; i < n; ++i) {  // Catmull-Rom through each point, as Bezier segments
    const Pt& a = p[(i + n - 1) % n];
    const Pt& b = p[i];
    const Pt& c = p[(i + 1) % n];
    const Pt& d = p[(i + 2) % n];
    // Each handle is a sixth of the line between the neighbours on either side: with a (0, 0), b
    // (6, 0) and c (12, 6), the one leaving b is at (8, 1).
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
  cairo_close_path(cr);
}

// `dx` and `dy` turn the gaze. At 1 the pupil's edge reaches 0.35 + 0.45 = 0.8 of the radius
// sideways, still inside the white at 0.85.
void Eye(cairo_t* cr, double cx, double cy, double r, double dx, double dy, Mood mood) {
  if (mood == Mood::Happy) {  // a closed, smiling eye
    // Drops any leftover point, which cairo would otherwise join to the arc with a line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.3, r * 0.8, kPi * 1.1, kPi * 1.9);
    Ink(cr, kOutline * 1.1);
    return;
  }
  const double size = mood == Mood::Shocked ? 1.2 : 1.0;
  Ellipse(cr, cx, cy, r * 0.85 * size, r * size);
  FillAndInk(cr, kWhite);
  const double pupil = mood == Mood::Shocked ? 0.28 : 0.45;
  Ellipse(cr, cx + dx * r * 0.35, cy + dy * r * 0.4, r * pupil, r * pupil * 1.1);
  SetGrey(cr, kBlack);
  cairo_fill(cr);
  if (mood == Mood::Sleepy || mood == Mood::Smug) {  // heavy lid over the top half
    // The lid is a plain rectangle clipped to the eye's ellipse. It starts 1.1 radii above the
    // centre, so a height of 1.25 ends it 0.15 below the centre for Sleepy, and 0.95 ends it 0.15
    // above for Smug; the line drawn next follows that same edge.
    cairo_save(cr);
    Ellipse(cr, cx, cy, r * 0.85, r);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy - r * 1.1, 2 * r, r * (mood == Mood::Sleepy ? 1.25 : 0.95));
    SetGrey(cr, kLight);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, cx - r * 0.85, cy - r * (mood == Mood::Sleepy ? -0.15 : 0.15));
    cairo_line_to(cr, cx + r * 0.85, cy - r * (mood == Mood::Sleepy ? -0.15 : 0.15));
    Ink(cr);
    // The lid's fill covered the inner half of the outline, so it is inked once more.
    Ellipse(cr, cx, cy, r * 0.85, r);
    Ink(cr);
  }
  if (mood == Mood::Angry || mood == Mood::Sad) {
    // The brow. Angry falls from 1.7 radii above the centre on the left to 0.8 on the right, and
    // Sad rises the same way round.
    const double tilt = mood == Mood::Angry ? 0.45 : -0.45;
    cairo_move_to(cr, cx - r, cy - r * (1.25 + tilt));
    cairo_line_to(cr, cx + r, cy - r * (1.25 - tilt));
    Ink(cr, kOutline * 1.5);
  }
}

void Mouth(cairo_t* cr, double cx, double cy, double w, Mood mood) {
  // Starts clean, so that no earlier path is painted along with the mouth.
  cairo_new_path(cr);
  switch (mood) {
    case Mood::Happy:
    case Mood::Smug: {
      // Smug lifts the left corner by a quarter of the width and stays an open line; Happy closes
      // the curve into a filled, open mouth.
      const double lift = mood == Mood::Smug ? 0.25 : 0.0;
      cairo_move_to(cr, cx - w / 2, cy - w * lift);
      cairo_curve_to(cr, cx - w / 4, cy + w * 0.55, cx + w / 4, cy + w * 0.55, cx + w / 2, cy - w * 0.1);
      if (mood == Mood::Happy) {
        cairo_close_path(cr);
        FillAndInk(cr, kDark);
      } else {
        Ink(cr);
      }
      break;
    }
    case Mood::Shocked:
      Ellipse(cr, cx, cy + w * 0.1, w * 0.22, w * 0.3);
      FillAndInk(cr, kBlack);
      break;
    case Mood::Sad:
    case Mood::Angry:
      // Sad and Angry share this mouth and differ in the brows that Eye draws. The corners sit 0.2
      // of the width below `cy`, and the middle of the curve rises to 0.1 above it.
      cairo_move_to(cr, cx - w / 2, cy + w * 0.2);
      cairo_curve_to(cr, cx - w / 4, cy - w * 0.2, cx + w / 4, cy - w * 0.2, cx + w / 2, cy + w * 0.2);
      Ink(cr);
      break;
    case Mood::Sleepy:
      Ellipse(cr, cx, cy, w * 0.12, w * 0.12);
      Ink(cr);
      break;
    case Mood::Plain:
      cairo_move_to(cr, cx - w / 2, cy);
      cairo_curve_to(cr, cx - w / 4, cy + w * 0.18, cx + w / 4, cy + w * 0.18, cx + w / 2, cy);
      Ink(cr);
      break;
  }
}

// Breaks only at '\n' and does not wrap; each line is centred on `cx`, and the block on `cy`.
void Letters(const Canvas& canvas, const std::string& text, double cx, double cy, double size, Grey fill) {
  cairo_t* cr = canvas.cr();
  canvas.UseFont(size);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const double lineHeight = size * 1.08;
  // The 0.36 drops the baseline so that the letters, not their feet, sit at the centre. Two lines
  // of size 14 are 15.12 apart, with baselines at cy - 2.52 and cy + 12.6.
  double y = cy - lineHeight * (static_cast<double>(lines.size()) - 1) / 2 + size * 0.36;
  SetGrey(cr, fill);
  for (const std::string& line : lines) {
    cairo_move_to(cr, cx - LineWidth(cr, line) / 2, y);
    cairo_show_text(cr, line.c_str());
    y += lineHeight;
  }
}

void NoiseLetters(const Canvas& canvas, const std::string& text, double cx, double cy, double size) {
  cairo_t* cr = canvas.cr();
  canvas.UseFont(size);
  cairo_save(cr);
  // Moving the origin first makes the letters turn about their own centre. The small negative
  // angle, about 7 degrees, makes them climb to the right.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.12);
  cairo_move_to(cr, -LineWidth(cr, text) / 2, size * 0.36);
  // Taken as a path and not shown as text, so the letters can be both filled and outlined.
  cairo_text_path(cr, text.c_str());
  SetGrey(cr, kWhite);
  cairo_fill_preserve(cr);
  Ink(cr, 2.0);
  cairo_restore(cr);
}

// Sizes the balloon from its wrapped text. The half sizes are the body's; the reaches add whatever
// the drawn shape sticks out beyond it plus half the outline, and are what the layout keeps clear.
BalloonShape MeasureBalloon(const Canvas& canvas, const Balloon& b) {
  cairo_t* cr = canvas.cr();
  BalloonShape s;
  s.letterSize = b.kind == BalloonKind::Shout ? kLetterSize + 1.5 : kLetterSize;
  // DrawBalloon sets this same size again, so the lines come out as wide as measured here.
  canvas.UseFont(s.letterSize);
  s.lines = WrapLines(cr, b.text, 160);
  double textWidth = 0;
  for (const auto& l : s.lines) textWidth = std::max(textWidth, LineWidth(cr, l));
  const double textHeight = s.letterSize * 1.08 * static_cast<double>(s.lines.size());
  // Shouts and thoughts get more padding, as their rims curve in at the corners. A speech text 100
  // wide gives a half width of 59.
  const double padX = b.kind == BalloonKind::Speech ? 9 : 14, padY = b.kind == BalloonKind::Speech ? 5 : 9;
  s.halfW = textWidth / 2 + padX;
  s.halfH = textHeight / 2 + padY;
  const double outline = kOutline / 2;
  switch (b.kind) {
    case BalloonKind::Speech:
      s.reachX = s.halfW + outline;
      s.reachY = s.halfH + outline;
      break;
    case BalloonKind::Shout:
      // The factors repeat DrawBalloon's call to Jagged: its radii, times 1.14 for the points.
      // Change one and the other must follow.
      s.reachX = s.halfW * 1.08 * 1.14 + outline;
      s.reachY = s.halfH * 1.15 * 1.14 + outline;
      break;
    case BalloonKind::Thought:
      // A puff's centre plus its radius, as DrawBalloon places them: 0.92 + 0.32 across and 0.85 +
      // 0.42 down.
      s.reachX = s.halfW * 1.24 + outline;
      s.reachY = s.halfH * 1.27 + outline;
      break;
  }
  return s;
}

Tail TailToward(const BalloonShape& shape, double cx, double cy, double tx, double ty) {
  const double halfW = shape.halfW, halfH = shape.halfH;
  // Leaves from a side or from the top or bottom, whichever the target lies further beyond. With
  // half sizes 60 and 20, a target 90 right and 40 below is 30 past the side and 20 past the
  // bottom, so the tail leaves from the side.
  const bool level = std::abs(tx - cx) - halfW > std::abs(ty - cy) - halfH;
  Tail t;
  // The base sits 4 inside the rim so that the wedge's root lies under the balloon. In the example
  // above, 40 below is held to 8, giving (cx + 56, cy + 8).
  t.base = {level ? (tx > cx ? cx + halfW - 4 : cx - halfW + 4)
                  : std::clamp(tx, cx - halfW * 0.5, cx + halfW * 0.5),
            level     ? std::clamp(ty, cy - halfH * 0.4, cy + halfH * 0.4)
            : ty > cy ? cy + halfH - 4
                      : cy - halfH + 4};
  // The tip is the raw target, and the speaker stays unset; DrawBalloon draws no tail until the
  // caller fills that in.
  t.tip = {tx, ty};
  t.along = level ? Pt{0, 1} : Pt{1, 0};
  // In the example the spread is 8. With the clamp above, the root stays within 0.8 of the half
  // height, or 0.9 of the half width, and so does not run past a corner.
  t.spread = std::min(9.0, (level ? halfH : halfW) * 0.4);
  return t;
}

// `shape` must come from MeasureBalloon for this same balloon, since its lines are drawn as they
// were wrapped there.
void DrawBalloon(const Canvas& canvas, const Balloon& b, const BalloonShape& shape, double cx, double cy,
                 const Tail& tail) {
  cairo_t* cr = canvas.cr();
  const double size = shape.letterSize;
  canvas.UseFont(size);
  const auto& lines = shape.lines;
  const double lineHeight = size * 1.08;
  const double textHeight = lineHeight * static_cast<double>(lines.size());
  const double halfW = shape.halfW, halfH = shape.halfH;
  const bool hasTail = tail.speaker >= 0;
  const Pt base = tail.base, tip = tail.tip, along = tail.along;

  if (hasTail && b.kind != BalloonKind::Thought) {
    // The wedge from the rim to the speaker's outline, the balloon over its root.
    const double spread = tail.spread;
    // The wedge goes first so that the body, painted over it, hides its root.
    cairo_move_to(cr, base.x - along.x * spread, base.y - along.y * spread);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, base.x + along.x * spread, base.y + along.y * spread);
    cairo_close_path(cr);
    FillAndInk(cr, kWhite);
    if (b.kind == BalloonKind::Shout)
      Jagged(cr, cx, cy, halfW * 1.08, halfH * 1.15, 14, 0.14);
    else
      RoundedBox(cr, cx - halfW, cy - halfH, cx + halfW, cy + halfH, 13);
    FillAndInk(cr, kWhite);
    // Open the rim where the tail joins.
    const double open = spread - 1.5;
    cairo_move_to(cr, base.x - along.x * open, base.y - along.y * open);
    cairo_line_to(cr, base.x + (tip.x - base.x) * 0.45, base.y + (tip.y - base.y) * 0.45);
    cairo_line_to(cr, base.x + along.x * open, base.y + along.y * open);
    cairo_close_path(cr);
    SetGrey(cr, kWhite);
    cairo_fill(cr);
  } else if (b.kind == BalloonKind::Thought) {
    for (int i = 0; i < 10; ++i) {  // a cloud of overlapping puffs
      const double a = 2 * kPi * i / 10;
      Ellipse(cr, cx + std::cos(a) * halfW * 0.92, cy + std::sin(a) * halfH * 0.85, halfW * 0.32,
              halfH * 0.42);
      FillAndInk(cr, kWhite);
    }
    // Covers the inner outlines of the puffs, leaving only the scalloped edge.
    Ellipse(cr, cx, cy, halfW * 0.98, halfH * 0.9);
    SetGrey(cr, kWhite);
    cairo_fill(cr);
    if (hasTail) {  // little puffs trailing down to the thinker, the last at the outline
      for (int i = 1; i <= 2; ++i) {
        const double f = i == 1 ? 0.45 : 1.0, r = 5.0 - i;
        const double length = std::max(1.0, std::hypot(tip.x - base.x, tip.y - base.y));
        // The last puff is drawn back by its own radius so that it touches the tip without passing
        // it: on a tail of 30, its centre is at 27. The minimum of 1 prevents a division by zero.
        const double back = i == 2 ? r / length : 0;
        Ellipse(cr, base.x + (tip.x - base.x) * (f - back), base.y + (tip.y - base.y) * (f - back), r, r - 1);
        FillAndInk(cr, kWhite, 2.0);
      }
    }
  } else {
    if (b.kind == BalloonKind::Shout)
      Jagged(cr, cx, cy, halfW * 1.08, halfH * 1.15, 14, 0.14);
    else
      RoundedBox(cr, cx - halfW, cy - halfH, cx + halfW, cy + halfH, 13);
    FillAndInk(cr, kWhite);
  }

  // The lettering comes last, over both the fill and the opened rim.
  SetGrey(cr, kBlack);
  double y = cy - textHeight / 2 + lineHeight * 0.5 + size * 0.36;
  for (const auto& l : lines) {
    cairo_move_to(cr, cx - LineWidth(cr, l) / 2, y);
    cairo_show_text(cr, l.c_str());
    y += lineHeight;
  }
}

// (x, y) is the foot of a weed or rock, which grows upward from it, the lowest bubble for Bubbles,
// and roughly the middle for the rest.
void DrawProp(const Canvas& canvas, const Prop& p, double x, double y, double size) {
  cairo_t* cr = canvas.cr();
  switch (p.kind) {
    case PropKind::Bubbles:
      for (int i = 0; i < 4; ++i) {
        // Each bubble is a tenth of `size` smaller in radius than the one below, from 0.5 down to
        // 0.2, and every other one is shifted right.
        const double r = size * (0.5 - i * 0.1);
        Ellipse(cr, x + (i % 2 ? size * 0.35 : 0), y - i * size * 1.1, r, r);
        FillAndInk(cr, kWhite, 1.6);
        Ellipse(cr, x + (i % 2 ? size * 0.35 : 0) - r * 0.35, y - i * size * 1.1 - r * 0.35, r * 0.2,
                r * 0.2);
        SetGrey(cr, kLight);
        cairo_fill(cr);
      }
      break;
    case PropKind::Weed:
      // Two blades, mirrored by the sign. Their sideways offsets are fixed pixels, so `size`
      // changes the height and not the width.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, x + s * 3, y);
        cairo_curve_to(cr, x + s * 14, y - size * 0.3, x - s * 12, y - size * 0.6, x + s * 6, y - size);
        cairo_curve_to(cr, x - s * 4, y - size * 0.6, x + s * 4, y - size * 0.3, x - s * 3, y);
        cairo_close_path(cr);
        FillAndInk(cr, kDark, 1.8);
      }
      break;
    case PropKind::Rock:
      cairo_move_to(cr, x - size * 0.9, y);
      cairo_curve_to(cr, x - size, y - size * 0.8, x - size * 0.3, y - size * 1.05, x + size * 0.1, y - size);
      cairo_curve_to(cr, x + size * 0.7, y - size * 0.95, x + size * 1.05, y - size * 0.5, x + size, y);
      // Closing the path draws the flat underside along `y`.
      cairo_close_path(cr);
      FillAndInk(cr, kLight);
      cairo_move_to(cr, x - size * 0.3, y - size * 0.7);
      cairo_line_to(cr, x - size * 0.1, y - size * 0.45);
      Ink(cr, 1.6);
      break;
    case PropKind::Burst:
      // The points reach 0.62 * 1.45, about 0.9 of `size`, to each side.
      Jagged(cr, x, y, size * 0.62, size * 0.48, 11, 0.45);
      FillAndInk(cr, kLight);
      NoiseLetters(canvas, p.text, x, y, size * 0.42);
      break;
    case PropKind::Ink:
      for (int i = 0; i < 7; ++i) {
        const double a = 2 * kPi * i / 7;
        Ellipse(cr, x + std::cos(a) * size * 0.35, y + std::sin(a) * size * 0.25, size * 0.32, size * 0.26);
        FillAndInk(cr, kBlack);
      }
      // Fills the middle that the ring of blots may leave open.
      Ellipse(cr, x, y, size * 0.45, size * 0.35);
      SetGrey(cr, kBlack);
      cairo_fill(cr);
      break;
    case PropKind::Sound:
      NoiseLetters(canvas, p.text, x, y, size);
      break;
    case PropKind::Sweat:
      for (int i = 0; i < 3; ++i) {
        // The middle drop hangs higher than the two beside it.
        const double dx = x + (i - 1) * size * 0.5, dy = y + (i == 1 ? -size * 0.3 : 0);
        cairo_move_to(cr, dx, dy - size * 0.3);
        cairo_curve_to(cr, dx + size * 0.2, dy, dx + size * 0.15, dy + size * 0.15, dx, dy + size * 0.15);
        cairo_curve_to(cr, dx - size * 0.15, dy + size * 0.15, dx - size * 0.2, dy, dx, dy - size * 0.3);
        FillAndInk(cr, kWhite, 1.5);
      }
      break;
    case PropKind::Stars:
      for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3;
        // A depth of 1.2 makes sharp stars: the points reach 2.2 times the inner radius, about
        // 0.31 of `size`. The stars stand on a flattened ring, as if circling a head.
        Jagged(cr, x + std::cos(a) * size * 0.6, y + std::sin(a) * size * 0.25, size * 0.14, size * 0.14, 5,
               1.2);
        FillAndInk(cr, kWhite, 1.4);
      }
      break;
    case PropKind::Heart:
      cairo_move_to(cr, x, y + size * 0.35);
      // The two halves mirror each other, from the point at the bottom to the notch and back.
      cairo_curve_to(cr, x - size * 0.6, y - size * 0.05, x - size * 0.3, y - size * 0.5, x, y - size * 0.15);
      cairo_curve_to(cr, x + size * 0.3, y - size * 0.5, x + size * 0.6, y - size * 0.05, x, y + size * 0.35);
      FillAndInk(cr, kDark, 1.8);
      break;
    case PropKind::Portrait: {
      // A frame on an easel leg, and on the canvas Wobbin as a wobble sees him: a blur of rings.
      const double w = size * 0.8, h = size * 0.62;
      // The legs are drawn before the frame, which then covers the tops of their lines.
      for (const double leg : {-0.3, 0.3}) {
        cairo_move_to(cr, x + w * leg, y + h / 2);
        cairo_line_to(cr, x + w * leg * 1.2, y + h * 0.8);
        Ink(cr, 3.0);
      }
      cairo_rectangle(cr, x - w / 2, y - h / 2, w, h);
      FillAndInk(cr, kDark);
      cairo_rectangle(cr, x - w / 2 + 5, y - h / 2 + 5, w - 10, h - 10);
      FillAndInk(cr, kWhite, 1.6);
      for (int i = 0; i < 4; ++i) {
        Ellipse(cr, x + (i - 1.5) * w * 0.07, y + (i % 2 ? -1.5 : 1.5), h * 0.3, h * 0.27);
        // Stroked directly and not through Ink, which would make every ring black.
        cairo_set_line_width(cr, 1.6);
        SetGrey(cr, i % 2 ? kDark : kBlack);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 3; ++i) {  // eyes everywhere
        Ellipse(cr, x - w * 0.1 + i * w * 0.1, y - h * 0.08 + (i % 2) * 3, 2.2, 2.6);
        SetGrey(cr, kBlack);
        cairo_fill(cr);
      }
      break;
    }
  }
}

void TitleLettering(const Canvas& canvas, double x, double baseline, double size) {
  cairo_t* cr = canvas.cr();
  canvas.UseFont(size);
  const std::string title = "Grondel's Marbeck";
  // Sets one glyph at a time so that each can be tilted and shifted, alternating by its index;
  // spaces count in that index. Taking single bytes works because the title is plain ASCII.
  for (std::size_t i = 0; i < title.size(); ++i) {
    const std::string glyph(1, title[i]);
    const double advance = LineWidth(cr, glyph);
    if (title[i] != ' ') {
      cairo_save(cr);
      cairo_translate(cr, x, baseline + (i % 2 ? -1.5 : 1.5));
      cairo_rotate(cr, i % 2 ? 0.07 : -0.07);
      cairo_move_to(cr, 0, 0);
      // A thin outline, then the fill over its inner half, so the counters of e, a and b stay
      // open at this size.
      cairo_text_path(cr, glyph.c_str());
      // The stroke keeps the path for the fill that follows. The save and restore put back the
      // tilt and line width but leave the path alone.
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_set_line_width(cr, 1.8);
      SetGrey(cr, kBlack);
      cairo_stroke_preserve(cr);
      cairo_restore(cr);
      SetGrey(cr, kLight);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    // Spaces are not drawn but still move the pen on.
    x += advance + 0.5;
  }
}

}  // namespace comics
