/*
 * Turns shape descriptions into Cairo paths and paints them. A path method replaces the context's
 * current path and a paint method consumes it, so they must be called in that order; one-call
 * shapes such as Tail and Eye do both. Later paint covers earlier paint, so callers draw from back
 * to front. Transforms and clips live in the Cairo context and affect later calls until the
 * matching Restore, while the spine and Flex helpers only compute points and angles.
 */
#include "ink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

// Bezier handles of a Catmull-Rom segment p1 -> p2.
void Segment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3) {
  // The tangent at p1 runs parallel to p0 -> p2, and at p2 to p1 -> p3, so consecutive segments
  // join without a kink.
  cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                 p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
}

}  // namespace

std::vector<Pt> Bend(const std::vector<Pt>& spine, double degrees) {
  std::vector<Pt> out{spine[0]};
  double turn = 0;
  for (size_t i = 1; i < spine.size(); ++i) {
    // The turns accumulate: four points and 30 degrees add 10, 20 and 30, so the last segment ends
    // up rotated by 60. The spine needs at least one point.
    turn += degrees * std::numbers::pi / 180 * static_cast<double>(i) / static_cast<double>(spine.size() - 1);
    const double dx = spine[i].x - spine[i - 1].x;
    const double dy = spine[i].y - spine[i - 1].y;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    out.push_back({out.back().x + dx * c - dy * s, out.back().y + dx * s + dy * c});
  }
  return out;
}

Pt Normal(const std::vector<Pt>& spine, std::size_t joint) {
  // An end joint has one neighbour, so it stands in for the missing one itself. The two points
  // used must differ, since their distance is a divisor.
  const Pt& a = spine[joint == 0 ? 0 : joint - 1];
  const Pt& b = spine[std::min(joint + 1, spine.size() - 1)];
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  return {-dy / len, dx / len};
}

std::vector<Pt> Ribbon(const std::vector<Pt>& spine, const std::vector<double>& halfWidths) {
  std::vector<Pt> out;
  for (size_t i = 0; i < spine.size(); ++i) {
    const Pt n = Normal(spine, i);
    out.push_back({spine[i].x + n.x * halfWidths[i], spine[i].y + n.y * halfWidths[i]});
  }
  // Testing before decrementing lets the unsigned index reach 0 and stop there. Each joint needs
  // its own entry in halfWidths.
  for (size_t i = spine.size(); i-- > 0;) {
    const Pt n = Normal(spine, i);
    out.push_back({spine[i].x - n.x * halfWidths[i], spine[i].y - n.y * halfWidths[i]});
  }
  return out;
}

Pt Flex::operator()(Pt p) const {
  if (p.x <= from) return p;
  const double t = (p.x - from) / (to - from);
  // The square makes the slope zero at `from`, so the bend starts smoothly. From 58 to 114 with
  // amount 4, a point at x = 86 has t = 0.5 and moves down by 1.
  return {p.x, p.y + amount * t * t};
}

std::vector<Pt> Flex::operator()(const std::vector<Pt>& points) const {
  std::vector<Pt> out;
  for (const Pt& p : points) out.push_back((*this)(p));
  return out;
}

double Flex::Degrees(double x) const {
  if (x <= from) return 0;
  // Arctangent of the slope of the curve above: with those same numbers, x = 114 gives 2 * 4 / 56,
  // about 8 degrees.
  return std::atan(2 * amount * (x - from) / ((to - from) * (to - from))) * 180 / std::numbers::pi;
}

void Ink::Source(Rgb c) {
  cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void Ink::Ellipse(double cx, double cy, double rx, double ry) {
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
  // Undoes the scaling but keeps the path, so a later stroke has even width instead of being
  // stretched with the ellipse.
  cairo_restore(cr_);
  cairo_close_path(cr_);
}

void Ink::Polygon(const std::vector<Pt>& points) {
  cairo_new_path(cr_);
  for (const Pt& p : points) cairo_line_to(cr_, p.x, p.y);
  cairo_close_path(cr_);
}

void Ink::Blob(const std::vector<Pt>& p) {
  cairo_new_path(cr_);
  const size_t n = p.size();
  cairo_move_to(cr_, p[0].x, p[0].y);
  // Indices wrap round to close the curve; adding n before subtracting 1 keeps the unsigned index
  // from underflowing at i = 0.
  for (size_t i = 0; i < n; ++i) Segment(cr_, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]);
  cairo_close_path(cr_);
}

void Ink::Curve(const std::vector<Pt>& p) {
  cairo_new_path(cr_);
  const size_t n = p.size();
  cairo_move_to(cr_, p[0].x, p[0].y);
  for (size_t i = 0; i + 1 < n; ++i)
    Segment(cr_, p[i == 0 ? 0 : i - 1], p[i], p[i + 1], p[std::min(i + 2, n - 1)]);
}

void Ink::Fill(Rgb colour) {
  Source(colour);
  cairo_fill(cr_);
}

void Ink::Outlined(Rgb colour, double outline) {
  Source(colour);
  // Keeps the path for the stroke, which straddles the edge and so covers the fill's outer rim.
  cairo_fill_preserve(cr_);
  Stroke(kBlack, outline);
}

void Ink::Stroke(Rgb colour, double width) {
  Source(colour);
  cairo_set_line_width(cr_, width);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr_);
}

void Ink::FillGradient(Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

void Ink::FillRadial(Rgb centre, Rgb edge, double cx, double cy, double r) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, centre.r / 255.0, centre.g / 255.0, centre.b / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, edge.r / 255.0, edge.g / 255.0, edge.b / 255.0);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

void Ink::OutlinedEllipse(double cx, double cy, double rx, double ry, Rgb colour, double outline) {
  Ellipse(cx, cy, rx, ry);
  Outlined(colour, outline);
}

void Ink::OutlinedBlob(const std::vector<Pt>& points, Rgb colour, double outline) {
  Blob(points);
  Outlined(colour, outline);
}

void Ink::Eye(double cx, double cy, double rx, double ry, double lookX, double lookY, double lid,
              Rgb lidColour) {
  OutlinedEllipse(cx, cy, rx, ry, kWhite, 1.4);
  const double pr = std::min(rx, ry) * 0.5;
  // The look is scaled to the room left beside the pupil: rx = 7.5 and pr = 3.75 leave 3.15, so
  // lookX = 0.7 shifts it by about 2.2.
  const double px = cx + lookX * (rx - pr - 0.6);
  const double py = cy + lookY * (ry - pr - 0.6);
  Ellipse(px, py, pr, pr * 1.1);
  Fill(kBlack);
  Ellipse(px - pr * 0.35, py - pr * 0.4, pr * 0.38, pr * 0.38);
  Fill(kWhite);
  if (lid > 0) {
    Save();
    Ellipse(cx, cy, rx, ry);
    cairo_clip(cr_);
    cairo_rectangle(cr_, cx - rx - 1, cy - ry - 1, 2 * rx + 2, 2 * ry * lid + 1);
    Fill(lidColour);
    cairo_move_to(cr_, cx - rx, cy - ry + 2 * ry * lid);
    cairo_line_to(cr_, cx + rx, cy - ry + 2 * ry * lid);
    Stroke(kBlack, 1.4);
    // Lifts the clip before the rim is redrawn, because the lid has painted over its inner half
    // and the clip would cut off the outer half.
    Restore();
    Ellipse(cx, cy, rx, ry);
    Stroke(kBlack, 1.4);
  }
}

void Ink::DotEye(double cx, double cy, double r) {
  Ellipse(cx, cy, r, r);
  Fill(kBlack);
  Ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.4, r * 0.4);
  Fill(kWhite);
}

void Ink::Tail(Pt root, double length, double spread, double angle, Rgb colour, bool forked) {
  Save();
  RotateAbout(root.x, root.y, angle);
  const double x = root.x;
  const double y = root.y;
  const double notch = forked ? length * 0.6 : length * 0.92;
  OutlinedBlob({{x - 2, y - spread * 0.2},
                {x + length * 0.55, y - spread * 0.7},
                {x + length, y - spread},
                {x + notch, y},
                {x + length, y + spread},
                {x + length * 0.55, y + spread * 0.7},
                {x - 2, y + spread * 0.2}},
               colour);
  Restore();
}

void Ink::SweptTail(Pt root, double length, double spread, double sweep, Rgb colour, bool forked) {
  Save();
  cairo_matrix_t shear;
  // Adds sweep / length to y per unit of x. With length 24 and sweep 12, a point 12 right of root
  // drops by 6; length must not be zero.
  cairo_matrix_init(&shear, 1, sweep / length, 0, 1, 0, 0);
  Translate(root.x, root.y);
  cairo_transform(cr_, &shear);
  Translate(-root.x, -root.y);
  Tail(root, length, spread, 0, colour, forked);
  Restore();
}

void Ink::Fin(Pt a, Pt b, Pt tip, Rgb colour) {
  const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  OutlinedBlob({a,
                {(a.x + tip.x) / 2 + (mid.x - b.x) * 0.15, (a.y + tip.y) / 2 + (mid.y - b.y) * 0.15},
                tip,
                {(b.x + tip.x) / 2, (b.y + tip.y) / 2},
                b},
               colour);
}

void Ink::Rotate(double degrees) {
  cairo_rotate(cr_, degrees * std::numbers::pi / 180);
}

void Ink::RotateAbout(double x, double y, double degrees) {
  // Cairo applies the latest transform to points first, so these calls read backwards: move (x, y)
  // to the origin, turn, move back. Nothing is saved here; callers bracket it with Save and
  // Restore.
  Translate(x, y);
  Rotate(degrees);
  Translate(-x, -y);
}

}  // namespace art
