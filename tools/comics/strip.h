// Lays out and draws the comic strips, and writes them as the saver's GIF resources.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "media/gif_encoder.h"
#include "tools/comics/layout.h"

namespace comics {

constexpr int kStripWidth = 370;
constexpr int kStripHeight = 470;
constexpr int kStripCount = 25;

// White, light grey, dark grey, black: the strips' colour table in this order.
std::array<GifColour, 4> StripPalette();

// Strip 1 to kStripCount as colour indices, rows top to bottom; empty when the number is out of
// range or the lettering font cannot be loaded.
std::vector<std::uint8_t> RenderStrip(int number, const std::string& fontFile);

// Where the heads and balloons of strip `number` lie, panel by panel, as drawn; empty like
// RenderStrip.
std::vector<PanelLayout> LayOutStrip(int number, const std::string& fontFile);

// The GIF file of a rendered strip.
std::vector<std::uint8_t> StripFile(std::span<const std::uint8_t> indices);

}  // namespace comics
