// The pictures of the system icons (stop, question, exclamation, information, application):
// drawn with Cairo on a desktop (cairo_icons.cpp), taken from a table drawn the same way at build
// time in the page (prerendered_icons.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

inline constexpr int kSystemIconSize = 32;
inline const LPCSTR kSystemIcons[] = {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_APPLICATION};

// Rows of straight (not premultiplied) 0xAARRGGBB, kSystemIconSize square; one of kSystemIcons.
std::vector<std::uint32_t> SystemIconPixels(LPCSTR id);

}  // namespace platform
