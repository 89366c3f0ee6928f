/*
 * Turns a numbered gag into a strip of colour indices, and can hand back the layout it used. Draw
 * sets up the canvas, letters the title band and stacks the panels below it; for each one
 * DrawPanel first has LayOut fix the heads and balloons, then paints from back to front.
 * RenderStrip and LayOutStrip both go through Draw, one keeping the pixels and the other the
 * rectangles, so the layout that is checked comes from the same placement code as the picture.
 */
#include "tools/comics/strip.h"

#include <algorithm>
#include <string>
#include <utility>

#include "tools/comics/canvas.h"
#include "tools/comics/cast_art.h"
#include "tools/comics/gag.h"
#include "tools/comics/toolkit.h"

namespace comics {
namespace {

constexpr double kMargin = 8;
constexpr double kGutter = 7;
constexpr double kTitleBand = 38;

struct Point {
  double x, y;
};

struct Box {
  double left, top, right, bottom;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

void Floor(cairo_t* cr, const Box& b) {
  // The ground line lies 14% of the box height above its bottom; six curves carry it across,
  // ending in turn 2 above and 2 below that line.
  const double y = b.bottom - b.height() * 0.14;
  cairo_move_to(cr, b.left, y);
  for (int i = 1; i <= 6; ++i) {
    const double x = b.left + b.width() * i / 6;
    cairo_curve_to(cr, x - b.width() / 9, y - 5, x - b.width() / 18, y + 4, x, y + (i % 2 ? -2 : 2));
  }
  cairo_line_to(cr, b.right, b.bottom);
  cairo_line_to(cr, b.left, b.bottom);
  cairo_close_path(cr);
  FillAndInk(cr, kLight, 1.8);
  for (int i = 0; i < 9; ++i) {  // pebbles
    Ellipse(cr, b.left + 14 + i * b.width() / 9, b.bottom - 5 - (i % 3) * 3, 2.5, 1.6);
    SetGrey(cr, kDark);
    cairo_fill(cr);
  }
}

void WaterLines(cairo_t* cr, const Box& b) {
  for (int i = 0; i < 3; ++i) {
    const double x = b.left + 20 + i * b.width() / 3 + (i % 2) * 25, y = b.top + 10 + (i % 2) * 8;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 6, y - 3, x + 12, y + 3, x + 18, y);
    cairo_save(cr);
    cairo_set_line_width(cr, 1.6);
    SetGrey(cr, kLight);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void Caption(const Canvas& canvas, const std::string& text, const Box& b) {
  cairo_t* cr = canvas.cr();
  // The font must be set before the text is measured, since the box takes its width from the
  // text's advance plus 6 of padding on each side.
  canvas.UseFont(kLetterSize - 1);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_rectangle(cr, b.left, b.top, e.x_advance + 12, kLetterSize + 8);
  FillAndInk(cr, kLight, 1.8);
  SetGrey(cr, kBlack);
  cairo_move_to(cr, b.left + 6, b.top + kLetterSize + 1);
  cairo_show_text(cr, text.c_str());
}

// Turns fractions of a box into canvas coordinates: 0, 0 is its top left corner and 1, 1 its
// bottom right.
Point At(const Box& b, double fx, double fy) {
  return {b.left + fx * b.width(), b.top + fy * b.height()};
}

// Balloons are placed in the order spoken, each as near its wanted spot as the rules allow:
// inside the panel, clear of every head and of the balloons before it, read after the last one.
struct Placed {
  BalloonShape shape;
  Point centre;
};

// Tests one candidate spot against what `layout` holds so far, so the heads and the earlier
// balloons must already be in it. The first balloon has no reading order to keep.
bool Fits(const PanelLayout& layout, const Rect& r, const Rect& inner) {
  if (r.left < inner.left || r.top < inner.top || r.right > inner.right || r.bottom > inner.bottom)
    return false;
  for (const Rect& h : layout.heads)
    if (r.Overlaps(h)) return false;
  for (const Rect& o : layout.balloons)
    if (r.Overlaps(o, kBalloonGap)) return false;
  return layout.balloons.empty() || ReadsAfter(layout.balloons.back(), r);
}

std::vector<Placed> LayOut(const Canvas& canvas, const Panel& panel, const Box& b, PanelLayout& layout) {
  layout.panel = {b.left, b.top, b.right, b.bottom};
  const double h = b.height();
  for (const Actor& a : panel.actors) {
    const Point c = At(b, a.x, a.y);
    layout.heads.push_back(HeadBox(a, c.x, c.y, a.size * h));
  }
  const Rect inner{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3};
  // Nearer spots first; a step up or down costs a little more than one sideways.
  std::vector<Point> offsets;
  // Steps of 3 reach 135 to either side and 90 up or down, 5551 offsets in all.
  for (int dy = -30; dy <= 30; ++dy)
    for (int dx = -45; dx <= 45; ++dx) offsets.push_back({dx * 3.0, dy * 3.0});
  // One step sideways costs 9 and one up or down 13.5. The zero offset costs nothing and so is
  // tried first. The stable sort keeps ties in the order generated, up before down and left before
  // right, which makes the result repeatable.
  std::stable_sort(offsets.begin(), offsets.end(), [](const Point& p, const Point& q) {
    return p.x * p.x + 1.5 * p.y * p.y < q.x * q.x + 1.5 * q.y * q.y;
  });
  std::vector<Placed> placed;
  for (const Balloon& balloon : panel.balloons) {
    Placed p{MeasureBalloon(canvas, balloon), At(b, balloon.x, balloon.y)};
    // Pulls the wanted spot in far enough for the whole outline, so the search starts from a place
    // inside the panel.
    p.centre.x = std::clamp(p.centre.x, inner.left + p.shape.reachX, inner.right - p.shape.reachX);
    p.centre.y = std::clamp(p.centre.y, inner.top + p.shape.reachY, inner.bottom - p.shape.reachY);
    for (const Point& o : offsets) {
      if (Fits(layout, p.shape.At(p.centre.x + o.x, p.centre.y + o.y), inner)) {
        // The offsets count from the wanted spot, so the loop must end as soon as the centre has
        // moved.
        p.centre = {p.centre.x + o.x, p.centre.y + o.y};
        break;
      }
    }  // with no room anywhere the balloon keeps its spot, and the layout check reports it
    // Recorded even when no spot was found, so that later balloons are tested against it and
    // `placed` keeps the same indices as panel.balloons.
    layout.balloons.push_back(p.shape.At(p.centre.x, p.centre.y));
    placed.push_back(std::move(p));
  }
  return placed;
}

PanelLayout DrawPanel(const Canvas& canvas, const Panel& panel, const Box& b) {
  cairo_t* cr = canvas.cr();
  PanelLayout layout;
  const std::vector<Placed> placed = LayOut(canvas, panel, b, layout);
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
  cairo_clip(cr);
  if (panel.dark) {
    SetGrey(cr, kBlack);
    cairo_paint(cr);
  } else {
    WaterLines(cr, b);
    if (panel.floor) Floor(cr, b);
  }
  // Weeds and rocks go behind the actors unless marked inFront; the other props are drawn over
  // them. The two loops below use the same test, so no prop is drawn twice or left out.
  const auto isScenery = [](const Prop& p) {
    return (p.kind == PropKind::Weed || p.kind == PropKind::Rock) && !p.inFront;
  };
  for (const Prop& p : panel.props) {
    if (isScenery(p)) {
      const Point at = At(b, p.x, p.y);
      DrawProp(canvas, p, at.x, at.y, p.size * b.height());
    }
  }
  for (const Actor& a : panel.actors) {
    const Point at = At(b, a.x, a.y);
    DrawActor(canvas, a, at.x, at.y, a.size * b.height());
  }
  for (const Prop& p : panel.props) {
    if (!isScenery(p)) {
      const Point at = At(b, p.x, p.y);
      DrawProp(canvas, p, at.x, at.y, p.size * b.height());
    }
  }
  for (std::size_t i = 0; i < panel.balloons.size(); ++i) {
    const Balloon& balloon = panel.balloons[i];
    const Point c = placed[i].centre;
    // A speaker index outside the actor list means a balloon without a tail, and also guards the
    // lookup in layout.heads.
    const bool tail = balloon.speaker >= 0 && balloon.speaker < static_cast<int>(panel.actors.size());
    double tx = 0, ty = 0;
    if (tail) {  // toward the middle of the speaker's head; the tail stops short of it
      const Rect& head = layout.heads[static_cast<std::size_t>(balloon.speaker)];
      tx = head.centreX();
      ty = (head.top + head.bottom) / 2;
    }
    DrawBalloon(canvas, balloon, placed[i].shape, c.x, c.y, !tail, tx, ty);
  }
  if (!panel.caption.empty()) Caption(canvas, panel.caption, b);
  cairo_restore(cr);
  // The frame is stroked after the clip is lifted; inside it the outer half of the line would be
  // cut off.
  cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
  Ink(cr, 3.0);
  return layout;
}

}  // namespace

std::array<GifColour, 4> StripPalette() {
  std::array<GifColour, 4> p{};
  // Entry i is the grey of index i, so the canvas indices can go into the GIF unchanged.
  for (int i = 0; i < 4; ++i) p[i] = {kGreyLevels[i], kGreyLevels[i], kGreyLevels[i]};
  return p;
}

namespace {

// Draws strip `number`; empty pixels when it cannot.
std::vector<std::uint8_t> Draw(int number, const std::string& fontFile, std::vector<PanelLayout>* layouts) {
  const auto& gags = Gags();
  if (number < 1 || number > static_cast<int>(gags.size())) return {};
  Canvas canvas(kStripWidth, kStripHeight, fontFile);
  if (!canvas.fontLoaded()) return {};
  const Gag& gag = gags[static_cast<std::size_t>(number - 1)];

  TitleLettering(canvas, kMargin + 2, kTitleBand - 11, 25);
  Letters(canvas, "No. " + std::to_string(number), kStripWidth - kMargin - 26, kTitleBand / 2 - 1, 14);

  const double top = kTitleBand;
  const double bottom = kStripHeight - kMargin;
  const auto n = static_cast<double>(gag.panels.size());
  // The panels share the height left after the gutters. With two, h = (462 - 38 - 7) / 2 = 208.5,
  // their tops lie at 38 and 253.5, and the second ends at 462.
  const double h = (bottom - top - kGutter * (n - 1)) / n;
  for (std::size_t i = 0; i < gag.panels.size(); ++i) {
    const double y = top + static_cast<double>(i) * (h + kGutter);
    const PanelLayout layout =
        DrawPanel(canvas, gag.panels[i], Box{kMargin, y, kStripWidth - kMargin, y + h});
    if (layouts) layouts->push_back(layout);
  }
  return canvas.Indices();
}

}  // namespace

std::vector<std::uint8_t> RenderStrip(int number, const std::string& fontFile) {
  return Draw(number, fontFile, nullptr);
}

std::vector<PanelLayout> LayOutStrip(int number, const std::string& fontFile) {
  std::vector<PanelLayout> layouts;
  // The pixels are dropped; when Draw gives up early, `layouts` is still empty.
  Draw(number, fontFile, &layouts);
  return layouts;
}

std::vector<std::uint8_t> StripFile(std::span<const std::uint8_t> indices) {
  const auto palette = StripPalette();
  return EncodeGif(kStripWidth, kStripHeight, palette, indices);
}

}  // namespace comics
