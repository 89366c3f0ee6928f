/*
 * Creates, configures and destroys device contexts, and works out for the drawing code which
 * pixels a context reaches. A context draws either on a surface it was created for or on the
 * bitmap selected into it, and calls for one sort refuse or ignore the other. Public calls turn a
 * handle into its table entry first and answer a failure value when that gives null. A bitmap's
 * selectedIn and a context's bitmap field describe the same link from both ends, so selection and
 * deletion here update them together.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/objects.h"

namespace platform::gdi {

namespace {

// References a context holds may go stale when their object is deleted while selected (a fault
// of the caller that Windows tolerates): such references read as absent, never abort.
template <class T>
T* Held(HGDIOBJ handle, GdiKind kind) {
  // KindOf answers Any for a dead handle, so the lookup, which aborts on stale handles in debug
  // builds, is reached only for a live object of the right kind.
  return KindOf(handle) == kind ? LookupAs<T>(handle, kind, "held") : nullptr;
}

// Fills in the defaults both sorts of context share. The caller sets the surface or bitmap
// beforehand, since ownership then passes to the handle table.
HDC NewDc(std::unique_ptr<Dc> dc) {
  dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->palette = StockPalette();
  return static_cast<HDC>(Insert(GdiKind::DeviceContext, std::move(dc)));
}

HGDIOBJ SelectBitmap(HDC handle, Dc& dc, HGDIOBJ object) {
  Bitmap* bitmap = LookupBitmap(object, "SelectObject");
  if (!bitmap || dc.surface) return nullptr;
  HGDIOBJ previous = dc.bitmap;
  // Must precede the next test: a bitmap already selected here has selectedIn set, and selecting
  // it again would otherwise be refused.
  if (previous == object) return previous;
  if (bitmap->selectedIn && !IsStock(object)) return nullptr;  // one context at a time
  if (Bitmap* old = Held<Bitmap>(previous, GdiKind::Bitmap)) old->selectedIn = nullptr;
  // The stock bitmap starts out in every new memory context, so it is never marked as taken.
  if (!IsStock(object)) bitmap->selectedIn = handle;
  dc.bitmap = static_cast<HBITMAP>(object);
  return previous;
}

}  // namespace

// A surface wins over a bitmap. Its pitch counts 32-bit pixels, hence the factor of four: a pitch
// of 640 becomes 2560 bytes. On false, *out is left untouched.
bool ResolveTarget(Dc& dc, Target* out) {
  if (dc.surface) {
    Surface& s = *dc.surface;
    if (!s.pixels || s.width <= 0 || s.height <= 0) return false;
    *out = Target{reinterpret_cast<std::uint8_t*>(s.pixels), s.width, s.height, s.pitch * 4, false};
    return true;
  }
  Bitmap* bitmap = Held<Bitmap>(dc.bitmap, GdiKind::Bitmap);
  if (!bitmap) return false;
  *out = Target{bitmap->bytes(), bitmap->width, bitmap->height, bitmap->pitchBytes, bitmap->mono()};
  return true;
}

std::vector<RECT> DeviceClip(Dc& dc, const Target& target, const RECT* area) {
  // RECT holds 16-bit coordinates; without the clamp a width of 40000 would wrap to -25536 and
  // leave nothing to draw.
  RECT bounds{0, 0, std::int16_t(std::min(target.width, 32767)),
              std::int16_t(std::min(target.height, 32767))};
  if (area != nullptr && !IntersectRect(&bounds, &bounds, area)) return {};
  std::vector<RECT> rects;
  // Each of the visible rectangles (a surface context's, or the target's) that meets `within`.
  auto visibleIn = [&](const RECT& within) {
    RECT piece;
    // Without a list of visible rectangles the whole target counts as visible; a list that is
    // present but empty yields nothing.
    if (!dc.surface || !dc.system) {
      if (IntersectRect(&piece, &bounds, &within)) rects.push_back(piece);
      return;
    }
    for (const RECT& r : *dc.system) {
      if (IntersectRect(&piece, &r, &bounds) && IntersectRect(&piece, &piece, &within))
        rects.push_back(piece);
    }
  };
  // No clip region means unrestricted drawing, unlike a selected empty region, which lets nothing
  // through.
  if (!dc.clip) {
    visibleIn(bounds);
    return rects;
  }
  const std::vector<RECT>& clip = dc.clip->rects;
  // No rectangle starting above this one can reach the area's top.
  const int from = bounds.top - dc.origin.y - dc.clip->tallest;
  // With bounds.top 100, origin.y 10 and tallest 30, the search starts at top 60: a rectangle at
  // 59 ends by logical 89, device 99, above the area.
  auto it =
      std::lower_bound(clip.begin(), clip.end(), from, [](const RECT& r, int top) { return r.top < top; });
  const int ox = dc.origin.x, oy = dc.origin.y;
  // Tops ascend, so the first rectangle starting at or below the bottom edge ends the walk.
  for (; it != clip.end() && it->top + oy < bounds.bottom; ++it) {
    // The search only limits the tops, so rectangles that end too early or lie to one side are
    // dropped here. Right and bottom edges are exclusive: merely touching does not count.
    if (it->bottom + oy <= bounds.top || it->right + ox <= bounds.left || it->left + ox >= bounds.right)
      continue;
    visibleIn(RECT{std::int16_t(it->left + ox), std::int16_t(it->top + oy), std::int16_t(it->right + ox),
                   std::int16_t(it->bottom + oy)});
  }
  return rects;
}

void Damage(Dc& dc, const RECT& deviceArea) {
  if (dc.surface && !IsRectEmpty(&deviceArea)) dc.surface->Damaged(deviceArea);
}

}  // namespace platform::gdi

namespace platform {

// The context keeps a plain pointer and does not own the surface, which must outlive all drawing
// through it.
HDC CreateSurfaceDC(Surface* surface) {
  if (!surface) return nullptr;
  auto dc = std::make_unique<gdi::Dc>();
  dc->surface = surface;
  return gdi::NewDc(std::move(dc));
}

void DeleteSurfaceDC(HDC handle) {
  gdi::Dc* dc = gdi::LookupDc(handle, "DeleteSurfaceDC");
  if (dc && dc->surface) gdi::Erase(handle, "DeleteSurfaceDC");
}

}  // namespace platform

using namespace platform::gdi;
using platform::GdiKind;

// The reference is only checked, and nothing is copied from it. Drawing reaches a single pixel
// until a larger bitmap is selected.
HDC CreateCompatibleDC(HDC reference) {
  if (reference && !LookupDc(reference, "CreateCompatibleDC")) return nullptr;
  auto dc = std::make_unique<Dc>();
  dc->bitmap = StockBitmap();
  return NewDc(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
  Dc* dc = LookupDc(handle, "DeleteDC");
  if (!dc || dc->surface) return FALSE;
  // Frees the bitmap for deletion or for another context; the bitmap itself survives. The
  // comparison keeps a link that belongs to a different context intact.
  if (Bitmap* bitmap = Held<Bitmap>(dc->bitmap, GdiKind::Bitmap); bitmap && bitmap->selectedIn == handle)
    bitmap->selectedIn = nullptr;
  return Erase(handle, "DeleteDC");
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  Dc* dc = LookupDc(handle, "SelectObject");
  if (!dc || !object) return nullptr;
  switch (KindOf(object)) {
    case GdiKind::Bitmap:
      return SelectBitmap(handle, *dc, object);
    case GdiKind::Brush:
      // Unlike a bitmap, a brush keeps no record of where it is selected, so several contexts may
      // share one.
      return std::exchange(dc->brush, static_cast<HBRUSH>(object));
    case GdiKind::Region: {
      // Windows answers with the kind of the new clip region in place of a handle.
      int kind = SelectClipRgn(handle, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(kind));
    }
    case GdiKind::Palette:  // palettes go through SelectPalette
    case GdiKind::DeviceContext:
    case GdiKind::Font:
    case GdiKind::Pen:
      return nullptr;
    case GdiKind::Any:
      // Any here means a dead handle; the lookup is made for its debug abort, and release builds
      // go on to return null.
      Lookup(object, GdiKind::Any, "SelectObject");
      return nullptr;
  }
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (!object) return FALSE;
  GdiKind kind = KindOf(object);
  if (kind == GdiKind::DeviceContext) {
    Lookup(object, GdiKind::Bitmap, "DeleteObject");  // a context is no object: a caller's fault
    return FALSE;
  }
  // A bitmap must be selected out of its context before it can be deleted. Stock bitmaps pass this
  // test, as selectedIn stays null, and are refused by Erase.
  if (kind == GdiKind::Bitmap && LookupBitmap(object, "DeleteObject")->selectedIn) return FALSE;
  return Erase(object, "DeleteObject");
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  if (!object || size < 0) return 0;
  // A null buffer asks for the size needed; otherwise the data is cut to the caller's size and the
  // count copied is returned.
  auto give = [&](const void* data, int bytes) {
    if (!buffer) return bytes;
    int n = std::min(size, bytes);
    std::memcpy(buffer, data, std::size_t(n));
    return n;
  };
  switch (KindOf(object)) {
    case GdiKind::Bitmap: {
      Bitmap* b = LookupBitmap(object, "GetObject");
      BITMAP info{0, b->width,           b->height, b->mono() ? b->pitchBytes : b->width * 4,
                  1, WORD(b->bitsPixel), nullptr};
      return give(&info, sizeof info);
    }
    case GdiKind::Brush: {
      Brush* b = LookupAs<Brush>(object, GdiKind::Brush, "GetObject");
      LOGBRUSH info{b->style, b->color, 0};
      return give(&info, sizeof info);
    }
    case GdiKind::Palette: {
      WORD count = WORD(LookupAs<Palette>(object, GdiKind::Palette, "GetObject")->entries.size());
      return give(&count, sizeof count);
    }
    default:
      Lookup(object, GdiKind::Any, "GetObject");
      return 0;
  }
}

int GetDeviceCaps(HDC handle, int index) {
  Dc* dc = LookupDc(handle, "GetDeviceCaps");
  if (!dc) return 0;
  Target target;
  bool hasTarget = ResolveTarget(*dc, &target);
  switch (index) {
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZRES:
      return hasTarget ? target.width : 0;
    case VERTRES:
      return hasTarget ? target.height : 0;
    case HORZSIZE:
      // 960 is 96 dots times ten and 254 is tenths of a millimetre per inch; multiplying first
      // keeps precision: 640 pixels give 169.
      return hasTarget ? target.width * 254 / 960 : 0;  // millimetres at 96 dots per inch
    case VERTSIZE:
      return hasTarget ? target.height * 254 / 960 : 0;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case NUMBRUSHES:
      return -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case SIZEPALETTE:
      return 256;
    case NUMRESERVED:
      return 20;
    case COLORRES:
      return 24;
    default:
      return 0;
  }
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  Dc* dc = LookupDc(handle, "SetTextColor");
  return dc ? std::exchange(dc->textColor, color) : CLR_INVALID;
}
COLORREF GetTextColor(HDC handle) {
  Dc* dc = LookupDc(handle, "GetTextColor");
  return dc ? dc->textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC handle, COLORREF color) {
  Dc* dc = LookupDc(handle, "SetBkColor");
  return dc ? std::exchange(dc->bkColor, color) : CLR_INVALID;
}
COLORREF GetBkColor(HDC handle) {
  Dc* dc = LookupDc(handle, "GetBkColor");
  return dc ? dc->bkColor : CLR_INVALID;
}
int SetBkMode(HDC handle, int mode) {
  Dc* dc = LookupDc(handle, "SetBkMode");
  // Zero can signal failure because neither valid mode is zero.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bkMode, mode);
}
int GetBkMode(HDC handle) {
  Dc* dc = LookupDc(handle, "GetBkMode");
  return dc ? dc->bkMode : 0;
}
int SetStretchBltMode(HDC handle, int mode) {
  Dc* dc = LookupDc(handle, "SetStretchBltMode");
  // The stretch modes are consecutive numbers, so a range check covers them.
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(dc->stretchMode, mode);
}
int GetStretchBltMode(HDC handle) {
  Dc* dc = LookupDc(handle, "GetStretchBltMode");
  return dc ? dc->stretchMode : 0;
}
