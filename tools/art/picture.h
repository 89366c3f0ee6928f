// A picture of the saver: its table entry (size, depth, colours, frames), the function that
// draws one frame, and the rendered result as palette indices with an opacity mask.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "colours.h"
#include "ink.h"

namespace art {

// Draws frame `frame` with the origin at the frame's top-left corner, facing left.
using DrawFrame = std::function<void(Ink&, int frame)>;

struct PictureSpec {
  std::string stem;  // resource stem, upper case: "GRONDEL"
  bool directions;   // drawn facing left; the "R" picture is its mirror
  int width;
  int height;  // of the whole strip: frames stacked top to bottom
  int bitsPerPixel;
  int frames;
  std::vector<Rgb> colours;  // the table, black first
  DrawFrame draw;
};

struct Indexed {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> index;   // row-major from the top, into the picture's table
  std::vector<std::uint8_t> opaque;  // 1 where the sprite covers the background

  int At(int x, int y) const { return index[y * width + x]; }
  bool Opaque(int x, int y) const { return opaque[y * width + x] != 0; }
};

// A pocket of transparent pixels in a frame that the sea around the figure cannot reach: the
// figure shuts it in. Pixels as indices into the picture, row-major from its top.
using Pocket = std::vector<int>;
std::vector<Pocket> ShutInPockets(const Indexed& picture, int frameTop, int frameHeight);

// Pockets up to this many pixels are pinholes, specks of sea where outlines meet; larger ones
// are the water seen through a loop of fin or between tentacles.
inline constexpr int kLargestPinhole = 4;

// Draws every frame on a fine canvas and reduces it: a pixel is opaque when at least half of
// its fine pixels are, and takes the table colour that most of its opaque fine pixels are
// nearest to; pinholes are closed with the colour drawn over them. Transparent pixels take
// entry 0, black.
Indexed Render(const PictureSpec& spec);

Indexed Mirror(const Indexed& picture);

std::string ResourceBase(const PictureSpec& spec, char direction);  // "grondell", "bottom"

}  // namespace art
