#include "media/scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The percentage factor uses 0.01 as a float (0.0099999998), so exact halves
// round down.
int ScaleDimension(int value, WORD percent) {
  // For example, 50 at 25 percent is just under 12.5; adding 0.5 stays below 13 and truncation
  // gives 12.
  long double factor = static_cast<long double>(percent) * static_cast<long double>(0.01f);
  return static_cast<int>(std::trunc(static_cast<long double>(value) * factor + 0.5L));
}

// A pixel that is at least this much black ink stays black, so outlines and
// lettering keep their strokes; a one-pixel gap between strokes, as under the
// dot of an "!", still leaves a pixel with less.
constexpr double kInkShare = 0.4;

int Distance(COLORREF a, COLORREF b) {
  const int r = GetRValue(a) - GetRValue(b), g = GetGValue(a) - GetGValue(b),
            bl = GetBValue(a) - GetBValue(b);
  return 2 * r * r + 4 * g * g + 3 * bl * bl;
}

// How much of source pixel s lies under destination pixel i when n pixels cover m.
double Coverage(long s, long i, long n, long m) {
  const double first = static_cast<double>(i) * m / n, last = static_cast<double>(i + 1) * m / n;
  return std::max(0.0, std::min(last, s + 1.0) - std::max(first, static_cast<double>(s)));
}

// The picture's pixels, read once.
struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> colours;
  COLORREF At(long x, long y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

Pixels Read(HDC dc, int width, int height) {
  Pixels p{width, height, {}};
  p.colours.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.colours.push_back(GetPixel(dc, x, y));
  return p;
}

// Shrinks a colour picture by averaging the area under each new pixel and
// taking the nearest of the picture's own colours, so a cartoon stays flat:
// stripes keep their colours instead of mixing into new ones. For a masked
// picture, where the mask's spans hold nothing but black (transparent, or ink)
// the pixel is black, so the image stays black wherever the mask, shrunk with
// AND, lets the background through.
void ShrinkColours(const Pixels& source, HDC target, int width, int height, Backing backing) {
  std::vector<COLORREF> table(source.colours);
  std::sort(table.begin(), table.end());
  table.erase(std::unique(table.begin(), table.end()), table.end());
  const long sw = source.width, sh = source.height;
  for (long j = 0; j < height; ++j) {
    const long y0 = j * sh / height, y1 = std::max(y0 + 1, (j + 1) * sh / height);
    const long yEnd = std::min(sh, static_cast<long>(std::ceil(static_cast<double>(j + 1) * sh / height)));
    for (long i = 0; i < width; ++i) {
      const long x0 = i * sw / width, x1 = std::max(x0 + 1, (i + 1) * sw / width);
      const long xEnd = std::min(sw, static_cast<long>(std::ceil(static_cast<double>(i + 1) * sw / width)));
      bool allBlack = backing == Backing::Masked;
      for (long y = y0; y < y1 && allBlack; ++y)
        for (long x = x0; x < x1 && allBlack; ++x) allBlack = source.At(x, y) == 0;
      COLORREF result = 0;
      if (!allBlack) {
        double r = 0, g = 0, b = 0, total = 0, ink = 0;
        for (long y = y0; y < yEnd; ++y) {
          const double wy = Coverage(y, j, height, sh);
          for (long x = x0; x < xEnd; ++x) {
            const double w = wy * Coverage(x, i, width, sw);
            const COLORREF c = source.At(x, y);
            r += w * GetRValue(c);
            g += w * GetGValue(c);
            b += w * GetBValue(c);
            total += w;
            if (c == 0) ink += w;
          }
        }
        if (ink < kInkShare * total) {
          const COLORREF mean = RGB(static_cast<BYTE>(r / total + 0.5), static_cast<BYTE>(g / total + 0.5),
                                    static_cast<BYTE>(b / total + 0.5));
          result = *std::min_element(table.begin(), table.end(), [&](COLORREF p, COLORREF q) {
            return Distance(p, mean) < Distance(q, mean);
          });
        }
      }
      SetPixel(target, static_cast<int>(i), static_cast<int>(j), result);
    }
  }
}

}  // namespace

SIZE ScaledBitmapSize(int width, int height, WORD percent, WORD frameCount) {
  if (percent == 100) return SIZE{static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
  int scaledWidth = ScaleDimension(width, percent);
  int scaledHeight = ScaleDimension(height, percent);
  if (frameCount > 1 && scaledHeight % frameCount != 0) {
    // Rounds the height of one frame, here with halves going up: 50 rows in 4 frames give 12.5, so
    // 13 each and 52 in all. The total can therefore grow as well as shrink.
    long double frameHeight = std::trunc(static_cast<long double>(scaledHeight) / frameCount + 0.5L);
    scaledHeight = frameCount * static_cast<int>(frameHeight);
  }
  return SIZE{static_cast<std::int16_t>(scaledWidth), static_cast<std::int16_t>(scaledHeight)};
}

HBITMAP ScaleBitmap(HBITMAP bitmap, WORD percent, WORD frameCount, Backing backing) {
  BITMAP info{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0) return nullptr;
  SIZE size = ScaledBitmapSize(info.bmWidth, info.bmHeight, percent, frameCount);

  HDC source = CreateCompatibleDC(nullptr);
  HDC target = source == nullptr ? nullptr : CreateCompatibleDC(source);
  HBITMAP scaled = nullptr;
  if (target != nullptr) {
    HGDIOBJ oldSource = SelectObject(source, bitmap);
    // Compatible with the bitmap selected in the source: a mask stays
    // monochrome.
    scaled = CreateCompatibleBitmap(source, size.cx, size.cy);
    if (scaled != nullptr) {
      HGDIOBJ oldTarget = SelectObject(target, scaled);
      const bool mask = info.bmBitsPixel * info.bmPlanes == 1;
      const bool shrinks = size.cx < info.bmWidth || size.cy < info.bmHeight;
      if (percent == 100) {
        BitBlt(target, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
      } else if (!mask && shrinks && size.cx > 0 && size.cy > 0) {
        ShrinkColours(Read(source, info.bmWidth, info.bmHeight), target, size.cx, size.cy, backing);
      } else {
        int oldMode = SetStretchBltMode(target, BLACKONWHITE);
        StretchBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SetStretchBltMode(target, oldMode);
      }
      SelectObject(target, oldTarget);
    }
    SelectObject(source, oldSource);
  }
  if (target != nullptr) DeleteDC(target);
  if (source != nullptr) DeleteDC(source);
  return scaled;
}
