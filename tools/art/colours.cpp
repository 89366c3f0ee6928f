/*
 * Blends colours linearly into shade ramps and measures colour difference as a weighted sum of
 * squares, without a root.
 */
#include "colours.h"

#include <cmath>

namespace art {

namespace {

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}

}  // namespace

std::vector<Rgb> Ramp(Rgb dark, Rgb mid, Rgb light, int n) {
  std::vector<Rgb> ramp;
  for (int i = 0; i < n; ++i) {
    // A single colour would divide by zero, so it takes 0.5, which lands exactly on mid.
    double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    ramp.push_back(t < 0.5 ? Mix(dark, mid, t * 2) : Mix(mid, light, t * 2 - 1));
  }
  return ramp;
}

int ColourDistance(Rgb a, Rgb b) {
  int dr = a.r - b.r;
  int dg = a.g - b.g;
  int db = a.b - b.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace art
