// The display's 256-entry system palette: 10 static colours at each end, 236 free entries that
// foreground and background realisations fill.
#pragma once

#include <array>
#include <vector>

#include "platform/gdi.h"

namespace platform::gdi {

constexpr int kSystemPaletteSize = 256;
constexpr int kStaticPerEnd = 10;
constexpr int kFirstFree = kStaticPerEnd;
constexpr int kEndFree = kSystemPaletteSize - kStaticPerEnd;

struct SystemPalette {
  std::array<PALETTEENTRY, kSystemPaletteSize> entries;
  std::array<bool, kSystemPaletteSize> taken;  // free entries claimed since the last foreground realisation
  HPALETTE foreground;                         // the palette realised last in the foreground
};

std::vector<PALETTEENTRY> StaticColors();  // the 20 static colours in system order
SystemPalette& TheSystemPalette();

}  // namespace platform::gdi
