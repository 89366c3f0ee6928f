/*
 * Draws a whole strip by stacking its panels down one canvas, and for each panel settles where the
 * balloons go before any of it is painted. LayOut first draws every actor and prop alone into a
 * mask, sums the masks into a table, and then places the balloons one by one, each placed balloon
 * becoming an obstacle for the next. DrawPanel paints the same figures from the same positions and
 * sizes, so the masks match the picture. The layout handed back therefore describes what was
 * drawn, and the order figures, table, balloons, painting must stay.
 */
#include "tools/comics/strip.h"

#include <algorithm>
#include <cmath>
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

struct Box {
  double left, top, right, bottom;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// The wavy top edge runs left to right at 14% of the panel's height above its bottom; the path
// then closes through the two lower corners.
void Floor(cairo_t* cr, const Box& b) {
  const double y = b.bottom - b.height() * 0.14;
  cairo_move_to(cr, b.left, y);
  for (int i = 1; i <= 6; ++i) {
    const double x = b.left + b.width() * i / 6;
    // Each segment is a sixth of the width, so the handles at a ninth and an eighteenth back from
    // its end lie one third and two thirds along it.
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

// The middle of the three ripples is shifted 25 right and 8 down, so they do not stand in a row.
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
  // The font must be set before measuring: the box is the text's advance plus 6 of padding on each
  // side.
  canvas.UseFont(kLetterSize - 1);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_rectangle(cr, b.left, b.top, e.x_advance + 12, kLetterSize + 8);
  FillAndInk(cr, kLight, 1.8);
  SetGrey(cr, kBlack);
  cairo_move_to(cr, b.left + 6, b.top + kLetterSize + 1);
  cairo_show_text(cr, text.c_str());
}

// Turns fractions of the panel into strip pixels: (0.5, 1) is the middle of its bottom edge.
Pt At(const Box& b, double fx, double fy) {
  return {b.left + fx * b.width(), b.top + fy * b.height()};
}

// The figures of a panel, each drawn alone into a coverage mask the size of the strip and cut
// to the panel: what balloons and tails must keep off.
class Silhouettes {
 public:
  explicit Silhouettes(const Canvas& page) : canvas_(Canvas::CoverageOf(page)) {}

  // `draw` gets the mask canvas as its argument and must draw on that, not on the page.
  template <typename Draw>
  Figure Of(const Box& b, Draw draw) {
    cairo_t* cr = canvas_.cr();
    // One mask canvas serves every figure, so the last one is wiped first, or its pixels would
    // count as part of this one. The restore brings back the normal operator.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
    cairo_clip(cr);
    draw(canvas_);
    cairo_restore(cr);
    const std::vector<std::uint8_t> all = canvas_.Coverage();
    Figure f;
    // Edges are cut to whole pixels: a panel from 38 to 174.67 gives top 38 and height 136. The
    // box must lie inside the strip, as the loop reads the mask by strip coordinates, and the push
    // order is the row-major one that Figure::Covers expects.
    f.left = static_cast<int>(b.left);
    f.top = static_cast<int>(b.top);
    f.width = static_cast<int>(b.right) - f.left;
    f.height = static_cast<int>(b.bottom) - f.top;
    for (int y = f.top; y < f.top + f.height; ++y)
      for (int x = f.left; x < f.left + f.width; ++x)
        f.covered.push_back(all[static_cast<std::size_t>(y) * kStripWidth + x]);
    return f;
  }

 private:
  Canvas canvas_;
};

// Props drawn behind the actors: the floor's weeds and rocks.
bool IsScenery(const Prop& p) {
  return (p.kind == PropKind::Weed || p.kind == PropKind::Rock) && !p.inFront;
}

// How many figure pixels lie in any rectangle, at once: a summed table of the panel's figures.
class Crowd {
 public:
  Crowd(const PanelLayout& layout)
      : left_(static_cast<int>(layout.panel.left)), top_(static_cast<int>(layout.panel.top)) {
    // One extra column and row take in the pixel that a fractional right or bottom edge cuts
    // through.
    width_ = static_cast<int>(layout.panel.right) - left_ + 1;
    height_ = static_cast<int>(layout.panel.bottom) - top_ + 1;
    // The table has a spare row and column of zeros, so the sum below needs no test at the edges.
    sums_.assign(static_cast<std::size_t>(width_ + 1) * (height_ + 1), 0);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        // A pixel counts once however many figures overlap there.
        int here = 0;
        for (const auto* group : {&layout.actors, &layout.props})
          for (const Figure& f : *group) here |= f.Covers(left_ + x, top_ + y) ? 1 : 0;
        sums_[Index(x + 1, y + 1)] =
            here + sums_[Index(x, y + 1)] + sums_[Index(x + 1, y)] - sums_[Index(x, y)];
      }
  }
  // Widens the rectangle to whole pixels and takes four lookups, whatever its size. With the
  // panel's left at 8, a span from 10.2 to 20.7 becomes columns 2 to 13, which is pixels 10 to 20.
  // Whatever lies outside the panel counts as empty, so Fits checks the bounds separately.
  bool Empty(const Rect& r) const {
    const int x0 = Clamp(static_cast<int>(std::floor(r.left)) - left_, width_);
    const int x1 = Clamp(static_cast<int>(std::ceil(r.right)) - left_, width_);
    const int y0 = Clamp(static_cast<int>(std::floor(r.top)) - top_, height_);
    const int y1 = Clamp(static_cast<int>(std::ceil(r.bottom)) - top_, height_);
    return sums_[Index(x1, y1)] - sums_[Index(x0, y1)] - sums_[Index(x1, y0)] + sums_[Index(x0, y0)] == 0;
  }

 private:
  // `n` itself is allowed, because table indices are the borders between pixels, not the pixels.
  static int Clamp(int v, int n) { return std::clamp(v, 0, n); }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * (width_ + 1) + x; }
  int left_, top_, width_ = 0, height_ = 0;
  std::vector<int> sums_;
};

// Balloons are placed in the order spoken, each as near its wanted spot as the rules allow:
// inside the panel, clear of every figure and of the balloons before it, read after the last
// one, with a tail that reaches its speaker without crossing anyone.
struct Placed {
  BalloonShape shape;
  Pt centre;
  Tail tail;
};

// Tails shorter than this would be a notch in the rim; longer ones a wire across the panel.
constexpr double kShortestTail = 7;
constexpr double kLongestTail = 70;

// The tail from a balloon at (cx, cy) to the outline of its speaker, aimed at the speaker's head;
// no speaker or no way to reach it, no tail.
Tail TailTo(const PanelLayout& layout, const Balloon& balloon, const BalloonShape& shape, double cx,
            double cy) {
  // The default tail has no speaker and no length, so TailFits turns it down.
  if (balloon.speaker < 0 || balloon.speaker >= static_cast<int>(layout.actors.size())) return {};
  const Rect& head = layout.heads[static_cast<std::size_t>(balloon.speaker)];
  const Figure& speaker = layout.actors[static_cast<std::size_t>(balloon.speaker)];
  Tail t = TailToward(shape, cx, cy, head.centreX(), (head.top + head.bottom) / 2);
  t.speaker = balloon.speaker;
  // A thought's tail is drawn as small puffs instead of a wedge, so it takes a narrower spread.
  if (balloon.kind == BalloonKind::Thought) t.spread = 3;
  const double dx = t.tip.x - t.base.x, dy = t.tip.y - t.base.y, length = std::hypot(dx, dy);
  // Base and target nearly coincide, so there is no direction to divide out below.
  if (length < 1) return {};
  // Walks in half-pixel steps to the first pixel the speaker covers, and on past the head's centre
  // in case the figure is not drawn there. An outline met at 20 puts the tip at 19; a base already
  // on the speaker gives length 0.
  for (double at = 0; at <= length + kLongestTail; at += 0.5) {
    const Pt p{t.base.x + dx / length * at, t.base.y + dy / length * at};
    if (speaker.Covers(p)) {
      const double end = std::max(0.0, at - 1.0);  // the tail's ink meets the outline
      t.tip = {t.base.x + dx / length * end, t.base.y + dy / length * end};
      return t;
    }
  }
  return {};
}

bool TailFits(const PanelLayout& layout, const Tail& t) {
  const double length = std::hypot(t.tip.x - t.base.x, t.tip.y - t.base.y);
  if (length < kShortestTail || length > kLongestTail) return false;
  if (!TailCrosses(layout, t).empty()) return false;
  // The balloon being placed is not in the list yet, so its own tail cannot fail against it.
  // Samples a twentieth of the tail apart are at most 3.5 pixels from each other, given the
  // longest tail of 70.
  for (const Rect& other : layout.balloons)  // nor through another balloon
    for (double f = 0; f <= 1; f += 0.05) {
      const double x = t.base.x + (t.tip.x - t.base.x) * f, y = t.base.y + (t.tip.y - t.base.y) * f;
      if (x > other.left && x < other.right && y > other.top && y < other.bottom) return false;
    }
  return true;
}

// Heads are tested as whole boxes, so a balloon may not slip into an uncovered corner of one;
// other parts of a figure are tested by their pixels.
bool Fits(const PanelLayout& layout, const Crowd& crowd, const Rect& r, const Rect& inner) {
  if (r.left < inner.left || r.top < inner.top || r.right > inner.right || r.bottom > inner.bottom)
    return false;
  for (const Rect& h : layout.heads)
    if (r.Overlaps(h)) return false;
  if (!crowd.Empty({r.left - kFigureGap, r.top - kFigureGap, r.right + kFigureGap, r.bottom + kFigureGap}))
    return false;
  for (const Rect& o : layout.balloons)
    if (r.Overlaps(o, kBalloonGap)) return false;
  // Comparing with the last balloon is enough to keep the order, since LayOut appends them as they
  // are spoken.
  return layout.balloons.empty() || ReadsAfter(layout.balloons.back(), r);
}

std::vector<Placed> LayOut(const Canvas& canvas, Silhouettes& silhouettes, const Panel& panel, const Box& b,
                           PanelLayout& layout) {
  layout.panel = {b.left, b.top, b.right, b.bottom};
  const double h = b.height();
  for (const Actor& a : panel.actors) {
    // This centre and size must stay the same as those DrawPanel uses, or balloons would avoid a
    // figure that is drawn elsewhere.
    const Pt c = At(b, a.x, a.y);
    layout.heads.push_back(HeadBox(a, c.x, c.y, a.size * h));
    layout.actors.push_back(
        silhouettes.Of(b, [&](const Canvas& on) { DrawActor(on, a, c.x, c.y, a.size * h); }));
  }
  for (const Prop& p : panel.props) {
    const Pt at = At(b, p.x, p.y);
    layout.props.push_back(
        silhouettes.Of(b, [&](const Canvas& on) { DrawProp(on, p, at.x, at.y, p.size * h); }));
  }
  // The table is a snapshot, so every figure has to be in the layout by now.
  const Crowd crowd(layout);
  // The frame is 3 wide and centred on the edge, covering 1.5 inside it, so 3 leaves a little
  // white between frame and balloon.
  const Rect inner{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3};
  // Nearer spots first; a step up or down costs a little more than one sideways.
  std::vector<Pt> offsets;
  // The grid reaches 180 pixels sideways and 120 up or down, in steps of 3.
  for (int dy = -40; dy <= 40; ++dy)
    for (int dx = -60; dx <= 60; ++dx) offsets.push_back({dx * 3.0, dy * 3.0});
  // The zero offset sorts first, so the wanted spot is tried before the rest. A step of 3 sideways
  // costs 9, one up or down 13.5. The stable sort settles ties by the order above: higher first,
  // then further left.
  std::stable_sort(offsets.begin(), offsets.end(), [](const Pt& p, const Pt& q) {
    return p.x * p.x + 1.5 * p.y * p.y < q.x * q.x + 1.5 * q.y * q.y;
  });
  std::vector<Placed> placed;
  for (const Balloon& balloon : panel.balloons) {
    Placed p{MeasureBalloon(canvas, balloon), At(b, balloon.x, balloon.y), {}};
    // Pulls the wanted spot inside the panel. The balloon's full reach must fit within `inner`, as
    // std::clamp needs its low bound no higher than its high one.
    p.centre.x = std::clamp(p.centre.x, inner.left + p.shape.reachX, inner.right - p.shape.reachX);
    p.centre.y = std::clamp(p.centre.y, inner.top + p.shape.reachY, inner.bottom - p.shape.reachY);
    const bool wantsTail = balloon.speaker >= 0;
    for (const Pt& o : offsets) {
      const Pt c{p.centre.x + o.x, p.centre.y + o.y};
      // The rectangle tests are cheap and rule out most work before the tail is walked pixel by
      // pixel.
      if (!Fits(layout, crowd, p.shape.At(c.x, c.y), inner)) continue;
      const Tail tail = TailTo(layout, balloon, p.shape, c.x, c.y);
      if (wantsTail && !TailFits(layout, tail)) continue;
      p.centre = c;
      break;
    }  // with no room anywhere the balloon keeps its spot, and the layout check reports it
    // Worked out again for the final spot, which covers the case where no offset was accepted.
    p.tail = TailTo(layout, balloon, p.shape, p.centre.x, p.centre.y);
    // From here on the balloon is an obstacle, and the one the next must be read after. A tail is
    // stored even when empty, to keep the two lists in step.
    layout.balloons.push_back(p.shape.At(p.centre.x, p.centre.y));
    layout.tails.push_back(p.tail);
    placed.push_back(std::move(p));
  }
  return placed;
}

PanelLayout DrawPanel(const Canvas& canvas, Silhouettes& silhouettes, const Panel& panel, const Box& b) {
  cairo_t* cr = canvas.cr();
  PanelLayout layout;
  const std::vector<Placed> placed = LayOut(canvas, silhouettes, panel, b, layout);
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
  cairo_clip(cr);
  // A dark panel gets neither water lines nor floor, whatever its floor flag says.
  if (panel.dark) {
    SetGrey(cr, kBlack);
    cairo_paint(cr);
  } else {
    WaterLines(cr, b);
    if (panel.floor) Floor(cr, b);
  }
  for (const Prop& p : panel.props) {
    if (IsScenery(p)) {
      const Pt at = At(b, p.x, p.y);
      DrawProp(canvas, p, at.x, at.y, p.size * b.height());
    }
  }
  for (const Actor& a : panel.actors) {
    const Pt at = At(b, a.x, a.y);
    DrawActor(canvas, a, at.x, at.y, a.size * b.height());
  }
  for (const Prop& p : panel.props) {
    if (!IsScenery(p)) {
      const Pt at = At(b, p.x, p.y);
      DrawProp(canvas, p, at.x, at.y, p.size * b.height());
    }
  }
  // `placed` has one entry per balloon in the same order, so one index serves both.
  for (std::size_t i = 0; i < panel.balloons.size(); ++i)
    DrawBalloon(canvas, panel.balloons[i], placed[i].shape, placed[i].centre.x, placed[i].centre.y,
                placed[i].tail);
  if (!panel.caption.empty()) Caption(canvas, panel.caption, b);
  // The clip goes before the frame is inked; with it in place the outer half of the line would be
  // cut off.
  cairo_restore(cr);
  cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
  Ink(cr, 3.0);
  return layout;
}

}  // namespace

std::array<GifColour, 4> StripPalette() {
  std::array<GifColour, 4> p{};
  for (int i = 0; i < 4; ++i) p[i] = {kGreyLevels[i], kGreyLevels[i], kGreyLevels[i]};
  return p;
}

namespace {

// Draws strip `number`; empty pixels when it cannot.
std::vector<std::uint8_t> Draw(int number, const std::string& fontFile, std::vector<PanelLayout>* layouts) {
  const auto& gags = Gags();
  // Strips count from 1 and the list from 0; the range is that of the list itself.
  if (number < 1 || number > static_cast<int>(gags.size())) return {};
  Canvas canvas(kStripWidth, kStripHeight, fontFile);
  if (!canvas.fontLoaded()) return {};
  Silhouettes silhouettes(canvas);
  const Gag& gag = gags[static_cast<std::size_t>(number - 1)];

  TitleLettering(canvas, kMargin + 2, kTitleBand - 11, 25);
  Letters(canvas, "No. " + std::to_string(number), kStripWidth - kMargin - 26, kTitleBand / 2 - 1, 14);

  const double top = kTitleBand;
  const double bottom = kStripHeight - kMargin;
  const auto n = static_cast<double>(gag.panels.size());
  // With three panels: 462 - 38 leaves 424, less two gutters of 7 is 410, so each is about 136.7
  // high.
  const double h = (bottom - top - kGutter * (n - 1)) / n;
  for (std::size_t i = 0; i < gag.panels.size(); ++i) {
    const double y = top + static_cast<double>(i) * (h + kGutter);
    const PanelLayout layout =
        DrawPanel(canvas, silhouettes, gag.panels[i], Box{kMargin, y, kStripWidth - kMargin, y + h});
    if (layouts) layouts->push_back(layout);
  }
  return canvas.Indices();
}

}  // namespace

std::vector<std::uint8_t> RenderStrip(int number, const std::string& fontFile) {
  return Draw(number, fontFile, nullptr);
}

// Draws the whole strip and drops the pixels, so these positions come from the same run of code as
// the picture.
std::vector<PanelLayout> LayOutStrip(int number, const std::string& fontFile) {
  std::vector<PanelLayout> layouts;
  Draw(number, fontFile, &layouts);
  return layouts;
}

std::vector<std::uint8_t> StripFile(std::span<const std::uint8_t> indices) {
  // The size is fixed at 370 by 470 and not taken from the span, so `indices` should be one whole
  // strip.
  const auto palette = StripPalette();
  return EncodeGif(kStripWidth, kStripHeight, palette, indices);
}

}  // namespace comics
