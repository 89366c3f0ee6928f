// Small drawing helpers for the strips: outlined shapes, eyes and mouths, balloons, props.
// Shapes are built in whatever coordinates are current; outlines are always stroked in pixels.
#pragma once

#include <string>
#include <vector>

#include "tools/comics/canvas.h"
#include "tools/comics/gag.h"
#include "tools/comics/layout.h"

namespace comics {

constexpr double kOutline = 2.4;  // the bold ink line, in pixels
// Large enough to stay clean when the saver shrinks a strip to three quarters.
constexpr double kLetterSize = 16;

// Fills the current path with g and inks its outline.
void FillAndInk(cairo_t* cr, Grey g, double width = kOutline);
void Ink(cairo_t* cr, double width = kOutline);

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// A smooth closed outline through every point, in order.
void Blob(cairo_t* cr, const std::vector<Pt>& points);

// An eye looking toward (dx, dy) (-1 to 1); mood changes lids and brows.
void Eye(cairo_t* cr, double cx, double cy, double r, double dx, double dy, Mood mood);
// A mouth centred at (cx, cy) of width w.
void Mouth(cairo_t* cr, double cx, double cy, double w, Mood mood);

// Lettering centred on (cx, cy), lines split at '\n'.
void Letters(const Canvas& canvas, const std::string& text, double cx, double cy, double size,
             Grey fill = kBlack);
// Big outlined lettering for noises, slightly tilted.
void NoiseLetters(const Canvas& canvas, const std::string& text, double cx, double cy, double size);
// A balloon's lettering broken into lines and the size of the balloon around it: the body's
// half width and height, and how far its outline (puffs, spikes) reaches from the centre.
struct BalloonShape {
  std::vector<std::string> lines;
  double letterSize = 0;
  double halfW = 0, halfH = 0;
  double reachX = 0, reachY = 0;
  Rect At(double cx, double cy) const { return {cx - reachX, cy - reachY, cx + reachX, cy + reachY}; }
};
BalloonShape MeasureBalloon(const Canvas& canvas, const Balloon& b);
// Where a tail toward (tx, ty) leaves the balloon centred on (cx, cy): on the rim facing it, from
// a side when the point is level with the balloon. Its tip is left at (tx, ty).
Tail TailToward(const BalloonShape& shape, double cx, double cy, double tx, double ty);
// The balloon centred on (cx, cy), with its tail unless it has no speaker.
void DrawBalloon(const Canvas& canvas, const Balloon& b, const BalloonShape& shape, double cx, double cy,
                 const Tail& tail);
void DrawProp(const Canvas& canvas, const Prop& p, double x, double y, double size);
// The title lettering of the cartoon.
void TitleLettering(const Canvas& canvas, double x, double baseline, double size);

}  // namespace comics
