#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/blit_core.h"
#include "platform/gdi/raster_ops.h"

namespace platform::gdi {

namespace {

// Scratch rows, reused by every call on the user-interface thread.
std::vector<std::uint32_t> sourceRow, destRow;

// Checking the kind first turns a null or non-brush handle into null, which Blit treats as nothing
// to draw.
Brush* HeldBrush(HBRUSH handle) {
  return KindOf(handle) == GdiKind::Brush ? LookupAs<Brush>(handle, GdiKind::Brush, "brush") : nullptr;
}

// Holds what stays constant over the clip pieces of one Blit. Monochrome destinations are worked
// on as 32-bit words of all zeros or all ones, so the same row operation serves both formats.
struct Pass {
  const Target& dt;
  const SourceView* source;
  DWORD rop;
  RopTables tables;
  std::uint32_t textPixel, bkPixel;  // monochrome source to colour destination
  bool sameBuffer;

  // One rectangle r of the destination (device coordinates) from (sx, sy) of the source.
  void Run(const RECT& r, int sx, int sy) {
    int n = r.right - r.left, rows = r.bottom - r.top;
    // Copying pixels onto themselves (a window painted from a picture that is its own store)
    // changes nothing.
    if (sameBuffer && rop == SRCCOPY && sx == r.left && sy == r.top &&
        source->target.pitchBytes == dt.pitchBytes && source->target.mono == dt.mono)
      return;
    // Colour destinations from another buffer, the frame's work, go a rectangle at a time.
    if (!dt.mono && !sameBuffer) {
      auto* d = reinterpret_cast<std::uint8_t*>(dt.row32(r.top) + r.left);
      if (source && source->target.mono) {
        // The monochrome source passes sx separately because a pixel inside a byte has no address
        // of its own; the colour source below adds it to the pointer.
        ApplyMonoRect(rop, tables, d, dt.pitchBytes, source->target.row1(sy), source->target.pitchBytes, sx,
                      rows, n, textPixel, bkPixel);
      } else if (source) {
        ApplyRect(rop, tables, d, dt.pitchBytes,
                  reinterpret_cast<std::uint8_t*>(source->target.row32(sy) + sx), source->target.pitchBytes,
                  rows, n);
      } else {
        ApplyRect(rop, tables, d, dt.pitchBytes, nullptr, 0, rows, n);
      }
      return;
    }
    // When pixels move down within one buffer, the last row must go first. With 5 rows from 8 to
    // 10, going top-down would overwrite row 10 before it is read as the source of row 12.
    bool bottomUp = sameBuffer && r.top > sy;
    for (int i = 0; i < rows; ++i) {
      int row = bottomUp ? rows - 1 - i : i;
      Row(r.top + row, r.left, sy + row, sx, n);
    }
  }

  void Row(int y, int x, int srcY, int srcX, int n) {
    const std::uint32_t* s = nullptr;
    if (dt.mono) {
      // The destination bits are widened to words, combined and packed back.
      ExpandMonoRow(dt.row1(y), x, n, 0, ~0u, destRow.data());
      if (source) s = MonoSource(srcY, srcX, n);
      ApplyRow(rop, tables, destRow.data(), s, n);
      PackMonoRow(destRow.data(), n, dt.row1(y), x);
      return;
    }
    if (source && source->target.mono) {
      ApplyMonoRect(rop, tables, reinterpret_cast<std::uint8_t*>(dt.row32(y) + x), 0,
                    source->target.row1(srcY), 0, srcX, 1, n, textPixel, bkPixel);
      return;
    }
    if (source) s = ColorSource(srcY, srcX, n);
    ApplyRow(rop, tables, dt.row32(y) + x, s, n);
  }

  const std::uint32_t* ColorSource(int y, int x, int n) {
    const std::uint32_t* s = source->target.row32(y) + x;
    // Within one buffer the source and destination parts of a row can overlap, so the source is
    // copied before anything is written; otherwise a shift right by one pixel could read pixels
    // already replaced.
    if (!sameBuffer) return s;
    std::memcpy(sourceRow.data(), s, std::size_t(n) * 4);
    return sourceRow.data();
  }

  const std::uint32_t* MonoSource(int y, int x, int n) {
    const Target& st = source->target;
    if (st.mono)
      ExpandMonoRow(st.row1(y), x, n, 0, ~0u, sourceRow.data());
    else
      ColorToMonoRow(st.row32(y) + x, n, source->background, sourceRow.data());
    return sourceRow.data();
  }
};

// The device rectangle of dest that the logical (x, y, w, h) covers where the source has pixels,
// and the offset from destination to source device coordinates; false when it is empty.
bool DeviceArea(const Dc& dest, const Target& dt, int x, int y, int w, int h, const SourceView* source,
                int sx, int sy, RECT* area, long* offsetX, long* offsetY) {
  long left = long(x) + dest.origin.x, top = long(y) + dest.origin.y;
  long right = left + w, bottom = top + h;
  *offsetX = *offsetY = 0;
  // Pixels outside the source are left undrawn. With x 10, width 20, sx -5, zero origins and a
  // source 12 wide, the offset is -15 and the span 10..30 shrinks to 15..27, which reads source
  // columns 0..12.
  if (source) {
    *offsetX = long(sx) + source->origin.x - left;
    *offsetY = long(sy) + source->origin.y - top;
    left = std::max(left, -*offsetX);
    top = std::max(top, -*offsetY);
    right = std::min(right, long(source->target.width) - *offsetX);
    bottom = std::min(bottom, long(source->target.height) - *offsetY);
  }
  // Clipping to the target comes before the narrowing to 16 bits, so far-off coordinates are cut
  // rather than wrapped.
  left = std::max(left, 0L);
  top = std::max(top, 0L);
  right = std::min(right, long(dt.width));
  bottom = std::min(bottom, long(dt.height));
  if (left >= right || top >= bottom) return false;
  *area = RECT{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
  return true;
}

}  // namespace

bool SourceOf(Dc& dc, SourceView* out) {
  if (!ResolveTarget(dc, &out->target)) return false;
  out->origin = dc.origin;
  // Converted as a colour pixel whatever the target's format, because it is compared with colour
  // source pixels when the destination is monochrome.
  out->background = PixelFor(dc, dc.bkColor, false);
  return true;
}

bool Blit(Dc& dest, int x, int y, int w, int h, const SourceView* source, int sx, int sy, DWORD rop,
          HBRUSH brushHandle) {
  Target dt;
  if (!ResolveTarget(dest, &dt)) return false;
  if (w <= 0 || h <= 0) return true;
  std::uint32_t pattern = 0;
  if (RopUsesPattern(rop)) {
    Brush* brush = HeldBrush(brushHandle);
    if (!brush || brush->style == BS_NULL) return true;
    pattern = PixelFor(dest, brush->color, dt.mono);
    if (dt.mono) pattern = pattern ? ~0u : 0u;
  }
  if (!RopUsesSource(rop)) source = nullptr;

  RECT area;
  long offsetX, offsetY;  // source device = destination device + offset
  if (!DeviceArea(dest, dt, x, y, w, h, source, sx, sy, &area, &offsetX, &offsetY)) return true;

  std::size_t width = std::size_t(area.right - area.left);
  if (sourceRow.size() < width) sourceRow.resize(width);
  if (destRow.size() < width) destRow.resize(width);
  Pass pass{dt,
            source,
            rop,
            MakeRopTables(rop, pattern, dt.mono ? ~0u : 0x00FFFFFFu),
            dt.mono ? 0u : PixelFor(dest, dest.textColor, false),
            dt.mono ? 0u : PixelFor(dest, dest.bkColor, false),
            source && source->target.bits == dt.bits};
  for (const RECT& clip : DeviceClip(dest, dt, &area)) {
    RECT r;
    if (!IntersectRect(&r, &area, &clip)) continue;
    pass.Run(r, int(r.left + offsetX), int(r.top + offsetY));
    Damage(dest, r);
  }
  return true;
}

bool MaskedImage(Dc& dest, int x, int y, int w, int h, Dc& maskDc, Dc& imageDc, int sx, int sy) {
  Target dt;
  SourceView mask, image;
  if (!ResolveTarget(dest, &dt) || !SourceOf(maskDc, &mask) || !SourceOf(imageDc, &image)) return false;
  // Both passes then clip to the same source bounds, and neither reads what the other wrote.
  const bool onePass = !dt.mono && mask.target.mono && !image.target.mono &&
                       mask.target.width == image.target.width && mask.target.height == image.target.height &&
                       mask.origin.x == image.origin.x && mask.origin.y == image.origin.y &&
                       mask.target.bits != dt.bits && image.target.bits != dt.bits;
  if (!onePass) {
    return Blit(dest, x, y, w, h, &mask, sx, sy, SRCAND, nullptr) &&
           Blit(dest, x, y, w, h, &image, sx, sy, SRCINVERT, nullptr);
  }
  if (w <= 0 || h <= 0) return true;
  RECT area;
  long offsetX, offsetY;
  if (!DeviceArea(dest, dt, x, y, w, h, &image, sx, sy, &area, &offsetX, &offsetY)) return true;
  const std::uint32_t textPixel = PixelFor(dest, dest.textColor, false);
  const std::uint32_t bkPixel = PixelFor(dest, dest.bkColor, false);
  for (const RECT& clip : DeviceClip(dest, dt, &area)) {
    RECT r;
    if (!IntersectRect(&r, &area, &clip)) continue;
    const int srcX = int(r.left + offsetX), srcY = int(r.top + offsetY);
    ApplyMaskedImageRect(reinterpret_cast<std::uint8_t*>(dt.row32(r.top) + r.left), dt.pitchBytes,
                         mask.target.row1(srcY), mask.target.pitchBytes, srcX,
                         reinterpret_cast<const std::uint8_t*>(image.target.row32(srcY) + srcX),
                         image.target.pitchBytes, r.bottom - r.top, r.right - r.left, textPixel, bkPixel);
    Damage(dest, r);
  }
  return true;
}

}  // namespace platform::gdi

using namespace platform::gdi;
using platform::GdiKind;

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy,
            DWORD rop) {
  Dc* dest = LookupDc(destHandle, "BitBlt");
  if (!dest) return FALSE;
  SourceView source;
  const SourceView* view = nullptr;
  // The source handle is examined only when the operation reads it, so it may be null for PATCOPY.
  if (RopUsesSource(rop)) {
    Dc* src = LookupDc(sourceHandle, "BitBlt");
    if (!src || !SourceOf(*src, &source)) return FALSE;
    view = &source;
  }
  return Blit(*dest, x, y, width, height, view, sx, sy, rop, dest->brush) ? TRUE : FALSE;
}

BOOL MaskedImageBlt(HDC destHandle, int x, int y, int width, int height, HDC maskHandle, HDC imageHandle,
                    int sx, int sy) {
  Dc* dest = LookupDc(destHandle, "MaskedImageBlt");
  Dc* mask = LookupDc(maskHandle, "MaskedImageBlt");
  Dc* image = LookupDc(imageHandle, "MaskedImageBlt");
  if (!dest || !mask || !image) return FALSE;
  return MaskedImage(*dest, x, y, width, height, *mask, *image, sx, sy) ? TRUE : FALSE;
}

BOOL PatBlt(HDC destHandle, int x, int y, int width, int height, DWORD rop) {
  Dc* dest = LookupDc(destHandle, "PatBlt");
  // Operations that read a source are refused, since there is none to give Blit.
  if (!dest || RopUsesSource(rop)) return FALSE;
  return Blit(*dest, x, y, width, height, nullptr, 0, 0, rop, dest->brush) ? TRUE : FALSE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  Dc* dc = LookupDc(handle, "FillRect");
  // The brush is checked here because Blit reports success for a missing one.
  if (!dc || !rect || !LookupAs<Brush>(brush, GdiKind::Brush, "FillRect")) return FALSE;
  return Blit(*dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, nullptr, 0, 0,
              PATCOPY, brush);
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  Dc* dc = LookupDc(handle, "FrameRect");
  if (!dc || !rect || !LookupAs<Brush>(brush, GdiKind::Brush, "FrameRect")) return FALSE;
  int l = rect->left, t = rect->top, w = rect->right - l, h = rect->bottom - t;
  if (w <= 0 || h <= 0) return TRUE;
  Blit(*dc, l, t, w, 1, nullptr, 0, 0, PATCOPY, brush);
  Blit(*dc, l, t + h - 1, w, 1, nullptr, 0, 0, PATCOPY, brush);
  // The sides leave out the corner rows already painted: a 10 x 5 frame has two 10 x 1 strips and
  // two 1 x 3 ones. With a height of 1 or 2 the side height is not positive and Blit draws
  // nothing.
  Blit(*dc, l, t + 1, 1, h - 2, nullptr, 0, 0, PATCOPY, brush);
  Blit(*dc, l + w - 1, t + 1, 1, h - 2, nullptr, 0, 0, PATCOPY, brush);
  return TRUE;
}

BOOL InvertRect(HDC handle, const RECT* rect) {
  Dc* dc = LookupDc(handle, "InvertRect");
  if (!dc || !rect) return FALSE;
  // DSTINVERT reads only the destination, hence no source or brush; a second call restores the
  // pixels.
  return Blit(*dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, nullptr, 0, 0,
              DSTINVERT, nullptr);
}

namespace {

// The device position of a logical point when it lies inside the context's clip.
bool Locate(Dc& dc, int x, int y, Target* target, int* dx, int* dy) {
  if (!ResolveTarget(dc, target)) return false;
  *dx = x + dc.origin.x;
  *dy = y + dc.origin.y;
  POINT p{std::int16_t(*dx), std::int16_t(*dy)};
  // Tests the full integers, not the narrowed point: 65541 would wrap to 5 in p and could seem to
  // lie inside the clip.
  if (*dx < 0 || *dy < 0 || *dx >= target->width || *dy >= target->height) return false;
  for (const RECT& r : DeviceClip(dc, *target))
    if (PtInRect(&r, p)) return true;
  return false;
}

}  // namespace

COLORREF GetPixel(HDC handle, int x, int y) {
  Dc* dc = LookupDc(handle, "GetPixel");
  Target t;
  int dx, dy;
  if (!dc || !Locate(*dc, x, y, &t, &dx, &dy)) return CLR_INVALID;
  // The leftmost pixel is the highest bit: column 10 is in byte 1 under mask 0x20.
  if (t.mono) return (t.row1(dy)[dx >> 3] & (0x80 >> (dx & 7))) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  return PixelToRgb(t.row32(dy)[dx]);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  Dc* dc = LookupDc(handle, "SetPixel");
  Target t;
  int dx, dy;
  if (!dc || !Locate(*dc, x, y, &t, &dx, &dy)) return CLR_INVALID;
  std::uint32_t pixel = PixelFor(*dc, color, t.mono);
  if (t.mono) {
    std::uint8_t mask = std::uint8_t(0x80 >> (dx & 7));
    std::uint8_t& byte = t.row1(dy)[dx >> 3];
    // Changes one bit and keeps the other seven pixels of the byte.
    byte = pixel ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
  } else {
    t.row32(dy)[dx] = pixel;
  }
  Damage(*dc, RECT{std::int16_t(dx), std::int16_t(dy), std::int16_t(dx + 1), std::int16_t(dy + 1)});
  // Returns the colour actually stored, which on a monochrome target is black or white whatever
  // was asked for.
  return t.mono ? (pixel ? RGB(255, 255, 255) : 0) : PixelToRgb(pixel);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<Brush>();
  // Stays a COLORREF; Blit converts it for each destination, so one brush serves both colour and
  // monochrome targets.
  brush->color = color;
  return static_cast<HBRUSH>(Insert(GdiKind::Brush, std::move(brush)));
}
