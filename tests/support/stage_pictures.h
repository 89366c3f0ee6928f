// Small pictures drawn from text for the stage's tests: one character per pixel, '.' is
// transparent (black in the image, white in the mask), every other character a colour.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace stage_test {

struct Picture {
  HBITMAP image = nullptr;
  HBITMAP mask = nullptr;
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();
  // Gives the handles away, e.g. to a sprite or strip that takes ownership.
  void Forget() { image = mask = nullptr; }
};

using Palette = std::map<char, COLORREF>;

// The image in 32-bit colour and its 1-bit mask, from rows of equal length.
void Draw(Picture& out, const std::vector<std::string>& rows, const Palette& colours);
// A w x h picture of one colour whose mask makes the four corner pixels transparent.
void Solid(Picture& out, int w, int h, COLORREF colour);
HBITMAP ColourBitmap(int w, int h, COLORREF fill);

// The colour at (x, y) of a bitmap, read through a scratch context.
COLORREF PixelOf(HBITMAP bitmap, int x, int y);

}  // namespace stage_test
