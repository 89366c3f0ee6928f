// The non-client frame of windows with a border or a caption.
#pragma once

#include "platform/wintypes.h"

namespace platform::window {

// Draws the title into a caption bar (window coordinates of `windowDC`). The dialog module
// installs one that uses its font; without one the bar has no text.
using CaptionPainter = void (*)(HDC windowDC, const RECT& caption, const char* title, bool active);
void SetCaptionPainter(CaptionPainter painter);

}  // namespace platform::window
