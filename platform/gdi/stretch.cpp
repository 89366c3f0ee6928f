#include <algorithm>
#include <vector>

#include "platform/gdi/bitmap_factory.h"
#include "platform/gdi/blit_core.h"
#include "platform/gdi/raster_ops.h"

namespace platform::gdi {

namespace {

// The source span [first, last) that destination position i of n covers out of m: when
// shrinking every source pixel belongs to exactly one span; when growing spans repeat a pixel.
void Span(long i, long n, long m, long* first, long* last) {
  *first = i * m / n;
  *last = std::max(*first + 1, (i + 1) * m / n);
}

struct Resampler {
  const Target& source;
  int mode;
  std::vector<std::uint32_t> row;

  // Source row y as 32-bit words: pixels, or all-ones and zero for a monochrome source.
  void Load(long y, long x, long n) {
    row.resize(std::size_t(n));
    long sy = std::clamp(y, 0L, long(source.height) - 1);
    for (long i = 0; i < n; ++i) {
      long sx = std::clamp(x + i, 0L, long(source.width) - 1);
      if (source.mono)
        row[std::size_t(i)] = (source.row1(int(sy))[sx >> 3] & (0x80 >> (sx & 7))) ? ~0u : 0u;
      else
        row[std::size_t(i)] = source.row32(int(sy))[sx];
    }
  }

  std::uint32_t Combine(std::uint32_t a, std::uint32_t b) const {
    return mode == BLACKONWHITE ? (a & b) : mode == WHITEONBLACK ? (a | b) : a;
  }
};

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL StretchBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop) {
  if (width == sourceWidth && height == sourceHeight)
    return BitBlt(destHandle, x, y, width, height, sourceHandle, sx, sy, rop);
  Dc* dest = LookupDc(destHandle, "StretchBlt");
  if (!dest) return FALSE;
  if (!RopUsesSource(rop)) return PatBlt(destHandle, x, y, width, height, rop);
  Dc* src = LookupDc(sourceHandle, "StretchBlt");
  SourceView view;
  if (!src || !SourceOf(*src, &view)) return FALSE;
  if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) return FALSE;  // no mirroring
  if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return TRUE;

  // The whole destination rectangle as a picture in the source's format, then one blit.
  Bitmap* stretched = nullptr;
  HBITMAP temp = NewBitmap(width, height, view.target.mono ? 1 : 32, &stretched);
  if (!temp) return FALSE;
  Resampler sampler{view.target, dest->stretchMode, {}};
  bool combines = sampler.mode == BLACKONWHITE || sampler.mode == WHITEONBLACK;
  // The columns' spans are the same on every row, and a growing stretch repeats source rows:
  // both are worked out once.
  std::vector<long> firstColumn(static_cast<std::size_t>(width)), lastColumn(static_cast<std::size_t>(width));
  for (long i = 0; i < width; ++i) {
    Span(i, width, sourceWidth, &firstColumn[std::size_t(i)], &lastColumn[std::size_t(i)]);
    if (!combines) lastColumn[std::size_t(i)] = firstColumn[std::size_t(i)] + 1;
  }
  std::vector<std::uint32_t> line(static_cast<std::size_t>(width)), acc(static_cast<std::size_t>(width));
  long left = long(sx) + view.origin.x, top = long(sy) + view.origin.y;
  long lineRow = -1;  // the source row that `line` holds
  for (long j = 0; j < height; ++j) {
    long y0, y1;
    Span(j, height, sourceHeight, &y0, &y1);
    if (!combines) y1 = y0 + 1;
    for (long yy = y0; yy < y1; ++yy) {
      if (yy != lineRow) {
        sampler.Load(top + yy, left, sourceWidth);
        for (long i = 0; i < width; ++i) {
          long x0 = firstColumn[std::size_t(i)], x1 = lastColumn[std::size_t(i)];
          std::uint32_t v = sampler.row[std::size_t(x0)];
          for (long xx = x0 + 1; xx < x1; ++xx) v = sampler.Combine(v, sampler.row[std::size_t(xx)]);
          line[std::size_t(i)] = v;
        }
        lineRow = yy;
      }
      if (yy == y0)
        acc = line;
      else
        for (long i = 0; i < width; ++i)
          acc[std::size_t(i)] = sampler.Combine(acc[std::size_t(i)], line[std::size_t(i)]);
    }
    if (stretched->mono())
      PackMonoRow(acc.data(), width, stretched->row1(int(j)), 0);
    else
      std::copy(acc.begin(), acc.end(), stretched->row32(int(j)));
  }
  SourceView tempView{Target{stretched->bytes(), width, height, stretched->pitchBytes, stretched->mono()},
                      POINT{0, 0}, view.background};
  bool ok = Blit(*dest, x, y, width, height, &tempView, 0, 0, rop, dest->brush);
  DeleteObject(temp);
  return ok ? TRUE : FALSE;
}
