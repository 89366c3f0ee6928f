/*
 * Turns text into cached glyphs and uses them to measure, break, hit-test and draw lines. GetFont
 * hands out one shared Font per size, weight and resolution; the measuring and drawing functions
 * take that reference and read advances through Font::Get, so measured widths agree with drawn
 * ones. Get fills its mutable glyph slots on first use, even on a const Font. SetDotsPerInch
 * affects only later GetFont calls that pass no resolution; fonts already handed out keep theirs.
 */
#include "platform/text/font.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "platform/gdi_access.h"
#include "platform/kernel/charset.h"
#include "platform/text/glyph_source.h"

namespace platform::text {

class Font {
 public:
  Font(int pointSize, bool bold, int dotsPerInch) : dotsPerInch_(dotsPerInch) {
    // Adding 36 rounds points to the nearest pixel: 8 points at 96 dpi is (768 + 36) / 72 = 11.
    face_ = OpenGlyphSource(bold, (pointSize * dotsPerInch + 36) / 72);
    if (face_) {
      metrics_.ascent = face_->Ascent();
      metrics_.descent = face_->Descent();
    } else {
      metrics_.ascent = Scaled(10);
      metrics_.descent = Scaled(3);
    }
    metrics_.height = metrics_.ascent + metrics_.descent;
    int sum = 0;
    // Get needs face_ and dotsPerInch_ set by now; the loops also leave all 52 letters cached.
    for (char c = 'A'; c <= 'Z'; ++c) sum += Get(static_cast<unsigned char>(c)).advance;
    for (char c = 'a'; c <= 'z'; ++c) sum += Get(static_cast<unsigned char>(c)).advance;
    metrics_.averageWidth = face_ ? (sum + 26) / 52 : Scaled(6);
  }

  const Metrics& metrics() const { return metrics_; }

  const Glyph& Get(unsigned char c) const {
    Glyph& g = glyphs_[c];
    if (loaded_[c]) return g;
    // Set before rendering, so a character the face cannot render is tried once and then stays an
    // empty glyph of zero advance.
    loaded_[c] = true;
    char32_t code = ToUnicode(c);
    if (!face_ || code == 0) {
      // Without a face every character gets the same advance, so layout still works; with one, a
      // byte that has no Unicode value takes no room.
      g.advance = !face_ ? Scaled(6) : 0;
      return g;
    }
    face_->Render(code, &g);
    return g;
  }

 private:
  int Scaled(int pixels) const { return (pixels * dotsPerInch_ + kBaseDotsPerInch / 2) / kBaseDotsPerInch; }

  int dotsPerInch_;
  std::unique_ptr<GlyphSource> face_;
  Metrics metrics_;
  mutable std::array<Glyph, 256> glyphs_{};
  mutable std::array<bool, 256> loaded_{};
};

namespace {
int currentDotsPerInch = kBaseDotsPerInch;
}  // namespace

void SetDotsPerInch(int dotsPerInch) {
  // Below 96 the classic layout stays: smaller dialogs would only be harder to read.
  currentDotsPerInch = std::clamp(dotsPerInch, kBaseDotsPerInch, kBaseDotsPerInch * 8);
}

int DotsPerInch() {
  return currentDotsPerInch;
}

const Font& GetFont(int pointSize, bool bold, int dotsPerInch) {
  static std::map<std::tuple<int, bool, int>, std::unique_ptr<Font>> fonts;
  pointSize = std::clamp(pointSize, 4, 72);
  // Resolved before the lookup, so 0 and the current resolution given explicitly share one cache
  // entry.
  if (dotsPerInch <= 0) dotsPerInch = currentDotsPerInch;
  auto& slot = fonts[{pointSize, bold, dotsPerInch}];
  if (!slot) slot = std::make_unique<Font>(pointSize, bold, dotsPerInch);
  return *slot;
}

Metrics FontMetrics(const Font& font) {
  return font.metrics();
}

int TextWidth(const Font& font, std::string_view text) {
  int width = 0;
  for (char c : text) width += font.Get(static_cast<unsigned char>(c)).advance;
  return width;
}

size_t HitTest(const Font& font, std::string_view text, int x) {
  int pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int advance = font.Get(static_cast<unsigned char>(text[i])).advance;
    // The middle of a character divides its two boundaries: with advances of 6, x = 2 gives 0, x =
    // 3 to 8 gives 1, and x = 9 gives 2 or the text's end.
    if (x < pen + advance / 2) return i;
    pen += advance;
  }
  return text.size();
}

std::vector<std::string> BreakLines(const Font& font, std::string_view text, int width, bool wrap) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (!wrap) {
      lines.emplace_back(paragraph);
    } else {
      // Greedy breaking: a line takes words while they fit; blanks at a break are dropped.
      while (true) {
        size_t fit = 0, lastBreak = std::string_view::npos;
        int pen = 0;
        while (fit < paragraph.size()) {
          int advance = font.Get(static_cast<unsigned char>(paragraph[fit])).advance;
          if (paragraph[fit] == ' ') lastBreak = fit;
          // A blank may overhang the width, so trailing blanks alone never start another line.
          if (pen + advance > width && paragraph[fit] != ' ') break;
          pen += advance;
          ++fit;
        }
        if (fit >= paragraph.size()) {
          lines.emplace_back(paragraph);
          break;
        }
        // With advances of 6 and a width of 20, "ab cd" stops at 'c' (24 > 20) and is cut at the
        // blank, index 2. A line without a blank is cut at fit, but takes at least one character
        // so that the loop advances even when the box is narrower than that.
        size_t cut = lastBreak != std::string_view::npos ? lastBreak : std::max<size_t>(fit, 1);
        std::string_view line = paragraph.substr(0, cut);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        lines.emplace_back(line);
        paragraph.remove_prefix(cut);
        while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
        if (paragraph.empty()) break;
      }
    }
    // Tested after the line is stored, so empty text gives one empty line and "a\n" gives "a" and
    // an empty line.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

int DrawLine(HDC dc, const Font& font, int x, int y, std::string_view text, COLORREF colour,
             const RECT* box) {
  gdi::RasterTarget target(dc);
  if (!target) return 0;
  const POINT origin = target.origin();
  RECT limit{};
  if (box != nullptr) {
    limit = *box;
    // The box arrives in logical coordinates, while cells below already include the origin.
    OffsetRect(&limit, origin.x, origin.y);
  }
  const std::uint32_t pixel = target.ColorFor(colour);
  const int baseline = y + origin.y + font.metrics().ascent;
  int pen = x + origin.x;
  for (char c : text) {
    const Glyph& g = font.Get(static_cast<unsigned char>(c));
    RECT cell{static_cast<std::int16_t>(pen + g.left), static_cast<std::int16_t>(baseline - g.top),
              static_cast<std::int16_t>(pen + g.left + g.width),
              static_cast<std::int16_t>(baseline - g.top + g.rows)};
    if (!g.coverage.empty() && (box == nullptr || IntersectRect(&cell, &cell, &limit))) {
      // IntersectRect may have shrunk cell, so the bitmap's corner is taken from the pen again;
      // coverage is indexed from the unclipped corner.
      const int cellLeft = pen + g.left, cellTop = baseline - g.top;
      target.ForEachSpan(cell, [&](const gdi::RowSpan& span) {
        const std::uint8_t* coverage = g.coverage.data() + static_cast<size_t>(span.y - cellTop) * g.width;
        for (int px = span.left; px < span.right; ++px)
          if (coverage[px - cellLeft] != 0) span.Put(px, pixel);
      });
    }
    pen += g.advance;
  }
  return pen - (x + origin.x);
}

Label StripPrefix(std::string_view text) {
  Label label;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone '&' at the very end is kept as text. "Save && &Exit" becomes "Save & Exit" with
    // underline 7; only the first marked character counts.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && label.underline == std::string::npos) label.underline = label.text.size();
    }
    label.text += text[i];
  }
  return label;
}

unsigned char Mnemonic(std::string_view text) {
  Label label = StripPrefix(text);
  if (label.underline == std::string::npos) return 0;
  return kernel::UpperAnsi(static_cast<unsigned char>(label.text[label.underline]));
}

}  // namespace platform::text
