#include "tools/comics/strip.h"

#include <string>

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

void Floor(cairo_t* cr, const Box& b) {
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
  canvas.UseFont(kLetterSize - 1);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_rectangle(cr, b.left, b.top, e.x_advance + 12, kLetterSize + 8);
  FillAndInk(cr, kLight, 1.8);
  SetGrey(cr, kBlack);
  cairo_move_to(cr, b.left + 6, b.top + kLetterSize + 1);
  cairo_show_text(cr, text.c_str());
}

void DrawPanel(const Canvas& canvas, const Panel& panel, const Box& b) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
  cairo_clip(cr);
  WaterLines(cr, b);
  if (panel.floor) Floor(cr, b);
  auto at = [&b](double fx, double fy) {
    return std::pair{b.left + fx * b.width(), b.top + fy * b.height()};
  };
  for (const Prop& p : panel.props) {
    if (p.kind == PropKind::Weed || p.kind == PropKind::Rock) {
      const auto [x, y] = at(p.x, p.y);
      DrawProp(canvas, p, x, y, p.size * b.height());
    }
  }
  for (const Actor& a : panel.actors) {
    const auto [x, y] = at(a.x, a.y);
    DrawActor(canvas, a, x, y, a.size * b.height());
  }
  for (const Prop& p : panel.props) {
    if (p.kind != PropKind::Weed && p.kind != PropKind::Rock) {
      const auto [x, y] = at(p.x, p.y);
      DrawProp(canvas, p, x, y, p.size * b.height());
    }
  }
  for (const Balloon& balloon : panel.balloons) {
    const auto [x, y] = at(balloon.x, balloon.y);
    const bool tail = balloon.speaker >= 0 && balloon.speaker < static_cast<int>(panel.actors.size());
    double tx = 0, ty = 0;
    if (tail) {
      const Actor& s = panel.actors[static_cast<std::size_t>(balloon.speaker)];
      const auto [ax, ay] = at(s.x, s.y);
      tx = ax;
      ty = ay + (y < ay ? -1 : 1) * s.size * b.height() * 0.3;
    }
    DrawBalloon(canvas, balloon, x, y, !tail, tx, ty, b.left, b.top, b.right, b.bottom);
  }
  if (!panel.caption.empty()) Caption(canvas, panel.caption, b);
  cairo_restore(cr);
  cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
  Ink(cr, 3.0);
}

}  // namespace

std::array<GifColour, 4> StripPalette() {
  std::array<GifColour, 4> p{};
  for (int i = 0; i < 4; ++i) p[i] = {kGreyLevels[i], kGreyLevels[i], kGreyLevels[i]};
  return p;
}

std::vector<std::uint8_t> RenderStrip(int number, const std::string& fontFile) {
  const auto& gags = Gags();
  if (number < 1 || number > static_cast<int>(gags.size())) return {};
  Canvas canvas(kStripWidth, kStripHeight, fontFile);
  if (!canvas.fontLoaded()) return {};
  const Gag& gag = gags[static_cast<std::size_t>(number - 1)];

  TitleLettering(canvas, kMargin + 2, kTitleBand - 11, 25);
  Letters(canvas, "No. " + std::to_string(number), kStripWidth - kMargin - 26, kTitleBand / 2 - 1, 13);

  const double top = kTitleBand;
  const double bottom = kStripHeight - kMargin;
  const auto n = static_cast<double>(gag.panels.size());
  const double h = (bottom - top - kGutter * (n - 1)) / n;
  for (std::size_t i = 0; i < gag.panels.size(); ++i) {
    const double y = top + static_cast<double>(i) * (h + kGutter);
    DrawPanel(canvas, gag.panels[i], Box{kMargin, y, kStripWidth - kMargin, y + h});
  }
  return canvas.Indices();
}

std::vector<std::uint8_t> StripFile(std::span<const std::uint8_t> indices) {
  const auto palette = StripPalette();
  return EncodeGif(kStripWidth, kStripHeight, palette, indices);
}

}  // namespace comics
