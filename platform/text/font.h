// Text in Liberation Sans through FreeType: the font of dialogs and captions, its metrics,
// measuring, line breaking and drawing into a device context. Strings are code page 1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"

namespace platform::text {

class Font;

// The resolution that text is drawn for, in dots per inch: 96 unless the desktop asks for
// more (a high-density screen), in which case dialogs and their text grow with it.
inline constexpr int kBaseDotsPerInch = 96;
void SetDotsPerInch(int dotsPerInch);
int DotsPerInch();

// The dialog font at a point size, regular or bold, for a resolution (the current one when 0);
// cached for the program's life. When the font file cannot be read, text measures with the
// classic metrics (scaled with the resolution) and draws nothing.
const Font& GetFont(int pointSize = 8, bool bold = false, int dotsPerInch = 0);

struct Metrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;        // ascent + descent
  int averageWidth = 0;  // "A".."Z" "a".."z" / 52, rounded: the dialog base unit
};
Metrics FontMetrics(const Font& font);

int TextWidth(const Font& font, std::string_view text);
// The index of the character boundary nearest to pixel x from the text's start.
size_t HitTest(const Font& font, std::string_view text, int x);

// Lines of `text` for a box `width` pixels wide: breaks at "\n" and "\r\n", and with `wrap` also
// between words so that each line fits (a word wider than the box is broken by characters).
std::vector<std::string> BreakLines(const Font& font, std::string_view text, int width, bool wrap);

// Draws one line with its cell's top left at (x, y), in the context's logical coordinates and
// clipping, and inside `box` when one is given. Returns the width of the line.
int DrawLine(HDC dc, const Font& font, int x, int y, std::string_view text, COLORREF colour,
             const RECT* box = nullptr);

// A label's text without its '&' prefixes ("&&" stands for '&'), and the index of the
// underlined character (npos when none).
struct Label {
  std::string text;
  size_t underline = std::string::npos;
};
Label StripPrefix(std::string_view text);
// The mnemonic letter of a label, upper-cased; 0 when none.
unsigned char Mnemonic(std::string_view text);

}  // namespace platform::text
