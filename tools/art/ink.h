// A small cartoon drawing kit over Cairo: outlined blobs, ellipses and polygons, eyes and
// smiles. Coordinates are pixels of the frame being drawn; the canvas behind is finer, so
// shapes keep their curves when the picture is reduced to its palette.
#pragma once

#include <cairo.h>

#include <cstddef>

#include <initializer_list>
#include <vector>

#include "colours.h"

namespace art {

struct Pt {
  double x = 0;
  double y = 0;
};

// A spine bent progressively: each joint turns the rest of the spine by degrees times its
// share of the way along, so the far end swings furthest.
std::vector<Pt> Bend(const std::vector<Pt>& spine, double degrees);
// The closed outline of a body around a spine, half a width each side at every joint; it
// runs down the side to the right of the spine's direction and back up the other.
std::vector<Pt> Ribbon(const std::vector<Pt>& spine, const std::vector<double>& halfWidths);
// The joint's unit normal, to the right of the spine's direction (down for a spine running left to right).
Pt Normal(const std::vector<Pt>& spine, std::size_t joint);

// The bend of a side-on body swimming left: behind `from` every point moves down by `amount`
// times the square of its share of the way to `to` (up when amount is negative), so the rear
// of the body curves with the stroke while the head holds its line.
struct Flex {
  double from = 0;
  double to = 1;
  double amount = 0;

  Pt operator()(Pt p) const;
  std::vector<Pt> operator()(const std::vector<Pt>& points) const;
  // The direction of the bent body at x, in degrees (positive: turning down toward the tail).
  double Degrees(double x) const;
};

class Ink {
 public:
  explicit Ink(cairo_t* cr) : cr_(cr) {}

  cairo_t* cairo() const { return cr_; }

  // Paths. Each starts a new path.
  void Ellipse(double cx, double cy, double rx, double ry);
  void Polygon(const std::vector<Pt>& points);
  // A smooth closed curve through the points (Catmull-Rom).
  void Blob(const std::vector<Pt>& points);
  // A smooth open curve through the points.
  void Curve(const std::vector<Pt>& points);

  // Paint the current path and clear it.
  void Fill(Rgb colour);
  void Outlined(Rgb colour, double outline = kOutline);
  void Stroke(Rgb colour, double width = kOutline);
  // Fill with a vertical two-colour gradient between y0 and y1.
  void FillGradient(Rgb top, Rgb bottom, double y0, double y1);
  void FillRadial(Rgb centre, Rgb edge, double cx, double cy, double r);

  // Shapes in one call.
  void OutlinedEllipse(double cx, double cy, double rx, double ry, Rgb colour, double outline = kOutline);
  void OutlinedBlob(const std::vector<Pt>& points, Rgb colour, double outline = kOutline);
  // A cartoon eye: white ball, black pupil looking by (lookX, lookY) in units of the free
  // room, a white glint; lid 0 open to 1 shut, drawn in lidColour from the top.
  void Eye(double cx, double cy, double rx, double ry, double lookX, double lookY, double lid = 0,
           Rgb lidColour = kBlack);
  // Small black dot eye with a glint, for the little fish.
  void DotEye(double cx, double cy, double r);
  // A tail fanning out to the right of root, swung by angle degrees (positive: down), with
  // a notch in its trailing edge when forked.
  void Tail(Pt root, double length, double spread, double angle, Rgb colour, bool forked = true);
  // The same tail swept up or down by `sweep` pixels at its end (positive: down): sheared
  // rather than turned, so both lobes stay in sight and neither swings back over the body.
  void SweptTail(Pt root, double length, double spread, double sweep, Rgb colour, bool forked = true);
  // A soft triangular fin on the base from a to b, reaching out to tip.
  void Fin(Pt a, Pt b, Pt tip, Rgb colour);

  // Transform helpers, undone by Restore.
  void Save() { cairo_save(cr_); }
  void Restore() { cairo_restore(cr_); }
  void Translate(double x, double y) { cairo_translate(cr_, x, y); }
  void Rotate(double degrees);
  void Scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
  // Rotate by degrees about (x, y).
  void RotateAbout(double x, double y, double degrees);

  static constexpr double kOutline = 1.6;

 private:
  void Source(Rgb colour);
  cairo_t* cr_;
};

}  // namespace art
