/*
 * Creates logical palettes, realises them into the one system palette and maps colours through
 * them. SelectPalette only attaches a palette to a context; RealizePalette then claims system
 * slots and sets the realized flag, and from then on PixelFor replaces plain colours by the
 * palette's nearest entry. Realising another palette in the foreground clears the flag of the
 * previous foreground one. Pixels hold true colours throughout, not palette indices.
 */
#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/gdi/objects.h"
#include "platform/gdi/system_palette.h"

namespace platform::gdi {

namespace {

// Gives null for a palette deleted while still referenced, without the debug abort of a direct
// lookup.
Palette* HeldPalette(HPALETTE handle) {
  return KindOf(handle) == GdiKind::Palette ? LookupAs<Palette>(handle, GdiKind::Palette, "palette")
                                            : nullptr;
}

bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// Entries equal to a static colour use it, as Windows does unless told not to collapse them.
bool NeedsSlot(const PALETTEENTRY& e, const SystemPalette& system) {
  // An explicit entry holds an index into the system palette rather than a colour, so there is
  // nothing to place.
  if (e.peFlags & PC_EXPLICIT) return false;
  if (e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED)) return true;
  for (int i = 0; i < kSystemPaletteSize; ++i)
    if ((i < kFirstFree || i >= kEndFree) && Same(system.entries[i], e)) return false;
  return true;
}

// Takes the free range from its start, displacing whatever palettes claimed it before, and returns
// how many system entries changed colour.
UINT RealizeForeground(HPALETTE handle, Palette& palette) {
  SystemPalette& system = TheSystemPalette();
  // Clearing the flag lets the displaced palette claim slots again at its next RealizePalette.
  if (Palette* previous = system.foreground != handle ? HeldPalette(system.foreground) : nullptr)
    previous->realized = false;
  system.foreground = handle;
  // Only the claims are dropped. The colours stay, so that an entry landing on an equal colour is
  // not counted as changed.
  system.taken.fill(false);
  UINT changed = 0;
  int next = kFirstFree;
  for (const PALETTEENTRY& e : palette.entries) {
    // Entries beyond the free range get no slot, so the order of a palette is its priority.
    if (next >= kEndFree) break;
    if (!NeedsSlot(e, system)) continue;
    if (!Same(system.entries[next], e)) ++changed;
    system.entries[next] = PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, 0};
    system.taken[next++] = true;
  }
  return changed;
}

// Uses only unclaimed slots and leaves the foreground palette's colours alone.
UINT RealizeBackground(Palette& palette) {
  SystemPalette& system = TheSystemPalette();
  UINT changed = 0;
  for (const PALETTEENTRY& e : palette.entries) {
    if (!NeedsSlot(e, system)) continue;
    bool present = false;
    // Claimed slots include those filled earlier in this loop, so repeated colours within the
    // palette share one slot.
    for (int i = kFirstFree; i < kEndFree && !present; ++i)
      present = system.taken[i] && Same(system.entries[i], e);
    if (present) continue;
    auto free = std::find(system.taken.begin() + kFirstFree, system.taken.begin() + kEndFree, false);
    if (free == system.taken.begin() + kEndFree) break;
    int slot = int(free - system.taken.begin());
    if (!Same(system.entries[slot], e)) ++changed;
    system.entries[slot] = PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, 0};
    system.taken[slot] = true;
  }
  return changed;
}

// Searches all entries once per colour and remembers the answer. The memory holds only while the
// entries stay the same, so code that edits them must also clear `nearest`.
COLORREF Nearest(Palette& palette, COLORREF color) {
  if (palette.entries.empty()) return color;
  if (auto it = palette.nearest.find(color); it != palette.nearest.end()) return it->second;
  int best = INT_MAX;
  COLORREF answer = 0;
  for (const PALETTEENTRY& e : palette.entries) {
    int dr = int(e.peRed) - GetRValue(color), dg = int(e.peGreen) - GetGValue(color),
        db = int(e.peBlue) - GetBValue(color);
    // At most 3 * 255 * 255 = 195075, which fits an int.
    int d = dr * dr + dg * dg + db * db;
    // Being strict, the test keeps the earliest of equally near entries.
    if (d < best) {
      best = d;
      answer = RGB(e.peRed, e.peGreen, e.peBlue);
    }
  }
  palette.nearest.emplace(color, answer);
  return answer;
}

}  // namespace

bool PaletteActive(Dc& dc) {
  Palette* palette = HeldPalette(dc.palette);
  return palette && !IsStock(dc.palette) && palette->realized;
}

COLORREF NearestInPalette(HPALETTE handle, COLORREF color) {
  Palette* palette = HeldPalette(handle);
  // Maps even when the palette has not been realised, unlike PixelFor.
  return palette && !IsStock(handle) ? Nearest(*palette, color & 0x00FFFFFF) : color & 0x00FFFFFF;
}

// Resolves palette-relative references, then maps to the realised palette when there is one.
std::uint32_t PixelFor(Dc& dc, COLORREF color, bool mono) {
  Palette* palette = HeldPalette(dc.palette);
  // A high byte of 1 marks a palette index in the low 16 bits: 0x01000005 means entry 5. An index
  // past the end gives black. The entry is used as it is, with no search for a nearest colour.
  if ((color >> 24) == 0x01) {
    WORD index = WORD(color);
    const PALETTEENTRY* e = palette && index < palette->entries.size() ? &palette->entries[index] : nullptr;
    color = e ? RGB(e->peRed, e->peGreen, e->peBlue) : 0;
  } else {
    // Other high bytes are dropped, so a PALETTERGB reference is treated as its plain colour.
    color &= 0x00FFFFFF;
    // The palette is not null here, because PaletteActive has tested the same handle.
    if (PaletteActive(dc)) color = Nearest(*palette, color);
  }
  return mono ? MonoBit(color) : RgbToPixel(color);
}

}  // namespace platform::gdi

using namespace platform::gdi;
using platform::GdiKind;

HPALETTE CreatePalette(const LOGPALETTE* logical) {
  if (!logical || logical->palVersion != PALVERSION || logical->palNumEntries == 0 ||
      logical->palNumEntries > 1024)
    return nullptr;
  auto palette = std::make_unique<Palette>();
  palette->entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
  return static_cast<HPALETTE>(Insert(GdiKind::Palette, std::move(palette)));
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL background) {
  Dc* dc = LookupDc(handle, "SelectPalette");
  if (!dc || !LookupAs<Palette>(palette, GdiKind::Palette, "SelectPalette")) return nullptr;
  dc->paletteBackground = background != FALSE;
  HPALETTE previous = std::exchange(dc->palette, palette);
  // If the previous palette was deleted meanwhile, the stock one stands in, so that null keeps
  // meaning failure.
  return HeldPalette(previous) ? previous : StockPalette();
}

UINT RealizePalette(HDC handle) {
  Dc* dc = LookupDc(handle, "RealizePalette");
  if (!dc) return 0;
  Palette* palette = HeldPalette(dc->palette);
  // A palette already realised is left alone, even if it was selected again with another
  // background flag; UnrealizeObject makes the next call do the work.
  if (!palette || IsStock(dc->palette) || palette->realized) return 0;
  UINT changed =
      dc->paletteBackground ? RealizeBackground(*palette) : RealizeForeground(dc->palette, *palette);
  // Set even when some entries found no slot, since colour mapping uses the palette's own entries.
  palette->realized = true;
  return changed;
}

BOOL UnrealizeObject(HGDIOBJ object) {
  switch (KindOf(object)) {
    case GdiKind::Palette:
      LookupAs<Palette>(object, GdiKind::Palette, "UnrealizeObject")->realized = false;
      return TRUE;
    case GdiKind::Brush:
      return TRUE;  // resets a pattern's origin; solid brushes have none
    default:
      // Aborts in debug builds for a dead handle; a live object of another kind just gives FALSE.
      Lookup(object, GdiKind::Any, "UnrealizeObject");
      return FALSE;
  }
}

COLORREF GetNearestColor(HDC handle, COLORREF color) {
  Dc* dc = LookupDc(handle, "GetNearestColor");
  // Going through the pixel form also resolves palette indices and leaves the high byte zero.
  return dc ? PixelToRgb(PixelFor(*dc, color, false)) : CLR_INVALID;
}

int UpdateColors(HDC handle) {
  // True-colour pixels keep their values whatever the system palette does.
  return LookupDc(handle, "UpdateColors") ? TRUE : FALSE;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
  Palette* palette = LookupAs<Palette>(handle, GdiKind::Palette, "GetPaletteEntries");
  if (!palette) return 0;
  UINT size = UINT(palette->entries.size());
  if (!entries) return size;
  if (start >= size) return 0;
  // Subtracting after the check above cannot wrap, while start + count could. With 256 entries,
  // start 250 and count 10 give 6.
  UINT n = std::min(count, size - start);
  std::memcpy(entries, palette->entries.data() + start, n * sizeof(PALETTEENTRY));
  return n;
}

UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count, PALETTEENTRY* entries) {
  // The context is only checked; the system palette is the same for all of them.
  if (!LookupDc(handle, "GetSystemPaletteEntries")) return 0;
  if (!entries) return kSystemPaletteSize;
  if (start >= UINT(kSystemPaletteSize)) return 0;
  UINT n = std::min(count, UINT(kSystemPaletteSize) - start);
  std::memcpy(entries, TheSystemPalette().entries.data() + start, n * sizeof(PALETTEENTRY));
  return n;
}
