// Drawing pieces of the classic grey look, shared by the controls, frames and message boxes.
#pragma once

#include <string_view>

#include "platform/gdi.h"
#include "platform/text/font.h"

namespace platform::dialog {

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel border: `topLeft` along the top and left edges, `bottomRight` along the others.
void Edge(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// Text in a box with DrawText's formats; returns the height of the text.
int DrawTextIn(HDC dc, const text::Font& font, std::string_view text, RECT* rect, UINT format,
               COLORREF colour);

}  // namespace platform::dialog
