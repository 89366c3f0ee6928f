/*
 * Paints solid rectangles, borders, text and the dotted focus border onto a device context,
 * keeping no state between calls. Solid fills are the base: the borders and the underline below a
 * prefixed character are thin filled strips. DrawText picks the font and the colour, then
 * DrawTextIn strips prefixes, splits the text into lines and either measures or draws them. The
 * focus border uses no brush and flips pixels in the target's raster directly.
 */
#include "platform/dialog/draw.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "platform/gdi_access.h"

namespace platform::dialog {

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Edge(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  // The sums are ints, while RECT holds 16-bit fields that brace initialisation will not narrow
  // implicitly.
  auto s = [](int v) { return static_cast<std::int16_t>(v); };
  FillSolid(dc, RECT{r.left, r.top, r.right, s(r.top + 1)}, topLeft);
  FillSolid(dc, RECT{r.left, r.top, s(r.left + 1), r.bottom}, topLeft);
  // Drawn after the other two strips, so the top right and bottom left corners end up in
  // bottomRight.
  FillSolid(dc, RECT{r.left, s(r.bottom - 1), r.right, r.bottom}, bottomRight);
  FillSolid(dc, RECT{s(r.right - 1), r.top, r.right, r.bottom}, bottomRight);
}

int DrawTextIn(HDC dc, const text::Font& font, std::string_view source, RECT* rect, UINT format,
               COLORREF colour) {
  text::Metrics m = text::FontMetrics(font);
  text::Label label;
  if (format & DT_NOPREFIX) {
    label.text = source;
  } else {
    label = text::StripPrefix(source);
  }
  int width = rect->right - rect->left;
  std::vector<std::string> lines;
  if (format & DT_SINGLELINE) {
    // Line breaks cannot survive on a single line: "a\r\nb" becomes "a b".
    std::string one = label.text;
    std::erase(one, '\r');
    std::replace(one.begin(), one.end(), '\n', ' ');
    lines.push_back(one);
  } else {
    lines = text::BreakLines(font, label.text, width, (format & DT_WORDBREAK) != 0);
  }
  int height = static_cast<int>(lines.size()) * m.height;
  // Measuring moves just the right and bottom edges of the rectangle and returns before anything
  // is drawn.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, text::TextWidth(font, line));
    rect->right = static_cast<std::int16_t>(rect->left + widest);
    rect->bottom = static_cast<std::int16_t>(rect->top + height);
    return height;
  }
  int y = rect->top;
  // A 20-pixel box with a 14-pixel font starts the text 3 pixels below the top.
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
    y = rect->top + (rect->bottom - rect->top - m.height) / 2;
  if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) y = rect->bottom - m.height;
  const RECT* box = (format & DT_NOCLIP) ? nullptr : rect;
  size_t consumed = 0;  // characters of label.text before the current line
  for (const auto& line : lines) {
    int lineWidth = text::TextWidth(font, line);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (width - lineWidth) / 2;
    if (format & DT_RIGHT) x = rect->right - lineWidth;
    text::DrawLine(dc, font, x, y, line, colour, box);
    // Searching from the end of the previous line keeps equal lines apart: in "ab\nab" the second
    // is found at 3, not 0.
    size_t at = label.text.find(line, consumed);
    if (at != std::string::npos && label.underline != std::string::npos && label.underline >= at &&
        label.underline < at + line.size()) {
      std::string_view view(line);
      int ux = x + text::TextWidth(font, view.substr(0, label.underline - at));
      int uw = text::TextWidth(font, view.substr(label.underline - at, 1));
      // One pixel high, just below the baseline: with y 10 and ascent 12 it fills row 23.
      RECT under{static_cast<std::int16_t>(ux), static_cast<std::int16_t>(y + m.ascent + 1),
                 static_cast<std::int16_t>(ux + uw), static_cast<std::int16_t>(y + m.ascent + 2)};
      if (box == nullptr || IntersectRect(&under, &under, box)) FillSolid(dc, under, colour);
    }
    if (at != std::string::npos) consumed = at + line.size();
    y += m.height;
  }
  return height;
}

}  // namespace platform::dialog

// Every other pixel of the border inverted, so that drawing it twice takes it away.
void DrawFocusRect(HDC dc, const RECT* rect) {
  if (rect == nullptr) return;
  platform::gdi::RasterTarget target(dc);
  if (!target || target.format() != platform::gdi::PixelFormat::Rgb32) return;
  const POINT origin = target.origin();
  RECT r = *rect;
  // Spans are in the target's own pixels, so the rectangle moves by the origin first.
  OffsetRect(&r, origin.x, origin.y);
  if (IsRectEmpty(&r)) return;
  auto s = [](int v) { return static_cast<std::int16_t>(v); };
  // The pixels of a side at an even distance from the top left corner along it.
  auto flip = [&](const RECT& side, bool row) {
    target.ForEachSpan(side, [&](const platform::gdi::RowSpan& span) {
      if (!row && (span.y - r.top) % 2 != 0) return;
      for (int x = span.left; x < span.right; ++x)
        if (!row || (x - r.left) % 2 == 0) span.Rgb()[x] ^= 0xFFFFFF;
    });
  };
  flip(RECT{r.left, r.top, r.right, s(r.top + 1)}, true);
  // In a rectangle one pixel high, this side would flip the top row again and erase it.
  if (r.bottom - 1 > r.top) flip(RECT{r.left, s(r.bottom - 1), r.right, r.bottom}, true);
  // The columns leave out the first and last rows, so no corner is flipped twice.
  flip(RECT{r.left, s(r.top + 1), s(r.left + 1), s(r.bottom - 1)}, false);
  if (r.right - 1 > r.left) flip(RECT{s(r.right - 1), s(r.top + 1), r.right, s(r.bottom - 1)}, false);
  target.Changed(r);
}

int DrawText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
  if (text == nullptr || rect == nullptr) return 0;
  // A negative length means the text ends at its NUL.
  std::string_view view =
      length < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(length));
  return platform::dialog::DrawTextIn(dc, platform::text::GetFont(), view, rect, format, GetTextColor(dc));
}
